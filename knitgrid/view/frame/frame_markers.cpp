/*
 * Outlines a floating block's selection with dashed lines and corner squares. The cell rectangle
 * is turned into pixel edges, and each pixel then passes through one clipping plot, so shapes may
 * run past the drawn area. composeFrame draws the grid afterwards, so grid lines cover the markers
 * where they cross.
 */
#include <algorithm>

#include "knitgrid/view/frame/frame_composer.h"

namespace knitgrid::view {
namespace {

// The markers lie this many pixels outside the selection's edges.
constexpr int kMarkerOffset = 2;
// Dashes: this many pixels drawn, then as many skipped.
constexpr int kDashLength = 4;
// Corner squares: 3 × 3 pixels, 1 to 3 pixels diagonally off the corner.
constexpr int kCornerSize = 3;

class MarkerPainter {
  public:
    MarkerPainter(const FrameBuffer& frame, DrawnArea drawn) : m_frame(frame), m_drawn(drawn) {}

    // Only the drawn area is tested, not the frame's own size, so the caller must have cut that
    // area to the frame.
    void plot(int x, int y) const {
        if (m_drawn.contains({x, y})) m_frame.at(x, y) = kSelectionPixel;
    }
    void dashedRow(int y, int x0, int length) const {
        for (int i = 0; i < length; ++i) {
            // Offsets 0 to 3 are drawn, 4 to 7 skipped, and so on, counted from the selection's
            // edge even where the start is clipped.
            if (i / kDashLength % 2 == 0) plot(x0 + i, y);
        }
    }
    void dashedColumn(int x, int y0, int length) const {
        for (int i = 0; i < length; ++i) {
            if (i / kDashLength % 2 == 0) plot(x, y0 + i);
        }
    }
    void square(int x0, int y0) const {
        for (int y = y0; y < y0 + kCornerSize; ++y) {
            for (int x = x0; x < x0 + kCornerSize; ++x)
                plot(x, y);
        }
    }

  private:
    const FrameBuffer& m_frame;
    DrawnArea m_drawn;
};

bool within(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

void drawSelectionMarkers(const FrameBuffer& frame, DrawnArea drawn, CellRect selection,
                          int cellSize) {
    if (selection.empty()) return;
    MarkerPainter paint(frame, drawn);
    // Columns 2 to 5 at cell size 8 give edges 16 and 40, dashed columns at 14 and 42, and squares
    // over 13 to 15 and 41 to 43.
    int left = selection.left * cellSize;
    int top = selection.top * cellSize;
    int right = selection.right * cellSize;
    int bottom = selection.bottom * cellSize;
    int width = right - left;
    int height = bottom - top;
    // The edge itself must be in view too: a top equal to the drawn height gets no line, although
    // the row two pixels above it would pass the clipping.
    if (within(top, kMarkerOffset, drawn.height - 1)) {
        paint.dashedRow(top - kMarkerOffset, left, width);
    }
    if (within(bottom, 0, drawn.height - 1 - kMarkerOffset)) {
        paint.dashedRow(bottom + kMarkerOffset, left, width);
    }
    if (within(left, kMarkerOffset, drawn.width - 1)) {
        paint.dashedColumn(left - kMarkerOffset, top, height);
    }
    if (within(right, 0, drawn.width - 1 - kMarkerOffset)) {
        paint.dashedColumn(right + kMarkerOffset, top, height);
    }
    paint.square(left - kCornerSize, top - kCornerSize);
    paint.square(right + 1, top - kCornerSize);
    paint.square(left - kCornerSize, bottom + 1);
    paint.square(right + 1, bottom + 1);
}

}  // namespace knitgrid::view
