#pragma once

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_buffer.h"
#include "knitgrid/view/frame/frame_composer.h"
#include "knitgrid/view/frame/view_geometry.h"

namespace knitgrid::view {

// Pixel rows first .. last − 1 of a frame.
struct PixelRows {
    int first = 0;
    int last = 0;
    bool operator==(const PixelRows&) const = default;
};

// Composes the rows y0 .. y1 − 1 of `frame` (a frame of the client's size)
// as composeFrame composes them, leaving the other rows as they are: after
// an edit of a few cells only their rows need composing again. The rows are
// widened to whole cell rows, and to the last cell row of the drawn area
// when they lie below it (which draws the line closing the grid). A frame
// with a floating block is composed whole, as the block may lie anywhere.
// Returns the rows composed.
PixelRows composeFrameRows(const CKnitgridDoc& doc, const ViewGeometry& geometry,
                           const FrameOverlay& overlay, const FrameBuffer& frame, int y0, int y1);

}  // namespace knitgrid::view
