#include "knitgrid/view/frame/frame_composer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "knitgrid/view/frame/frame_grid.h"
#include "knitgrid/view/frame/frame_problems.h"
#include "knitgrid/view/frame/layer_priority.h"

namespace knitgrid::view {
namespace {

// Pixels of every byte value a cell may hold; a value beyond the colour table
// shows as a blank entry.
using Palette = std::array<Pixel, 256>;

Palette paletteOf(const CKnitgridDoc& doc) {
    Palette palette;
    palette.fill(toPixel(kBlankColor));
    const ColorTable& table = doc.app().colorTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        palette[i] = toPixel(table[i]);
    return palette;
}

void fillGrey(const FrameBuffer& frame, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        std::fill(frame.row(y) + x0, frame.row(y) + x1, kBackgroundPixel);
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

// Below the layered cell size each cell shows one colour by layer priority.
// The colour indices of a cell row are looked up first (without branches, so
// the loop vectorises), then the first pixel row of the cells is written and
// copied down the cell.
void composeFlatRows(const CKnitgridDoc& doc, const Visible& vis, const Palette& palette,
                     const FrameBuffer& frame, int cellRow, std::vector<std::uint8_t>& indices) {
    LayerOrder order = layerOrderOf(doc);
    std::size_t rowStart = doc.cellIndex(vis.firstRow + cellRow, vis.firstColumn);
    const std::uint8_t* first = order.first + rowStart;
    const std::uint8_t* second = order.second + rowStart;
    const std::uint8_t* third = order.third + rowStart;
    std::uint8_t* index = indices.data();
    for (int u = 0; u < vis.columns; ++u) {
        std::uint8_t v = first[u];
        v = v == kBaseIndex ? second[u] : v;
        index[u] = v == kBaseIndex ? third[u] : v;
    }
    int s = vis.cellSize;
    int y0 = cellRow * s;
    Pixel* out = frame.row(y0);
    int width = vis.drawn.width;
    if (s == 1) {
        for (int x = 0; x < width; ++x)
            out[x] = palette[index[x]];
    } else {
        for (int u = 0, x = 0; x < width; ++u) {
            Pixel p = palette[index[u]];
            for (int k = 0; k < s && x < width; ++k)
                out[x++] = p;
        }
    }
    int y1 = std::min(y0 + s, vis.drawn.height);
    std::size_t bytes = static_cast<std::size_t>(width) * sizeof(Pixel);
    for (int y = y0 + 1; y < y1; ++y)
        std::memcpy(frame.row(y), out, bytes);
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

// The two pixel rows every layered cell row is made of: the inner row (the
// pattern colour with the ring's columns) and the ring row (all combo colour
// where there is a combo mark). The cross is patched into the inner rows.
struct LayeredTemplates {
    std::vector<Pixel> inner;
    std::vector<Pixel> ring;
    std::vector<int> rubberCells;  // view columns of the cells with a rubber mark
};

void buildTemplates(const std::vector<CellLook>& looks, int s, LayeredTemplates& t) {
    t.rubberCells.clear();
    Pixel* inner = t.inner.data();
    Pixel* ring = t.ring.data();
    for (std::size_t u = 0; u < looks.size(); ++u) {
        const CellLook& look = looks[u];
        std::fill_n(inner, s, look.pattern);
        std::fill_n(ring, s, look.hasCombo ? look.combo : look.pattern);
        if (look.hasCombo) inner[1] = inner[s - 1] = look.combo;
        if (look.hasRubber) t.rubberCells.push_back(static_cast<int>(u));
        inner += s;
        ring += s;
    }
}

void composeLayeredRows(const CKnitgridDoc& doc, const Visible& vis, const Palette& palette,
                        const FrameBuffer& frame, int cellRow, std::vector<CellLook>& looks,
                        LayeredTemplates& templates) {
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
    buildTemplates(looks, s, templates);
    int y0 = cellRow * s;
    int y1 = std::min(y0 + s, vis.drawn.height);
    std::size_t bytes = static_cast<std::size_t>(vis.drawn.width) * sizeof(Pixel);
    for (int y = y0; y < y1; ++y) {
        Pixel* row = frame.row(y);
        int py = y - y0;
        bool ringRow = py == 1 || py == s - 1;
        std::memcpy(row, ringRow ? templates.ring.data() : templates.inner.data(), bytes);
        if (py < 2 || py > s - 2) continue;
        // The cross: px = py and px + py = s.
        for (int u : templates.rubberCells) {
            const CellLook& look = looks[static_cast<std::size_t>(u)];
            int x = u * s;
            if (x + py < vis.drawn.width) row[x + py] = look.rubber;
            if (x + s - py < vis.drawn.width) row[x + s - py] = look.rubber;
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
    Visible vis{geometry.firstColumn(),    geometry.firstRow(),       s, drawn,
                (drawn.width + s - 1) / s, (drawn.height + s - 1) / s};

    Palette palette = paletteOf(doc);
    GridPlan grid(doc.m_width, drawn.width, vis.firstColumn, vis.firstRow, s);
    bool floating = !overlay.selection.empty();
    std::size_t columns = static_cast<std::size_t>(vis.columns);
    std::vector<std::uint8_t> indices(columns);
    std::vector<CellLook> looks;
    LayeredTemplates templates;
    if (s >= kLayeredCellSize) {
        looks.resize(columns);
        templates.inner.resize(columns * static_cast<std::size_t>(s));
        templates.ring.resize(columns * static_cast<std::size_t>(s));
    }
    for (int v = 0; v < vis.rows; ++v) {
        if (s >= kLayeredCellSize) {
            composeLayeredRows(doc, vis, palette, frame, v, looks, templates);
        } else {
            composeFlatRows(doc, vis, palette, frame, v, indices);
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
    grid.drawClosingLines(frame, drawn.height);
    drawOverlayProblems(doc, geometry, overlay, frame, drawn);
    return drawn;
}

void drawOverlayProblems(const CKnitgridDoc& doc, const ViewGeometry& geometry,
                         const FrameOverlay& overlay, const FrameBuffer& frame, DrawnArea drawn) {
    if (overlay.problems != nullptr) {
        drawProblemMarks(frame, drawn, geometry.firstColumn(), geometry.firstRow(),
                         geometry.cellSize(), *overlay.problems,
                         problemMarkPixel(doc.app().colorTable()));
    }
    if (overlay.chosenProblem) {
        drawChosenProblem(frame, drawn, geometry.firstColumn(), geometry.firstRow(),
                          geometry.cellSize(), *overlay.chosenProblem, kSelectionPixel);
    }
}

}  // namespace knitgrid::view
