/*
 * Paints the floating selection into the frame buffer pixel by pixel. The drawing pass picks one
 * style for the whole block from the cell size and the document's active layer, then visits just
 * the block cells that reach the drawn area. Each pixel there gets the cell's own colour or the
 * base colour, or, with transparency on, may stay as the earlier composition left it. Neither the
 * document nor the selection is changed.
 */
#include <algorithm>

#include "knitgrid/view/selection.h"

namespace knitgrid::view {
namespace {

Pixel pixelOf(const CKnitgridDoc& doc, std::uint8_t value) {
    const ColorTable& table = doc.app().colorTable();
    return toPixel(value < table.size() ? table[value] : kBlankColor);
}

// Where a pixel of a cell shows the cell's value at the layered cell size:
// the rubber layer's diagonal cross, the combo layer's ring.
bool onCross(int px, int py, int s) {
    // With a 10-pixel cell the arms cover 2 to 8 on both axes: (3, 3) lies on one diagonal and (3,
    // 7) on the other.
    bool inner = px >= 2 && px <= s - 2 && py >= 2 && py <= s - 2;
    return inner && (px == py || px + py == s);
}
bool onRing(int px, int py, int s) {
    return px == 1 || px == s - 1 || py == 1 || py == s - 1;
}

enum class CellStyle { Whole, Cross, Ring };

CellStyle styleFor(const CKnitgridDoc& doc, int s) {
    // Below the layered cell size the active layer makes no difference: cells are painted whole.
    if (s < kLayeredCellSize) return CellStyle::Whole;
    if (doc.m_activeLayer == kRubberLayer) return CellStyle::Cross;
    if (doc.m_activeLayer == kComboLayer) return CellStyle::Ring;
    return CellStyle::Whole;
}

// The pixels of one block cell already cut to the drawn area.
struct CellPixels {
    int x0, y0;  // the cell's top-left pixel (maybe outside)
    int xBegin, xEnd, yBegin, yEnd;
};

}  // namespace

void Selection::draw(const FrameBuffer& frame, DrawnArea drawn, const SelectionContext& ctx) const {
    if (!active() || frame.pixels == nullptr) return;
    int s = ctx.geometry.cellSize();
    CellStyle style = styleFor(ctx.doc, s);
    Pixel base = pixelOf(ctx.doc, kBaseIndex);
    int width = std::min(drawn.width, frame.width);
    int height = std::min(drawn.height, frame.height);
    // Only the cells that reach into the drawn area.
    int firstJ = std::max(0, -m_rect.left);
    // The rounded-up division counts a partly visible last column: 45 pixels at 10 per cell give 5
    // columns, so a block at left 3 shows its columns 0 and 1.
    int lastJ = std::min(m_block.width, (width + s - 1) / s - m_rect.left);
    int firstI = std::max(0, -m_rect.top);
    int lastI = std::min(m_block.height, (height + s - 1) / s - m_rect.top);
    for (int i = firstI; i < lastI; ++i) {
        for (int j = firstJ; j < lastJ; ++j) {
            std::uint8_t value = m_block.at(i, j);
            bool mark = value != kBaseIndex;
            Pixel own = pixelOf(ctx.doc, value);
            int x0 = (m_rect.left + j) * s;
            int y0 = (m_rect.top + i) * s;
            CellPixels c{x0,
                         y0,
                         std::max(x0, 0),
                         std::min(x0 + s, width),
                         std::max(y0, 0),
                         std::min(y0 + s, height)};
            for (int y = c.yBegin; y < c.yEnd; ++y) {
                Pixel* row = frame.row(y);
                for (int x = c.xBegin; x < c.xEnd; ++x) {
                    int px = x - c.x0;
                    int py = y - c.y0;
                    // A base-index cell never draws the cross or ring, so in those styles it is
                    // all base colour, or untouched when transparent.
                    bool shows = style == CellStyle::Whole   ? mark || !ctx.transparent
                                 : style == CellStyle::Cross ? mark && onCross(px, py, s)
                                                             : mark && onRing(px, py, s);
                    if (shows) {
                        row[x] = own;
                    } else if (!ctx.transparent) {
                        row[x] = base;
                    }
                }
            }
        }
    }
}

}  // namespace knitgrid::view
