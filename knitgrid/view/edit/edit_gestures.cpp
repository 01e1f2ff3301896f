/*
 * Translates presses, drags and releases into work on the selection, the document and the engine's
 * preview. Pixel points are first turned into view or picture cells by the engine's geometry.
 * Drags generally measure from the engine's drag start, which the select and move gestures set
 * themselves. Gestures that write directly into layers here capture the affected rows before
 * changing them, while row insertion and deletion record their own history step.
 */
#include "knitgrid/view/edit/edit_gestures.h"

#include <algorithm>

#include "knitgrid/view/edit/row_edit.h"

namespace knitgrid::view {
namespace {

ViewCell cellOf(const ViewEngine& engine, Point p) {
    return engine.geometry().viewCellAt(p);
}

// Bundles the scroll offset, picture size and drawing colour as they are at this moment, so it is
// built anew for each drag step.
RasterTarget targetOf(const ViewEngine& engine) {
    const ViewGeometry& g = engine.geometry();
    return {g.firstColumn(), g.firstRow(), engine.picture(), engine.currentColour(), kBaseIndex};
}

}  // namespace

void SelectGesture::press(ViewEngine& engine, Point p) {
    ViewCell cell = cellOf(engine, p);
    m_selection.beginSelect(cell);
    int s = engine.geometry().cellSize();
    // The drag start is snapped to the corner of the press cell, so the outline begins on a cell
    // edge.
    engine.setDragStart({cell.x * s, cell.y * s});
    engine.setButtonHeld(true);
    m_outline.reset();
}

void SelectGesture::drag(ViewEngine& engine, Point p) {
    m_outline =
        Outline{engine.dragStart(), Selection::dragCorner(p, engine.geometry(), engine.picture())};
    engine.requestRepaint();
}

void SelectGesture::release(ViewEngine& engine, Point p) {
    m_outline.reset();
    // The selection turns the dragged area into a floating block, or resets its rectangle when
    // there is nothing to lift.
    m_selection.finishSelect(p);
    // The outline goes with the release, also when nothing was lifted.
    engine.requestRepaint();
}

void MoveGesture::drag(ViewEngine& engine, Point p) {
    ViewCell to = cellOf(engine, p);
    ViewCell from = cellOf(engine, engine.dragStart());
    engine.moveFloatingBlock(to.x - from.x, to.y - from.y);
    // The next step measures from here, so the shifts add up to the whole drag. Pointer cells 3,
    // 4, 4, 6 give shifts of 1, 0 and 2; keeping the first press point would count earlier shifts
    // again.
    engine.setDragStart(p);
    engine.requestRepaint();
}

// The first step that reaches past the block's top-left cell only stores the unscaled source;
// later ones scale it. A source 4 cells wide, pressed at column 10 and dragged to column 12,
// becomes 6 wide.
void ResizeGesture::drag(ViewEngine& engine, Point p) {
    // The press cell stays the reference for the whole drag.
    m_selection.resizeTo(cellOf(engine, p), cellOf(engine, engine.dragStart()));
}

void MultiCopyGesture::press(ViewEngine& engine, Point p) {
    m_selection.multiCopyPress(cellOf(engine, p));
    engine.setButtonHeld(true);
    // Every click leaves a copy: one that was not showing yet (the pointer
    // came from outside the view) is stamped at once, with its snapshot; it
    // keeps floating and following.
    if (!engine.pressCommitted() && m_selection.active()) {
        engine.commitFloatingBlock();
        engine.recordUndo();
    }
}

void MultiCopyGesture::drag(ViewEngine&, Point p) {
    m_selection.multiCopyFollow(p);
}

void MoldGesture::drag(ViewEngine& engine, Point p) {
    CellList& pending = engine.previewLists().pending();
    // The rectangle is rebuilt from the press cell on every move, so cells of a larger earlier
    // rectangle must not linger in the list.
    pending.clear();
    appendMold(pending, targetOf(engine), cellOf(engine, engine.dragStart()), cellOf(engine, p),
               m_mode, engine.transparentMode());
    engine.showPreview();
}

void MoldFillGesture::press(ViewEngine& engine, Point p) {
    CKnitgridDoc& doc = engine.document();
    std::vector<std::uint8_t>* layer = doc.layer(doc.m_activeLayer);
    // Without an active layer, or with a press outside the drawn area, there is no cell to start
    // the flood from.
    if (layer == nullptr || !engine.drawnArea().contains(p)) return;
    ViewCell seed = engine.geometry().pictureCellAt(p);
    std::optional<std::uint8_t> colour = engine.layerValue(engine.currentColour());
    if (!colour) return;
    MoldFillPaint paint{m_mode, *colour, engine.transparentMode()};
    // All rows are captured, and before the fill, because how far the flood will spread is not
    // known yet.
    engine.captureAllRows();
    if (moldFill(doc, *layer, seed.x, seed.y, paint)) engine.requestRepaint();
}

// Entries saved by an earlier drag would otherwise be written back by the first preview of this
// one.
void ControlAreaGesture::press(ViewEngine&, Point) {
    m_pending.clear();
    m_saved.clear();
    m_guides.reset();
}

void ControlAreaGesture::drag(ViewEngine& engine, Point p) {
    const ViewGeometry& g = engine.geometry();
    m_pending.clear();
    appendControlRows(m_pending, m_flags, cellOf(engine, engine.dragStart()).y, cellOf(engine, p).y,
                      g.firstRow(), engine.picture());
    // The list is empty while the pointer is on the press row. The preview below still runs then,
    // to take back what an earlier step showed.
    if (!m_pending.empty()) {
        auto [low, high] = std::minmax_element(
            m_pending.begin(), m_pending.end(),
            [](const CellEntry& a, const CellEntry& b) { return a.row < b.row; });
        // Rows are captured before the preview overwrites them, and just the span from lowest to
        // highest listed row.
        engine.captureRows(low->row, high->row);
    }
    applyControlPreview(engine.document(), m_pending, m_saved);
    m_guides = controlGuideLines(engine.dragStart(), p, g, engine.picture());
    engine.requestRepaint();
}

void ControlAreaGesture::release(ViewEngine& engine, Point) {
    // The last preview stays; the engine records the snapshot.
    m_saved.clear();
    m_guides.reset();
    engine.requestRepaint();
}

void RowGesture::press(ViewEngine& engine, Point p) {
    ViewCell cell = engine.geometry().pictureCellAt(p);
    // A refused press changes nothing, so no repaint is needed.
    if (insertRow(engine.document(), cell.x, cell.y)) engine.requestRepaint();
}

void RowGesture::rightPress(ViewEngine& engine, Point p) {
    ViewCell cell = engine.geometry().pictureCellAt(p);
    if (deleteRow(engine.document(), cell.x, cell.y)) engine.requestRepaint();
}

}  // namespace knitgrid::view
