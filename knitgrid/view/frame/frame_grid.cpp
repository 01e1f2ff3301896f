/*
 * Works out once per frame where the cell-edge lines fall and in which colours, then stamps them
 * over pixels already composed. The constructor prepares the vertical lines and two ready-made
 * pixel rows, so drawRows only copies or plots and can run per cell row or once for the whole
 * drawn area. The closing lines lie outside that area and must follow the grey fill, which would
 * otherwise cover them.
 */
#include "knitgrid/view/frame/frame_grid.h"

#include <algorithm>
#include <cstring>

#include "knitgrid/view/frame/frame_composer.h"

namespace knitgrid::view {

GridPlan::GridPlan(int pictureWidth, int drawnWidth, int firstColumn, int firstRow, int cellSize)
    : m_cellSize(cellSize),
      m_firstColumn(firstColumn),
      m_firstRow(firstRow),
      m_drawnWidth(drawnWidth),
      m_pictureWidth(pictureWidth),
      m_pictureRight(std::min(drawnWidth, (pictureWidth - firstColumn) * cellSize)) {
    if (!active() || drawnWidth <= 0) return;
    for (int x = 0; x < drawnWidth; x += cellSize) {
        m_verticals.push_back({x, verticalColour(firstColumn + x / cellSize, x)});
    }
    m_plainEdgeRow.assign(static_cast<std::size_t>(drawnWidth), kGridPixel);
    m_tenEdgeRow.assign(static_cast<std::size_t>(drawnWidth), kGridPixel);
    // The right edge is negative once the view starts beyond the last picture column, hence the
    // floor at 0.
    std::fill_n(m_tenEdgeRow.begin(), std::max(0, m_pictureRight), kTenLinePixel);
    // Light grey verticals are skipped so that they do not cut a reddish row; the other colours
    // run through it.
    for (const Vertical& v : m_verticals) {
        if (v.colour == kGridPixel) continue;
        m_plainEdgeRow[static_cast<std::size_t>(v.x)] = v.colour;
        m_tenEdgeRow[static_cast<std::size_t>(v.x)] = v.colour;
    }
}

Pixel GridPlan::verticalColour(int column, int x) const {
    // A picture narrower than four columns has no quarters to mark.
    int quarter = m_pictureWidth / kQuarters;
    // Letting x equal the picture's right edge allows a black closing line: 100 columns give a
    // quarter of 25, so column 100 matches as well as 0, 25, 50 and 75.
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
            bool ten = (m_firstRow + y / m_cellSize) % kTenLineSpacing == 0;
            std::memcpy(row, ten ? m_tenEdgeRow.data() : m_plainEdgeRow.data(), bytes);
            continue;
        }
        for (const Vertical& v : m_verticals)
            row[v.x] = v.colour;
    }
}

void GridPlan::drawClosingLines(const FrameBuffer& frame, int drawnHeight) const {
    if (!active() || m_drawnWidth <= 0 || drawnHeight <= 0) return;
    if (m_drawnWidth < frame.width) {
        Pixel colour = verticalColour(m_firstColumn + m_drawnWidth / m_cellSize, m_drawnWidth);
        int bottom = std::min(drawnHeight, frame.height);
        for (int y = 0; y < bottom; ++y)
            frame.at(m_drawnWidth, y) = colour;
    }
    if (drawnHeight < frame.height) {
        Pixel* row = frame.row(drawnHeight);
        int right = std::min(m_drawnWidth, frame.width);
        std::fill(row, row + right, kGridPixel);
        // With first row 5, cell size 8 and drawn height 40, this edge belongs to row 10 and turns
        // reddish.
        if ((m_firstRow + drawnHeight / m_cellSize) % kTenLineSpacing == 0) {
            std::fill(row, row + std::clamp(m_pictureRight, 0, right), kTenLinePixel);
        }
    }
}

}  // namespace knitgrid::view
