#include <algorithm>

#include "knitgrid/view/edit/selection.h"

namespace knitgrid::view {
namespace {

Pixel pixelOf(const CKnitgridDoc& doc, std::uint8_t value) {
    const ColorTable& table = doc.app().colorTable();
    return toPixel(value < table.size() ? table[value] : kBlankColor);
}

// Where a pixel of a cell shows the cell's value at the layered cell size:
// the rubber layer's diagonal cross, the combo layer's ring.
bool onCross(int px, int py, int s) {
    bool inner = px >= 2 && px <= s - 2 && py >= 2 && py <= s - 2;
    return inner && (px == py || px + py == s);
}
bool onRing(int px, int py, int s) {
    return px == 1 || px == s - 1 || py == 1 || py == s - 1;
}

enum class CellStyle { Whole, Cross, Ring };

CellStyle styleFor(const CKnitgridDoc& doc, int s) {
    if (s < kLayeredCellSize) return CellStyle::Whole;
    if (doc.m_activeLayer == kRubberLayer) return CellStyle::Cross;
    if (doc.m_activeLayer == kComboLayer) return CellStyle::Ring;
    return CellStyle::Whole;
}

// How the cells of one frame look.
struct BlockLook {
    CellStyle style;
    int cellSize;
    bool transparent;
    Pixel base;
    int width;  // the drawn area, cut to the frame
    int height;
};

// Draws one block cell with its top-left pixel at (x0, y0), clipped. Pixels
// that do not show the cell's mark show the base colour, or in transparent
// mode keep the composed picture beneath.
void drawCell(const FrameBuffer& frame, const BlockLook& look, int x0, int y0, std::uint8_t value,
              Pixel own) {
    int s = look.cellSize;
    bool mark = value != kBaseIndex;
    for (int y = std::max(y0, 0); y < std::min(y0 + s, look.height); ++y) {
        Pixel* row = frame.row(y);
        for (int x = std::max(x0, 0); x < std::min(x0 + s, look.width); ++x) {
            int px = x - x0;
            int py = y - y0;
            bool shows = look.style == CellStyle::Whole   ? mark || !look.transparent
                         : look.style == CellStyle::Cross ? mark && onCross(px, py, s)
                                                          : mark && onRing(px, py, s);
            if (shows) {
                row[x] = own;
            } else if (!look.transparent) {
                row[x] = look.base;
            }
        }
    }
}

}  // namespace

void Selection::draw(const FrameBuffer& frame, DrawnArea drawn) const {
    const Block& cells = block();
    std::size_t needed = static_cast<std::size_t>(std::max(cells.width, 0)) *
                         static_cast<std::size_t>(std::max(cells.height, 0));
    if (!active() || frame.pixels == nullptr || cells.cells.size() < needed) return;
    const CKnitgridDoc& doc = m_engine.document();
    const CellRect& area = rect();
    int s = m_engine.geometry().cellSize();
    BlockLook look{styleFor(doc, s),
                   s,
                   m_engine.transparentMode(),
                   pixelOf(doc, kBaseIndex),
                   std::min(drawn.width, frame.width),
                   std::min(drawn.height, frame.height)};
    // Only the cells that reach into the drawn area.
    int lastJ = std::min(cells.width, (look.width + s - 1) / s - area.left);
    int lastI = std::min(cells.height, (look.height + s - 1) / s - area.top);
    for (int i = std::max(0, -area.top); i < lastI; ++i) {
        for (int j = std::max(0, -area.left); j < lastJ; ++j) {
            std::uint8_t value = cells.at(i, j);
            drawCell(frame, look, (area.left + j) * s, (area.top + i) * s, value,
                     pixelOf(doc, value));
        }
    }
}

}  // namespace knitgrid::view
