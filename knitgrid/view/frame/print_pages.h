#pragma once

#include <vector>

#include "knitgrid/view/frame/view_geometry.h"
#include "knitgrid/view/frame/view_types.h"

namespace knitgrid::view {

// One printed page of the pattern: the block of cells it shows (control
// columns count as cells), numbered from 1. Pages run across the pattern
// first, then down, as the view would scroll through it.
struct PrintPage {
    int number = 0;
    int firstColumn = 0;
    int firstRow = 0;
    int columns = 0;
    int rows = 0;
    bool operator==(const PrintPage&) const = default;
};

// The pages a pattern of `picture` (its columns without the control area)
// needs at `cellSize` on pages whose drawing area is `pageWidth` × `pageHeight`
// pixels. A page holds whole cells only, and always at least one, so a page
// smaller than a cell still makes progress. Without a picture there is no page.
std::vector<PrintPage> layoutPrintPages(PictureSize picture, int cellSize, int pageWidth,
                                        int pageHeight);

// The pixel size of a page's part of the frame: its cells and, above cell
// size 1, the closing grid line at the right and bottom.
PictureSize printPagePixels(const PrintPage& page, int cellSize);

// The view's geometry that composes the page as the view would draw it when
// scrolled to the page's first column and row.
ViewGeometry printPageGeometry(const PrintPage& page, int cellSize);

}  // namespace knitgrid::view
