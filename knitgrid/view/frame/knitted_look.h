#pragma once

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_buffer.h"
#include "knitgrid/view/frame/frame_composer.h"
#include "knitgrid/view/frame/knitted_stitch.h"
#include "knitgrid/view/frame/view_geometry.h"

namespace knitgrid::picture {

// Below this cell size a stitch has too few pixels to show its V.
constexpr int kMinKnittedCellSize = 6;

// Draws the picture cells in view (columns below W of the drawn area) as
// knitted stitches: each a V in the colour of its pattern-layer yarn, a tuck
// cell with its tucked loop across, a rubber mark as the inlaid thread in the
// rubber colour, a combo mark as a spot of the combo colour. The control
// columns, the grey beyond the picture and everything else of the frame stay
// as they are. Reads no cell outside the document's layers; does nothing
// without a complete picture or below kMinKnittedCellSize.
void drawKnittedCells(const CKnitgridDoc& doc, const view::ViewGeometry& geometry,
                      const view::FrameBuffer& frame);

// The view's frame in the knitted look, for the view at cell sizes 6 and up:
// the plain frame (control area with its grid, grey outside), the picture
// cells as stitches, then a floating block and its selection markers over
// them as in the plain frame. The geometry, and so every cell address and
// tool, is the plain view's. Below kMinKnittedCellSize this is the plain
// frame.
view::DrawnArea composeKnittedFrame(const CKnitgridDoc& doc, const view::ViewGeometry& geometry,
                                    const view::FrameOverlay& overlay,
                                    const view::FrameBuffer& frame);

}  // namespace knitgrid::picture
