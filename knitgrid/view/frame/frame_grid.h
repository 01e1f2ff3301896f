#pragma once

#include <vector>

#include "knitgrid/view/frame/frame_buffer.h"

namespace knitgrid::view {

// Where the grid lines of one frame fall. Vertical lines: light grey at every
// cell edge, reddish every ten picture columns, black at the quarters of the
// needle circle, each colour over the one before. Horizontal lines: light grey
// at every cell edge, reddish every ten rows across the picture columns.
class GridPlan {
  public:
    struct Vertical {
        int x;
        Pixel colour;
    };

    // pictureWidth W; the drawn area's width in pixels; the first visible
    // column and row; the cell size (no grid at 1).
    GridPlan(int pictureWidth, int drawnWidth, int firstColumn, int firstRow, int cellSize);

    bool active() const { return m_cellSize > 1; }
    // Draws the grid over the frame rows y0 .. y1 − 1 (inside the drawn area).
    void drawRows(const FrameBuffer& frame, int y0, int y1) const;
    // The lines on the drawn area's right and bottom edges, which lie on the
    // grey beyond it: the vertical one along the drawn height, the horizontal
    // one along the drawn width (reddish across the picture columns on a
    // tenth row). Parts outside the frame are left out.
    void drawClosingLines(const FrameBuffer& frame, int drawnHeight) const;

  private:
    Pixel verticalColour(int column, int x) const;

    int m_cellSize;
    int m_firstColumn;
    int m_firstRow;
    int m_drawnWidth;
    std::vector<Vertical> m_verticals;
    std::vector<Pixel> m_plainEdgeRow;  // a row on a cell edge
    std::vector<Pixel> m_tenEdgeRow;    // a row on the edge of a tenth row
    int m_pictureWidth;
    int m_pictureRight;  // the right edge of the picture columns in pixels
};

}  // namespace knitgrid::view
