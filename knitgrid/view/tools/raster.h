#pragma once

#include <cstdint>

#include "knitgrid/view/frame/view_types.h"

namespace knitgrid::view {

// Where the shapes land: view cells are shifted by the first visible column
// and row into picture cells, and only cells inside the picture (columns
// 0 .. W − 1, rows 0 .. H − 1) are appended, so no shape reaches the control
// columns.
struct RasterTarget {
    int firstColumn = 0;
    int firstRow = 0;
    PictureSize picture;
    std::uint8_t colour = 0;  // the current colour
    std::uint8_t base = 3;    // written into the inside of outline shapes
};

struct ShapeMode {
    bool filled = false;
    bool transparent = false;  // outline shapes leave their inside untouched
};

// Appends the cells of a line between two view cells; nothing when both are
// the same cell. The cells run from the left end (mostly horizontal lines) or
// the top end (mostly vertical lines), whichever way the line was dragged.
void appendLine(CellList& out, const RasterTarget& target, ViewCell a, ViewCell b);

// Appends a rectangle with the given opposite corners, row by row from the top.
void appendRectangle(CellList& out, const RasterTarget& target, ViewCell a, ViewCell b,
                     ShapeMode mode);

// Appends the ellipse inscribed in the box with the given opposite corners,
// column by column from the left. The outline takes one column more than the
// filled ellipse of the same box.
void appendEllipse(CellList& out, const RasterTarget& target, ViewCell a, ViewCell b,
                   ShapeMode mode);

// Appends the S-curve from `start` through the midpoint of start and end to
// `end`: two cubic curves, the first bulging towards the mirror image of
// `pointer`, the second towards `pointer`. Cells come row by row from the top.
void appendSCurve(CellList& out, const RasterTarget& target, ViewCell start, ViewCell end,
                  ViewCell pointer);

// The integer part of v + 0.5 for v ≥ 0: halves round up.
inline int nearest(double v) {
    return static_cast<int>(v + 0.5);
}

}  // namespace knitgrid::view
