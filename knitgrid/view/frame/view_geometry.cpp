#include "knitgrid/view/frame/view_geometry.h"

#include <algorithm>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {
namespace {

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
        case ScrollRequest::Thumb:
            return thumb;
    }
    return position;
}

// Pulls a first visible column or row back so that the cells from it on fill
// the client extent, when the picture is large enough.
int pulledBack(int first, int cells, int clientExtent, int cellSize) {
    if ((cells - first) * cellSize >= clientExtent) return first;
    int pulled = cells - clientExtent / cellSize;
    return pulled < 1 ? 0 : pulled;
}

}  // namespace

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
    m_clientWidth = m_windowWidth / m_cellSize * m_cellSize;
    m_clientHeight = m_windowHeight / m_cellSize * m_cellSize;
}

void ViewGeometry::pullBack(PictureSize picture) {
    m_firstColumn = pulledBack(m_firstColumn, strideOf(picture), m_clientWidth, m_cellSize);
    m_firstRow = pulledBack(m_firstRow, picture.height, m_clientHeight, m_cellSize);
}

void ViewGeometry::zoomIn() {
    m_cellSize = m_cellSize == 1 ? 4 : std::min(m_cellSize + 2, kLargestCellSize);
    roundClient();
}

void ViewGeometry::zoomOut(PictureSize picture) {
    m_cellSize = m_cellSize == 4 ? 1 : std::max(m_cellSize - 2, kSmallestCellSize);
    roundClient();
    pullBack(picture);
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
    int columns = std::max(0, strideOf(picture) - m_firstColumn);
    int rows = std::max(0, picture.height - m_firstRow);
    return {std::min(columns * m_cellSize, m_clientWidth),
            std::min(rows * m_cellSize, m_clientHeight)};
}

ScrollBarInfo ViewGeometry::horizontalBar(PictureSize picture) const {
    return {strideOf(picture) - 1, m_clientWidth / m_cellSize, m_firstColumn};
}

ScrollBarInfo ViewGeometry::verticalBar(PictureSize picture) const {
    return {picture.height - 1, m_clientHeight / m_cellSize, m_firstRow};
}

bool ViewGeometry::scrollHorizontally(ScrollRequest request, int thumb, PictureSize picture) {
    int page = m_clientWidth / m_cellSize;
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
    int row = m_firstRow - (delta / kWheelDeltaPerNotch) * kWheelRowsPerNotch;
    int lastTop = picture.height - drawnArea(picture).height / m_cellSize;
    m_firstRow = std::max(0, std::min(row, lastTop));
}

bool ViewGeometry::keepInside(PictureSize picture) {
    int columns = strideOf(picture);
    bool moved = false;
    if (m_firstColumn >= columns) {
        m_firstColumn = pulledBack(m_firstColumn, columns, m_clientWidth, m_cellSize);
        m_firstColumn = std::min(m_firstColumn, std::max(0, columns - 1));
        moved = true;
    }
    if (m_firstRow >= picture.height && m_firstRow > 0) {
        m_firstRow = pulledBack(m_firstRow, picture.height, m_clientHeight, m_cellSize);
        m_firstRow = std::min(m_firstRow, std::max(0, picture.height - 1));
        moved = true;
    }
    return moved;
}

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

void ViewGeometry::setScrollPosition(int firstColumn, int firstRow) {
    m_firstColumn = std::max(0, firstColumn);
    m_firstRow = std::max(0, firstRow);
}

}  // namespace knitgrid::view
