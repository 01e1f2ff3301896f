/*
 * Lifts a rectangle of cells from the active layer into a floating block that can be moved,
 * resized, turned and stamped back. m_rect gives the block's place in view cells and m_block its
 * content, and their sizes have to agree. A drag runs from beginSelect, which stores the anchor,
 * to finishSelect, which lifts the cells. The clipboard serves copy and paste and is also the
 * source that resizing scales from, so resizing and flipping replace what was copied.
 */
#include "knitgrid/view/selection.h"

#include <algorithm>
#include <utility>

namespace knitgrid::view {
namespace {

// The bottom-right zone where a press resizes instead of moving: 2 × 2 cells.
constexpr int kResizeZoneCells = 2;

PictureSize pictureOf(const CKnitgridDoc& doc) {
    return {doc.m_width, doc.m_height};
}

// Right and bottom are exclusive: a block of one cell at (3, 4) gives the rectangle 3, 4, 5 in its
// first three edges and 5 as its last only if it is two wide; at one wide the edges are 3, 4, 4,
// 5.
CellRect rectAt(ViewCell topLeft, const Block& block) {
    return {topLeft.x, topLeft.y, topLeft.x + block.width, topLeft.y + block.height};
}

}  // namespace

bool Selection::contains(Point p, int cellSize) const {
    if (!active()) return false;
    return p.x >= m_rect.left * cellSize && p.x < m_rect.right * cellSize &&
           p.y >= m_rect.top * cellSize && p.y < m_rect.bottom * cellSize;
}

// Both directions must match, so the zone is a corner and not a strip. With 10-pixel cells and a
// right edge of 5, x from 31 to 49 qualifies.
bool Selection::inResizeZone(Point p, int cellSize) const {
    int zone = kResizeZoneCells * cellSize;
    return contains(p, cellSize) && p.x + zone > m_rect.right * cellSize &&
           p.y + zone > m_rect.bottom * cellSize;
}

PicturePlace Selection::pictureCellOf(ViewCell cell, const SelectionContext& ctx) const {
    return {ctx.geometry.firstColumn() + cell.x, ctx.geometry.firstRow() + cell.y};
}

void Selection::setBlock(Block block) {
    // The size is read from m_block after the move, as the parameter no longer holds the cells.
    // The top-left corner stays where it is.
    m_block = std::move(block);
    m_rect.right = m_rect.left + m_block.width;
    m_rect.bottom = m_rect.top + m_block.height;
}

void Selection::beginSelect(ViewCell pressCell, const SelectionContext& ctx) {
    // A press in the control columns selects from the last picture column:
    // control cells are never lifted, since a commit could not put them back.
    int lastColumn = ctx.doc.m_width - ctx.geometry.firstColumn();
    // Only left and top count as the anchor here; right and bottom stay 0 until finishSelect.
    m_rect = {std::min(pressCell.x, lastColumn), pressCell.y, 0, 0};
}

Point Selection::dragCorner(Point pointer, const ViewGeometry& geometry, PictureSize picture) {
    // Integer division snaps the pointer to its cell's top-left corner: with 10-pixel cells, 37
    // becomes 30. The result is then capped at the last pixel of the client area.
    int s = geometry.cellSize();
    int column = std::min(pointer.x / s, picture.width - geometry.firstColumn());
    int x = std::min(column * s, std::min(strideOf(picture) * s, geometry.clientWidth()) - 1);
    int y = std::min(pointer.y / s * s, std::min(picture.height * s, geometry.clientHeight()) - 1);
    return {x, y};
}

void Selection::finishSelect(Point release, const SelectionContext& ctx) {
    const ViewGeometry& g = ctx.geometry;
    int s = g.cellSize();
    PictureSize picture = pictureOf(ctx.doc);
    DrawnArea drawn = g.drawnArea(picture);
    // The upper limit is one past the last whole cell, because the end of the rectangle is
    // exclusive.
    int column = std::clamp(release.x / s, 0, drawn.width / s);
    column = std::min(column, picture.width - g.firstColumn());
    int row = std::clamp(release.y / s, 0, drawn.height / s);

    // Orders the corners for any drag direction. Pressing in column 2 and releasing in 5 takes
    // columns 2 to 4; releasing in the column or row of the press leaves the rectangle empty, and
    // it is dropped below.
    CellRect r{std::min(m_rect.left, column), std::min(m_rect.top, row),
               std::max(m_rect.left, column), std::max(m_rect.top, row)};
    // Only picture cells are lifted, whatever the scroll position.
    r.left = std::max(r.left, -g.firstColumn());
    r.top = std::max(r.top, -g.firstRow());
    r.right = std::min(r.right, picture.width - g.firstColumn());
    r.bottom = std::min(r.bottom, picture.height - g.firstRow());
    std::vector<std::uint8_t>* layer = ctx.doc.layer(ctx.doc.m_activeLayer);
    if (r.empty() || layer == nullptr || layer->size() < ctx.doc.layerSize()) {
        m_rect = {};
        return;
    }
    m_rect = r;
    m_block =
        liftFromLayer(ctx.doc, *layer, pictureCellOf({r.left, r.top}, ctx), r.width(), r.height());
}

// No limit is applied, so the rectangle may leave the picture.
void Selection::moveBy(int columns, int rows) {
    m_rect.left += columns;
    m_rect.right += columns;
    m_rect.top += rows;
    m_rect.bottom += rows;
}

bool Selection::resizeTo(ViewCell pointer, ViewCell pressCell) {
    if (!active() || pointer.x <= m_rect.left || pointer.y <= m_rect.top) return false;
    if (!m_resized) {
        // The first step keeps the unscaled source; every later step and every
        // later drag scales from it.
        m_clipboard = m_block;
        m_resized = true;
        return false;
    }
    // Measured from the press cell and not from the last step, so steps do not add up: a source 4
    // wide, pressed at column 6 and dragged to 9, becomes 7 wide. The lower bound keeps at least
    // one cell.
    int width = std::max(1, m_clipboard.width + pointer.x - pressCell.x);
    int height = std::max(1, m_clipboard.height + pointer.y - pressCell.y);
    setBlock(scaledNearest(m_clipboard, width, height));
    return true;
}

// Changes only the layer; the block stays as it is and can be stamped again.
void Selection::commit(const SelectionContext& ctx) const {
    if (!active()) return;
    std::vector<std::uint8_t>* layer = ctx.doc.layer(ctx.doc.m_activeLayer);
    if (layer == nullptr) return;
    commitToLayer(ctx.doc, *layer, m_block, pictureCellOf({m_rect.left, m_rect.top}, ctx),
                  ctx.transparent);
}

bool Selection::copy() {
    if (!active()) return false;
    m_clipboard = m_block;
    m_pastePosition = {m_rect.left, m_rect.top};
    return true;
}

bool Selection::cut() {
    if (!copy()) return false;
    // No commit comes before this, so the cells are not stamped back; copy has put them in the
    // clipboard.
    clearRect();
    return true;
}

bool Selection::paste(const SelectionContext& ctx) {
    if (m_clipboard.empty()) return false;
    // Stamps a block that is still floating before the lines below overwrite it.
    commit(ctx);
    m_rect = rectAt(m_pastePosition, m_clipboard);
    m_block = m_clipboard;
    return true;
}

bool Selection::flipLeftRight() {
    if (!active()) return false;
    // The clipboard takes the result too, so a later paste gives the flipped cells. A flip keeps
    // the size, so m_rect needs no change.
    m_clipboard = flippedLeftRight(m_block);
    m_block = m_clipboard;
    return true;
}

bool Selection::flipUpDown() {
    if (!active()) return false;
    m_clipboard = flippedUpDown(m_block);
    m_block = m_clipboard;
    return true;
}

bool Selection::transpose() {
    if (!active()) return false;
    m_clipboard = transposed(m_block);
    // Transposing swaps width and height, so the rectangle must be resized along with the block.
    setBlock(m_clipboard);
    return true;
}

bool Selection::place(Block block, ViewCell at, const SelectionContext& ctx) {
    // Read before m_rect is replaced, so the result tells about the previous selection.
    bool committed = active();
    commit(ctx);
    // Takes the size from block, so it has to come before the move.
    m_rect = rectAt(at, block);
    m_block = std::move(block);
    if (m_block.empty()) m_rect = {};
    return committed;
}

void Selection::startMultiCopy(const SelectionContext& ctx) {
    if (active()) {
        // A floating block becomes the one to repeat; without one, the earlier clipboard content
        // is used.
        m_clipboard = m_block;
        commit(ctx);
    }
    m_block = m_clipboard;
    clearRect();
}

void Selection::multiCopyPress(ViewCell pressCell) {
    if (m_block.empty()) return;
    m_rect = rectAt(pressCell, m_block);
}

bool Selection::multiCopyFollow(Point pointer, const SelectionContext& ctx) {
    if (m_block.empty()) return false;
    // Outside the drawn area the rectangle stays at its last place.
    if (!ctx.geometry.drawnArea(pictureOf(ctx.doc)).contains(pointer)) return false;
    m_rect = rectAt(ctx.geometry.viewCellAt(pointer), m_block);
    return true;
}

}  // namespace knitgrid::view
