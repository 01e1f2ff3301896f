#include "knitgrid/view/edit/selection.h"

#include <algorithm>
#include <utility>

#include "knitgrid/document/history_text_ids.h"

namespace knitgrid::view {
namespace {

CellRect rectAt(ViewCell topLeft, const Block& block) {
    return {topLeft.x, topLeft.y, topLeft.x + block.width, topLeft.y + block.height};
}

}  // namespace

void Selection::setBlock(Block block) {
    blockRef() = std::move(block);
    rectRef().right = rectRef().left + blockRef().width;
    rectRef().bottom = rectRef().top + blockRef().height;
}

void Selection::commitFloating() {
    if (active()) m_engine.commitFloatingBlock();
}

void Selection::beginSelect(ViewCell pressCell) {
    // A press in the control columns selects from the last picture column:
    // control cells are never lifted, since a commit could not put them back.
    int lastColumn = m_engine.document().m_width - m_engine.geometry().firstColumn();
    rectRef() = {std::min(pressCell.x, lastColumn), pressCell.y, 0, 0};
}

Point Selection::dragCorner(Point pointer, const ViewGeometry& geometry, PictureSize picture) {
    int s = geometry.cellSize();
    int column = std::min(pointer.x / s, picture.width - geometry.firstColumn());
    int x = std::min(column * s, std::min(strideOf(picture) * s, geometry.clientWidth()) - 1);
    int y = std::min(pointer.y / s * s, std::min(picture.height * s, geometry.clientHeight()) - 1);
    return {x, y};
}

void Selection::finishSelect(Point release) {
    const ViewGeometry& g = m_engine.geometry();
    int s = g.cellSize();
    PictureSize picture = m_engine.picture();
    DrawnArea drawn = m_engine.drawnArea();
    int column = std::clamp(release.x / s, 0, drawn.width / s);
    column = std::min(column, picture.width - g.firstColumn());
    int row = std::clamp(release.y / s, 0, drawn.height / s);

    const CellRect& start = rect();
    CellRect r{std::min(start.left, column), std::min(start.top, row), std::max(start.left, column),
               std::max(start.top, row)};
    // Only picture cells are lifted, whatever the scroll position.
    r.left = std::max(r.left, -g.firstColumn());
    r.top = std::max(r.top, -g.firstRow());
    r.right = std::min(r.right, picture.width - g.firstColumn());
    r.bottom = std::min(r.bottom, picture.height - g.firstRow());
    std::vector<std::uint8_t>* layer = m_engine.document().layer(m_engine.document().m_activeLayer);
    if (r.empty() || layer == nullptr || m_engine.activeLayer().cells == nullptr) {
        rectRef() = {};
        return;
    }
    PicturePlace at{g.firstColumn() + r.left, g.firstRow() + r.top};
    // Lifting clears the cells under the block: the step its commit records
    // holds them.
    m_engine.captureRows(at.row, at.row + r.height() - 1);
    m_engine.setBlockStepName(text::kStepBlock);
    floatNewBlock(r, liftFromLayer(m_engine.document(), *layer, at, r.width(), r.height()));
}

bool Selection::selectAll() {
    CKnitgridDoc& doc = m_engine.document();
    std::vector<std::uint8_t>* layer = doc.layer(doc.m_activeLayer);
    if (layer == nullptr || m_engine.activeLayer().cells == nullptr) return false;
    if (active()) {
        m_engine.commitFloatingBlock();
        rectRef() = {};
        m_engine.recordUndo();
    }
    const ViewGeometry& g = m_engine.geometry();
    CellRect whole{-g.firstColumn(), -g.firstRow(), doc.m_width - g.firstColumn(),
                   doc.m_height - g.firstRow()};
    m_engine.setChosenTool(Tool::Select);
    // Lifting clears the whole layer: the step its commit records holds it.
    m_engine.captureAllRows();
    m_engine.setBlockStepName(text::kStepBlock);
    floatNewBlock(whole, liftFromLayer(doc, *layer, {0, 0}, doc.m_width, doc.m_height));
    m_engine.markChanged();
    return true;
}

void Selection::floatNewBlock(CellRect rect, Block block) {
    rectRef() = rect;
    blockRef() = std::move(block);
    m_engine.setBlockResized(false);
    m_engine.requestRepaint();
}

bool Selection::resizeTo(ViewCell pointer, ViewCell pressCell) {
    const CellRect& r = rect();
    if (!active() || pointer.x <= r.left || pointer.y <= r.top) return false;
    if (!m_engine.blockResized()) {
        // The first step keeps the unscaled source; every later step and every
        // later drag scales from it.
        m_clipboard = block();
        m_engine.setBlockResized(true);
        return false;
    }
    int width = std::max(1, m_clipboard.width + pointer.x - pressCell.x);
    int height = std::max(1, m_clipboard.height + pointer.y - pressCell.y);
    setBlock(scaledNearest(m_clipboard, width, height));
    m_engine.requestRepaint();
    return true;
}

bool Selection::copy() {
    if (!active()) return false;
    m_clipboard = block();
    m_pastePosition = {rect().left, rect().top};
    return true;
}

bool Selection::cut() {
    if (!copy()) return false;
    rectRef() = {};
    // The lifted cells are gone from the picture: that is the cut's step.
    m_engine.recordUndo(m_engine.blockStepName());
    m_engine.requestRepaint();
    return true;
}

bool Selection::paste() {
    if (m_clipboard.empty()) return false;
    commitFloating();
    m_engine.recordUndo(m_engine.blockStepName());
    m_engine.setBlockStepName(text::kStepPaste);
    rectRef() = rectAt(m_pastePosition, m_clipboard);
    blockRef() = m_clipboard;
    m_engine.markChanged();
    m_engine.requestRepaint();
    return true;
}

// A resized block keeps its unscaled source for the next resize (in the
// clipboard): a flip or transpose turns the source too, else the next resize
// would scale the shrunken copy.
bool Selection::turnBlock(Block (*turn)(const Block&)) {
    if (!active()) return false;
    if (m_engine.blockResized()) {
        m_clipboard = turn(m_clipboard);
        setBlock(turn(block()));
    } else {
        m_clipboard = turn(block());
        setBlock(m_clipboard);
    }
    m_engine.requestRepaint();
    return true;
}

bool Selection::flipLeftRight() {
    return turnBlock(&flippedLeftRight);
}

bool Selection::flipUpDown() {
    return turnBlock(&flippedUpDown);
}

bool Selection::transpose() {
    return turnBlock(&transposed);
}

void Selection::place(Block newBlock, ViewCell at) {
    if (active()) {
        m_engine.commitFloatingBlock();
        m_engine.recordUndo(m_engine.blockStepName());
    }
    CellRect rect = newBlock.empty() ? CellRect{} : rectAt(at, newBlock);
    floatNewBlock(rect, std::move(newBlock));
}

void Selection::startMultiCopy(std::optional<Point> pointer) {
    if (active()) {
        m_clipboard = block();
        m_engine.commitFloatingBlock();
        m_engine.recordUndo(m_engine.blockStepName());
    }
    m_engine.setBlockStepName(text::kStepMultiCopy);
    blockRef() = m_clipboard;
    rectRef() = {};
    // The copy follows the pointer from the start, so that the first click
    // already stamps it where it is seen.
    if (pointer) multiCopyFollow(*pointer);
    m_engine.requestRepaint();
}

void Selection::multiCopyPress(ViewCell pressCell) {
    if (block().empty()) return;
    rectRef() = rectAt(pressCell, block());
    m_engine.requestRepaint();
}

void Selection::multiCopyFollow(Point pointer) {
    if (block().empty() || !m_engine.drawnArea().contains(pointer)) return;
    rectRef() = rectAt(m_engine.geometry().viewCellAt(pointer), block());
    m_engine.requestRepaint();
}

}  // namespace knitgrid::view
