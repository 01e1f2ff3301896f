#include "knitgrid/view/frame/frame_band.h"

#include <algorithm>

#include "knitgrid/view/frame/layer_priority.h"

namespace knitgrid::view {

// Every pass of the composer places what it draws by the first visible row
// and the drawn area: a frame that starts at a cell row further down, with
// the client area shortened by as much, holds the same pixels as the rows
// of the whole frame from there on.
PixelRows composeFrameRows(const CKnitgridDoc& doc, const ViewGeometry& geometry,
                           const FrameOverlay& overlay, const FrameBuffer& frame, int y0, int y1) {
    const PixelRows whole{0, frame.height};
    const int s = geometry.cellSize();
    if (!overlay.selection.empty() || layerOrderOf(doc).first == nullptr || s <= 0) {
        composeFrame(doc, geometry, overlay, frame);
        return whole;
    }
    const DrawnArea drawn = geometry.drawnArea({doc.m_width, doc.m_height});
    const int drawnHeight = std::min(drawn.height, frame.height);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, frame.height);
    if (y0 >= y1) return {};
    int top = y0 / s * s;
    if (top >= drawnHeight) top = std::max(0, (drawnHeight - 1) / s * s);
    const int bottom = std::min(frame.height, (y1 + s - 1) / s * s);
    if (top == 0 && bottom == frame.height) {
        composeFrame(doc, geometry, overlay, frame);
        return whole;
    }
    ViewGeometry band = geometry;
    band.setScrollPosition(geometry.firstColumn(), geometry.firstRow() + top / s);
    band.setOffscreenClient(geometry.clientWidth(), geometry.clientHeight() - top);
    const FrameBuffer rows{frame.row(top), frame.width, bottom - top, frame.stride};
    composeFrame(doc, band, overlay, rows);
    return {top, bottom};
}

}  // namespace knitgrid::view
