/*
 * Keeps the mapping between window pixels and picture cells: cell size, first visible column and
 * row, and the client area cut to whole cells. Changes of zoom or window size set the cell size or
 * window first, then call roundClient, and only then correct the scroll position, because the page
 * size comes from the rounded client. Scroll bars, the sideways wheel and panning share
 * clampScroll, while zooming out and resizing use pulledBack. The cell size changes only to a zoom
 * level, so the divisions by it never meet zero.
 */
#include "knitgrid/view/frame/view_geometry.h"

#include <algorithm>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {
namespace {

// The last allowed position still shows a full page: 116 cells with a page of 40 give 0 .. 76. A
// page larger than the range leaves only 0, and the inner max keeps the upper bound from falling
// below the lower one, which std::clamp requires.
int clampScroll(int wanted, int rangeSize, int page) {
    return std::clamp(wanted, 0, std::max(0, rangeSize - page));
}

int scrollTarget(ScrollRequest request, int position, int page, int thumb) {
    switch (request) {
        case ScrollRequest::LineBack:
            return position - kScrollLineCells;
        case ScrollRequest::LineForward:
            return position + kScrollLineCells;
        case ScrollRequest::PageBack:
            return position - page;
        case ScrollRequest::PageForward:
            return position + page;
        // The thumb is an absolute position, unlike the other requests, which are steps from the
        // current one.
        case ScrollRequest::Thumb:
            return thumb;
    }
    return position;
}

// Pulls a first visible column or row back so that the cells from it on fill
// the client extent, when the picture is large enough.
int pulledBack(int first, int cells, int clientExtent, int cellSize) {
    if ((cells - first) * cellSize >= clientExtent) return first;
    // With 100 cells of 10 pixels, a client of 400 and first at 90, only 100 pixels would be
    // filled, so first becomes 100 - 40 = 60.
    int pulled = cells - clientExtent / cellSize;
    return pulled < 1 ? 0 : pulled;
}

}  // namespace

// The given size need not be a level itself: 9 gives 10, and 32 stays 32.
int nextLargerCellSize(int cellSize) {
    for (int level : kZoomLevels) {
        if (level > cellSize) return level;
    }
    return kLargestCellSize;
}

// Remembers the last level passed before reaching cellSize, so 9 gives 8, and 1 stays 1.
int nextSmallerCellSize(int cellSize) {
    int smaller = kSmallestCellSize;
    for (int level : kZoomLevels) {
        if (level >= cellSize) break;
        smaller = level;
    }
    return smaller;
}

int strideOf(PictureSize picture) {
    return picture.width + kControlColumns;
}

ViewCell ViewGeometry::viewCellAt(Point p) const {
    // Integer division as the pixel rule has it: truncation towards zero.
    return {p.x / m_cellSize, p.y / m_cellSize};
}

ViewCell ViewGeometry::pictureCellAt(Point p) const {
    ViewCell v = viewCellAt(p);
    return {m_firstColumn + v.x, m_firstRow + v.y};
}

void ViewGeometry::roundClient() {
    // Dividing before multiplying drops the partial cell: a window 1003 wide with cells of 12
    // gives 83 cells, or 996 pixels.
    m_clientWidth = m_windowWidth / m_cellSize * m_cellSize;
    m_clientHeight = m_windowHeight / m_cellSize * m_cellSize;
}

void ViewGeometry::pullBack(PictureSize picture) {
    m_firstColumn = pulledBack(m_firstColumn, strideOf(picture), m_clientWidth, m_cellSize);
    m_firstRow = pulledBack(m_firstRow, picture.height, m_clientHeight, m_cellSize);
}

// No pull back is needed here: larger cells never increase the number of whole cells on view, so a
// picture that filled the view still does.
void ViewGeometry::zoomIn() {
    m_cellSize = nextLargerCellSize(m_cellSize);
    roundClient();
}

void ViewGeometry::zoomOut(PictureSize picture) {
    m_cellSize = nextSmallerCellSize(m_cellSize);
    roundClient();
    pullBack(picture);
}

void ViewGeometry::zoomAbout(int cellSize, Point anchor, PictureSize picture) {
    if (std::find(std::begin(kZoomLevels), std::end(kZoomLevels), cellSize) ==
        std::end(kZoomLevels)) {
        return;
    }
    // Must be read before the cell size changes, since the lookup divides by the current size.
    ViewCell under = pictureCellAt(anchor);
    m_cellSize = cellSize;
    roundClient();
    // The cell under the anchor is first + anchor ÷ s: solve for first.
    int column = under.x - anchor.x / m_cellSize;
    // With first row 20, cell size 8 and the anchor at y 80, the row under it is 30; at size 16
    // the anchor lies 5 cells down, so the first row becomes 25.
    int row = under.y - anchor.y / m_cellSize;
    m_firstColumn = clampScroll(column, strideOf(picture), m_clientWidth / m_cellSize);
    m_firstRow = clampScroll(row, picture.height, m_clientHeight / m_cellSize);
}

int ViewGeometry::fitCellSize(PictureSize picture, int largest) const {
    int fitted = kSmallestCellSize;
    for (int level : kZoomLevels) {
        if (level > largest) break;
        // Compares with the unrounded window, because the client area is rounded for the current
        // cell size and not for the level being tried. The products are widened so that a large
        // picture cannot overflow int.
        bool fits = static_cast<long long>(strideOf(picture)) * level <= m_windowWidth &&
                    static_cast<long long>(picture.height) * level <= m_windowHeight;
        if (fits) fitted = level;
    }
    return fitted;
}

bool ViewGeometry::resize(int width, int height, PictureSize picture) {
    if (width <= 0 || height < kMinClientHeight) return false;
    m_windowWidth = width;
    m_windowHeight = height;
    roundClient();
    pullBack(picture);
    return true;
}

DrawnArea ViewGeometry::drawnArea(PictureSize picture) const {
    // A scroll position past the end of the picture gives 0 columns rather than a negative width.
    int columns = std::max(0, strideOf(picture) - m_firstColumn);
    int rows = std::max(0, picture.height - m_firstRow);
    return {std::min(columns * m_cellSize, m_clientWidth),
            std::min(rows * m_cellSize, m_clientHeight)};
}

ScrollBarInfo ViewGeometry::horizontalBar(PictureSize picture) const {
    // The maximum is the index of the last cell, not a count: a stride of 116 gives 115, and with
    // a page of 40 the furthest position is 115 - 40 + 1 = 76, the same limit clampScroll sets.
    return {strideOf(picture) - 1, m_clientWidth / m_cellSize, m_firstColumn};
}

ScrollBarInfo ViewGeometry::verticalBar(PictureSize picture) const {
    return {picture.height - 1, m_clientHeight / m_cellSize, m_firstRow};
}

bool ViewGeometry::scrollHorizontally(ScrollRequest request, int thumb, PictureSize picture) {
    int page = m_clientWidth / m_cellSize;
    // A step may overshoot before clamping: LineBack from column 3 asks for -5 and lands on 0. At
    // an end the position stays and the result is false.
    int next =
        clampScroll(scrollTarget(request, m_firstColumn, page, thumb), strideOf(picture), page);
    if (next == m_firstColumn) return false;
    m_firstColumn = next;
    return true;
}

bool ViewGeometry::scrollVertically(ScrollRequest request, int thumb, PictureSize picture) {
    int page = m_clientHeight / m_cellSize;
    int next = clampScroll(scrollTarget(request, m_firstRow, page, thumb), picture.height, page);
    if (next == m_firstRow) return false;
    m_firstRow = next;
    return true;
}

void ViewGeometry::wheel(int delta, PictureSize picture) {
    // Only whole notches count, and a positive delta moves towards the top: -240 scrolls 20 rows
    // down, while 60 divides to 0.
    int row = m_firstRow - (delta / kWheelDeltaPerNotch) * kWheelRowsPerNotch;
    // Measured from the rows drawn now: with 100 rows, first row 90 and room for 40, ten rows are
    // drawn and the limit is 90, not 60.
    int lastTop = picture.height - drawnArea(picture).height / m_cellSize;
    m_firstRow = std::max(0, std::min(row, lastTop));
}

void ViewGeometry::wheelSideways(int delta, PictureSize picture) {
    int column = m_firstColumn - (delta / kWheelDeltaPerNotch) * kWheelRowsPerNotch;
    m_firstColumn = clampScroll(column, strideOf(picture), m_clientWidth / m_cellSize);
}

bool ViewGeometry::panTo(const PanStart& start, Point pointer, PictureSize picture) {
    // Reckoned from the start of the drag and not from the last position, so the cell fractions
    // lost in the division do not add up. With cells of 10, a pointer 25 pixels to the right shows
    // 2 columns further left.
    int column = start.firstColumn - (pointer.x - start.pointer.x) / m_cellSize;
    int row = start.firstRow - (pointer.y - start.pointer.y) / m_cellSize;
    column = clampScroll(column, strideOf(picture), m_clientWidth / m_cellSize);
    row = clampScroll(row, picture.height, m_clientHeight / m_cellSize);
    if (column == m_firstColumn && row == m_firstRow) return false;
    m_firstColumn = column;
    m_firstRow = row;
    return true;
}

bool ViewGeometry::keepInside(PictureSize picture) {
    int columns = strideOf(picture);
    bool moved = false;
    if (m_firstColumn >= columns) {
        m_firstColumn = pulledBack(m_firstColumn, columns, m_clientWidth, m_cellSize);
        // With a client width of 0, pulledBack can return the column count itself, one past the
        // last column, so the result is capped here.
        m_firstColumn = std::min(m_firstColumn, std::max(0, columns - 1));
        moved = true;
    }
    // The test for a position above 0 keeps an empty picture from reporting a move on every call.
    if (m_firstRow >= picture.height && m_firstRow > 0) {
        m_firstRow = pulledBack(m_firstRow, picture.height, m_clientHeight, m_cellSize);
        m_firstRow = std::min(m_firstRow, std::max(0, picture.height - 1));
        moved = true;
    }
    return moved;
}

// A size that is not a zoom level is ignored; the scroll position is left as it is.
void ViewGeometry::setCellSize(int size) {
    if (std::find(std::begin(kZoomLevels), std::end(kZoomLevels), size) == std::end(kZoomLevels))
        return;
    m_cellSize = size;
    roundClient();
}

void ViewGeometry::setOffscreenClient(int width, int height) {
    m_windowWidth = std::max(0, width);
    m_windowHeight = std::max(0, height);
    roundClient();
}

// Only the lower bound is applied, as no picture size is known here; keepInside deals with a
// position past the end.
void ViewGeometry::setScrollPosition(int firstColumn, int firstRow) {
    m_firstColumn = std::max(0, firstColumn);
    m_firstRow = std::max(0, firstRow);
}

}  // namespace knitgrid::view
