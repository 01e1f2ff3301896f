#pragma once

#include <functional>
#include <optional>

#include "knitgrid/document/document_check.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_buffer.h"
#include "knitgrid/view/frame/view_geometry.h"
#include "knitgrid/view/frame/view_types.h"

namespace knitgrid::view {

// Fixed colours of the frame.
constexpr Pixel kBackgroundPixel = pixelRgb(128, 128, 128);
constexpr Pixel kGridPixel = pixelRgb(192, 192, 192);
constexpr Pixel kTenLinePixel = pixelRgb(196, 128, 128);
constexpr Pixel kQuarterLinePixel = pixelRgb(0, 0, 0);
constexpr Pixel kSelectionPixel = pixelRgb(0, 0, 255);

// Picture columns and rows between two of the reddish lines.
constexpr int kTenLineSpacing = 10;
// The needle circle is marked in quarters.
constexpr int kQuarters = 4;

// What lies over the cells while a block floats: the selection rectangle in
// view cells and the drawing of the block itself, which the selection tools
// provide. The block is drawn into the frame clipped to the drawn area,
// before the selection markers and the grid.
struct FrameOverlay {
    CellRect selection;
    std::function<void(const FrameBuffer& frame, DrawnArea drawn)> drawBlock;
    // The checked problems to outline over everything else; none when null.
    const DocumentCheck* problems = nullptr;
    // The problem chosen in the Check panel, outlined in the selection's blue.
    std::optional<Problem> chosenProblem = std::nullopt;
};

// The problem outlines of an overlay over a composed frame (the last pass of
// every composer).
void drawOverlayProblems(const CKnitgridDoc& doc, const ViewGeometry& geometry,
                         const FrameOverlay& overlay, const FrameBuffer& frame, DrawnArea drawn);

// Composes the whole frame from scratch into `frame`: grey without a picture
// and outside the drawn area, the cells of the visible part of the picture,
// the floating block and its markers, and the grid. Returns the drawn area
// (cut to the frame). Reads no cell outside the document's layers, whatever
// the scroll position.
DrawnArea composeFrame(const CKnitgridDoc& doc, const ViewGeometry& geometry,
                       const FrameOverlay& overlay, const FrameBuffer& frame);

// The selection markers: dashed lines 2 pixels outside the rectangle's edges
// and small squares off its corners, clipped to the drawn area.
void drawSelectionMarkers(const FrameBuffer& frame, DrawnArea drawn, CellRect selection,
                          int cellSize);

}  // namespace knitgrid::view
