/*
 * Lays out the grid lines once per frame and then stamps them onto pixel rows. The constructor
 * works out the colour of each vertical line and prepares two complete pixel rows for horizontal
 * lines, plain and every tenth. drawRows copies one of these at a cell's top edge and sets only
 * the vertical pixels elsewhere, so it can be called for one cell row or for the whole frame.
 */
#include "knitgrid/view/frame_grid.h"

#include <algorithm>
#include <cstring>

#include "knitgrid/view/frame_composer.h"

namespace knitgrid::view {

GridPlan::GridPlan(int pictureWidth, int drawnWidth, int firstColumn, int firstRow, int cellSize)
    : m_cellSize(cellSize),
      m_firstRow(firstRow),
      m_pictureWidth(pictureWidth),
      m_pictureRight(std::min(drawnWidth, (pictureWidth - firstColumn) * cellSize)) {
    // Returning here leaves the edge rows empty, which makes drawRows do nothing.
    if (!active() || drawnWidth <= 0) return;
    for (int x = 0; x < drawnWidth; x += cellSize) {
        m_verticals.push_back({x, verticalColour(firstColumn + x / cellSize, x)});
    }
    m_plainEdgeRow.assign(static_cast<std::size_t>(drawnWidth), kGridPixel);
    m_tenEdgeRow.assign(static_cast<std::size_t>(drawnWidth), kGridPixel);
    // m_pictureRight is negative once the first visible column lies beyond the picture, hence the
    // max.
    std::fill_n(m_tenEdgeRow.begin(), std::max(0, m_pictureRight), kTenLinePixel);
    for (const Vertical& v : m_verticals) {
        // Plain verticals are skipped, as they would punch grid-coloured gaps into the ten line.
        if (v.colour == kGridPixel) continue;
        m_plainEdgeRow[static_cast<std::size_t>(v.x)] = v.colour;
        m_tenEdgeRow[static_cast<std::size_t>(v.x)] = v.colour;
    }
}

Pixel GridPlan::verticalColour(int column, int x) const {
    // A picture narrower than four columns has no quarters to mark.
    int quarter = m_pictureWidth / kQuarters;
    // Quarters win over tens. The right edge is included: a width of 200 marks columns 0, 50, 100,
    // 150 and also 200.
    if (quarter > 0 && x <= m_pictureRight && column % quarter == 0) return kQuarterLinePixel;
    if (column < m_pictureWidth && column % kTenLineSpacing == 0) return kTenLinePixel;
    return kGridPixel;
}

void GridPlan::drawRows(const FrameBuffer& frame, int y0, int y1) const {
    if (!active() || m_plainEdgeRow.empty()) return;
    std::size_t bytes = m_plainEdgeRow.size() * sizeof(Pixel);
    for (int y = y0; y < y1; ++y) {
        Pixel* row = frame.row(y);
        if (y % m_cellSize == 0) {
            // Counted in picture rows, so the lines scroll with the picture: first row 7, y 36 and
            // cells of 12 give row 10.
            bool ten = (m_firstRow + y / m_cellSize) % kTenLineSpacing == 0;
            std::memcpy(row, ten ? m_tenEdgeRow.data() : m_plainEdgeRow.data(), bytes);
            continue;
        }
        for (const Vertical& v : m_verticals)
            row[v.x] = v.colour;
    }
}

}  // namespace knitgrid::view
