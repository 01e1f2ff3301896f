/*
 * Paints the picture part of the view's frame as knitted stitches on top of the plain frame. The
 * plain composer fills the buffer first; then one set of stitch shapes and one palette are built
 * per call and laid over the picture cells in view. Each step blends with or covers what is
 * already in the buffer, so the order of drawing decides what shows: stitches, floating block,
 * selection markers, problem outlines.
 */
#include "knitgrid/view/frame/knitted_look.h"

#include <algorithm>
#include <array>

#include "knitgrid/view/frame/layer_priority.h"

namespace knitgrid::picture {
namespace {

using view::Pixel;

constexpr Pixel kShadowPixel = view::pixelRgb(0, 0, 0);

// Pixels of every byte value a cell may hold; a value beyond the colour table
// shows as a blank entry, as in the plain frame.
std::array<Pixel, 256> paletteOf(const CKnitgridDoc& doc) {
    // The array starts uninitialised, so the fill has to come before the table is copied in. The
    // loop relies on the table holding at most 256 entries.
    std::array<Pixel, 256> palette;
    palette.fill(view::toPixel(kBlankColor));
    const ColorTable& table = doc.app().colorTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        palette[i] = view::toPixel(table[i]);
    return palette;
}

// One cell's pixels at (x0, y0), cut at `right` and `bottom`.
struct CellPlace {
    int x0;
    int y0;
    int right;
    int bottom;
};

// Only the right and bottom edges are cut, so x0 and y0 must not be negative. `shape` must hold
// size × size entries.
void drawShape(const view::FrameBuffer& frame, const CellPlace& place, int size,
               const std::vector<ShadedPixel>& shape, Pixel yarn) {
    for (int py = 0; py < size && place.y0 + py < place.bottom; ++py) {
        Pixel* row = frame.row(place.y0 + py);
        const ShadedPixel* shaded = shape.data() + static_cast<std::ptrdiff_t>(py) * size;
        for (int px = 0; px < size && place.x0 + px < place.right; ++px) {
            Pixel& out = row[place.x0 + px];
            // The old pixel goes in as the one underneath, so partly covered edges blend with the
            // shapes drawn before.
            out = shadedPixel(yarn, shaded[px], out);
        }
    }
}

}  // namespace

void drawKnittedCells(const CKnitgridDoc& doc, const view::ViewGeometry& geometry,
                      const view::FrameBuffer& frame) {
    const int s = geometry.cellSize();
    if (s < kMinKnittedCellSize || frame.pixels == nullptr) return;
    // The order itself is not used: a null first layer means that the layers are incomplete or the
    // active layer is unknown, and the unchecked indexing below needs complete layers.
    if (view::layerOrderOf(doc).first == nullptr) return;
    view::DrawnArea drawn = geometry.drawnArea({doc.m_width, doc.m_height});
    const int first = geometry.firstColumn();
    const int pictureColumns = std::max(0, doc.m_width - first);
    // Stops at the last picture column, so the control columns keep their plain look: a picture
    // 100 wide scrolled to column 95 at cell size 10 gives 50 pixels. Scrolled past the picture it
    // is 0 and nothing is drawn.
    const int right = std::min({drawn.width, frame.width, pictureColumns * s});
    const int bottom = std::min(drawn.height, frame.height);
    if (right <= 0 || bottom <= 0) return;

    const StitchShapes shapes = makeStitchShapes(s);
    const std::array<Pixel, 256> palette = paletteOf(doc);
    for (int v = 0; v * s < bottom; ++v) {
        for (int u = 0; u * s < right; ++u) {
            std::size_t i = doc.cellIndex(geometry.firstRow() + v, first + u);
            CellPlace place{u * s, v * s, right, bottom};
            std::uint8_t yarn = doc.m_pattern[i];
            drawShape(frame, place, s, yarn == kTuckIndex ? shapes.tuck : shapes.stitch,
                      palette[yarn]);
            // The shadow goes first so that the thread lies over it; the combo spot comes last, on
            // top of both.
            if (doc.m_rubber[i] != kBaseIndex) {
                drawShape(frame, place, s, shapes.rubberShadow, kShadowPixel);
                drawShape(frame, place, s, shapes.rubber, palette[doc.m_rubber[i]]);
            }
            if (doc.m_combo[i] != kBaseIndex)
                drawShape(frame, place, s, shapes.combo, palette[doc.m_combo[i]]);
        }
    }
}

view::DrawnArea composeKnittedFrame(const CKnitgridDoc& doc, const view::ViewGeometry& geometry,
                                    const view::FrameOverlay& overlay,
                                    const view::FrameBuffer& frame) {
    if (geometry.cellSize() < kMinKnittedCellSize)
        return view::composeFrame(doc, geometry, overlay, frame);
    // Composed with an empty overlay, because a block or outline drawn now would disappear under
    // the stitches.
    view::DrawnArea drawn = view::composeFrame(doc, geometry, {}, frame);
    drawKnittedCells(doc, geometry, frame);
    if (!overlay.selection.empty()) {
        if (overlay.drawBlock) overlay.drawBlock(frame, drawn);
        view::drawSelectionMarkers(frame, drawn, overlay.selection, geometry.cellSize());
    }
    view::drawOverlayProblems(doc, geometry, overlay, frame, drawn);
    return drawn;
}

}  // namespace knitgrid::picture
