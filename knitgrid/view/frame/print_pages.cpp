/*
 * Splits a pattern, control columns included, into pages of whole cells and gives each page the
 * pixel size and view geometry to compose it with. The closing grid line is counted both when
 * cells are fitted and when a page is measured, so the two agree.
 */
#include "knitgrid/view/frame/print_pages.h"

#include <algorithm>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {
namespace {

// Above cell size 1 the grid closes each block with a line one pixel past its
// last cell.
int closingLine(int cellSize) {
    return cellSize > 1 ? 1 : 0;
}

// Whole cells in `pixels`, at least one.
int cellsIn(int pixels, int cellSize) {
    // At cell size 10, 100 pixels hold 9 cells, since ten would need 101 with the closing line.
    // The minimum of one also keeps the page loops advancing.
    return std::max(1, (pixels - closingLine(cellSize)) / cellSize);
}

}  // namespace

std::vector<PrintPage> layoutPrintPages(PictureSize picture, int cellSize, int pageWidth,
                                        int pageHeight) {
    std::vector<PrintPage> pages;
    if (picture.width <= 0 || picture.height <= 0 || cellSize <= 0) return pages;
    const int totalColumns = picture.width + kControlColumns;
    const int columnsPerPage = cellsIn(pageWidth, cellSize);
    const int rowsPerPage = cellsIn(pageHeight, cellSize);
    for (int row = 0; row < picture.height; row += rowsPerPage) {
        for (int column = 0; column < totalColumns; column += columnsPerPage) {
            // The number is taken before the page is added, hence the + 1. Last pages are cut
            // short: 100 columns at 30 a page give 30, 30, 30 and 10.
            pages.push_back({static_cast<int>(pages.size()) + 1, column, row,
                             std::min(columnsPerPage, totalColumns - column),
                             std::min(rowsPerPage, picture.height - row)});
        }
    }
    return pages;
}

PictureSize printPagePixels(const PrintPage& page, int cellSize) {
    return {page.columns * cellSize + closingLine(cellSize),
            page.rows * cellSize + closingLine(cellSize)};
}

ViewGeometry printPageGeometry(const PrintPage& page, int cellSize) {
    ViewGeometry geometry;
    geometry.setCellSize(cellSize);
    geometry.setScrollPosition(page.firstColumn, page.firstRow);
    PictureSize pixels = printPagePixels(page, cellSize);
    geometry.setOffscreenClient(pixels.width, pixels.height);
    return geometry;
}

}  // namespace knitgrid::view
