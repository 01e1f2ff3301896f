#pragma once

#include "knitgrid/document/colors.h"
#include "knitgrid/document/document_check.h"
#include "knitgrid/view/frame/frame_buffer.h"
#include "knitgrid/view/frame/view_geometry.h"

namespace knitgrid::view {

// The colour problem outlines are drawn in: the first of a few strong colours
// that no entry of the colour table holds, so that an outline never reads as
// a stitch.
Pixel problemMarkPixel(const ColorTable& colors);

// Outlines the problem cells of the visible rows: each run of cells of a
// problem (for a spacing pair, each of its two cells) gets a rectangle on its
// grid lines, two pixels wide from cell size 6 on; at cell size 1 it runs
// round the cells, one pixel outside them. Clipped to the drawn area. The
// cycle table's problems have no cells and are not drawn here.
void drawProblemMarks(const FrameBuffer& frame, DrawnArea drawn, int firstColumn, int firstRow,
                      int cellSize, const DocumentCheck& check, Pixel colour);

// The problem chosen in the Check panel: its cells outlined two pixels wide,
// at cell size 1 two pixels round them.
void drawChosenProblem(const FrameBuffer& frame, DrawnArea drawn, int firstColumn, int firstRow,
                       int cellSize, const Problem& problem, Pixel colour);

}  // namespace knitgrid::view
