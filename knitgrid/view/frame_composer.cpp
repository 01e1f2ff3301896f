#include "knitgrid/view/frame_composer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "knitgrid/view/frame_grid.h"
#include "knitgrid/view/layer_priority.h"

namespace knitgrid::view {
namespace {

// Pixels of every byte value a cell may hold; a value beyond the colour table
// shows as a blank entry.
using Palette = std::array<Pixel, 256>;

Palette paletteOf(const CKnitgridDoc& doc) {
    Palette palette;
    palette.fill(toPixel(kBlankColor));
    const ColorTable& table = doc.app().colorTable();
    for (std::size_t i = 0; i < table.size(); ++i) palette[i] = toPixel(table[i]);
    return palette;
}

void fillGrey(const FrameBuffer& frame, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) std::fill(frame.row(y) + x0, frame.row(y) + x1, kBackgroundPixel);
}

// The part of the picture in view: where it starts and how far it reaches.
struct Visible {
    int firstColumn;
    int firstRow;
    int cellSize;
    DrawnArea drawn;
    int columns;  // visible view cells across, the last one possibly cut
    int rows;
};

// Below the layered cell size each cell shows one colour by layer priority:
// one pixel row per cell row is built, then copied down the cell.
void composeFlatRows(const CKnitgridDoc& doc, const Visible& vis, const Palette& palette,
                     const FrameBuffer& frame, int cellRow, std::vector<Pixel>& line) {
    LayerOrder order = layerOrderOf(doc);
    int s = vis.cellSize;
    std::size_t rowStart = doc.cellIndex(vis.firstRow + cellRow, vis.firstColumn);
    Pixel* out = line.data();
    for (int u = 0; u < vis.columns; ++u) {
        Pixel p = palette[priorityValue(order, rowStart + static_cast<std::size_t>(u))];
        for (int k = 0; k < s; ++k) *out++ = p;
    }
    int y0 = cellRow * s;
    int y1 = std::min(y0 + s, vis.drawn.height);
    std::size_t bytes = static_cast<std::size_t>(vis.drawn.width) * sizeof(Pixel);
    for (int y = y0; y < y1; ++y) std::memcpy(frame.row(y), line.data(), bytes);
}

// At the layered cell size a cell shows the pattern colour with the rubber
// mark as a diagonal cross and the combo mark as a ring just inside the grid
// line, the ring over the cross.
struct CellLook {
    Pixel pattern;
    Pixel rubber;
    Pixel combo;
    bool hasRubber;
    bool hasCombo;
};

// One pixel row of a layered cell, py counted from the cell's top; writes the
// first n pixels of the cell.
void layeredCellRow(Pixel* out, const CellLook& look, int py, int s, int n) {
    bool ringRow = py == 1 || py == s - 1;
    if (ringRow && look.hasCombo) {
        std::fill_n(out, n, look.combo);
        return;
    }
    std::fill_n(out, n, look.pattern);
    bool innerRow = py >= 2 && py <= s - 2;
    if (innerRow && look.hasRubber) {
        // The cross: px = py and px + py = s, both inside 2 .. s − 2.
        if (py < n) out[py] = look.rubber;
        if (s - py < n) out[s - py] = look.rubber;
    }
    if (look.hasCombo) {
        if (1 < n) out[1] = look.combo;
        if (s - 1 < n) out[s - 1] = look.combo;
    }
}

void composeLayeredRows(const CKnitgridDoc& doc, const Visible& vis, const Palette& palette,
                        const FrameBuffer& frame, int cellRow, std::vector<CellLook>& looks) {
    std::size_t rowStart = doc.cellIndex(vis.firstRow + cellRow, vis.firstColumn);
    for (int u = 0; u < vis.columns; ++u) {
        std::size_t i = rowStart + static_cast<std::size_t>(u);
        std::uint8_t rubber = doc.m_rubber[i];
        std::uint8_t combo = doc.m_combo[i];
        looks[static_cast<std::size_t>(u)] = {palette[doc.m_pattern[i]], palette[rubber],
                                               palette[combo], rubber != kBaseIndex,
                                               combo != kBaseIndex};
    }
    int s = vis.cellSize;
    int y0 = cellRow * s;
    int y1 = std::min(y0 + s, vis.drawn.height);
    for (int y = y0; y < y1; ++y) {
        Pixel* row = frame.row(y);
        for (int u = 0; u < vis.columns; ++u) {
            int x0 = u * s;
            layeredCellRow(row + x0, looks[static_cast<std::size_t>(u)], y - y0, s,
                           std::min(s, vis.drawn.width - x0));
        }
    }
}

}  // namespace

DrawnArea composeFrame(const CKnitgridDoc& doc, const ViewGeometry& geometry,
                       const FrameOverlay& overlay, const FrameBuffer& frame) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return {};
    if (layerOrderOf(doc).first == nullptr) {
        fillGrey(frame, 0, 0, frame.width, frame.height);
        return {};
    }
    PictureSize picture{doc.m_width, doc.m_height};
    DrawnArea drawn = geometry.drawnArea(picture);
    drawn.width = std::min(drawn.width, frame.width);
    drawn.height = std::min(drawn.height, frame.height);
    int s = geometry.cellSize();
    Visible vis{geometry.firstColumn(), geometry.firstRow(), s, drawn, (drawn.width + s - 1) / s,
                (drawn.height + s - 1) / s};

    Palette palette = paletteOf(doc);
    GridPlan grid(doc.m_width, drawn.width, vis.firstColumn, vis.firstRow, s);
    bool floating = !overlay.selection.empty();
    std::vector<Pixel> line(static_cast<std::size_t>(vis.columns) * static_cast<std::size_t>(s));
    std::vector<CellLook> looks(static_cast<std::size_t>(vis.columns));
    for (int v = 0; v < vis.rows; ++v) {
        if (s >= kLayeredCellSize) {
            composeLayeredRows(doc, vis, palette, frame, v, looks);
        } else {
            composeFlatRows(doc, vis, palette, frame, v, line);
        }
        // Without a floating block the grid goes over each cell row while it
        // is still in the cache; otherwise it is drawn over the block below.
        if (!floating) grid.drawRows(frame, v * s, std::min((v + 1) * s, drawn.height));
    }
    if (floating) {
        if (overlay.drawBlock) overlay.drawBlock(frame, drawn);
        drawSelectionMarkers(frame, drawn, overlay.selection, s);
        grid.drawRows(frame, 0, drawn.height);
    }
    fillGrey(frame, drawn.width, 0, frame.width, drawn.height);
    fillGrey(frame, 0, drawn.height, frame.width, frame.height);
    return drawn;
}

}  // namespace knitgrid::view
