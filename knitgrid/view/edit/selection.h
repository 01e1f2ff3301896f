#pragma once

#include <optional>

#include "knitgrid/view/edit/block.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/frame/frame_buffer.h"
#include "knitgrid/view/frame/view_geometry.h"
#include "knitgrid/view/frame/view_types.h"

namespace knitgrid::view {

// The floating block's operations and the view's internal clipboard. The
// selection rectangle (view cells), the block and its resized flag live in
// the engine, which commits the block when a press lands elsewhere; the
// rectangle being in view cells, scrolling leaves the block where it is on
// screen and it lands on whatever picture cells lie under it when committed.
class Selection {
  public:
    explicit Selection(ViewEngine& engine) : m_engine(engine) {}

    bool active() const { return !m_engine.selection().empty(); }
    const CellRect& rect() const { return m_engine.selection(); }
    const Block& block() const { return m_engine.floatingBlock(); }
    const Block& clipboard() const { return m_clipboard; }
    ViewCell pastePosition() const { return m_pastePosition; }

    // The select gesture: the press cell becomes the top-left corner; while
    // dragging the outline runs to dragCorner(); the release clamps the far
    // corner to the visible picture columns and rows, normalises the
    // rectangle and lifts its cells out of the active layer.
    void beginSelect(ViewCell pressCell);
    static Point dragCorner(Point pointer, const ViewGeometry& geometry, PictureSize picture);
    void finishSelect(Point release);

    // A resize drag step: the first step stores the unscaled source in the
    // clipboard; later steps scale that source to its size plus the drag's
    // offset from `pressCell`, never below 1 × 1. Returns whether the block
    // changed.
    bool resizeTo(ViewCell pointer, ViewCell pressCell);

    // Clipboard commands; each returns whether it did anything. Paste commits
    // a floating block, records a snapshot and floats a copy of the clipboard
    // where it was copied from.
    bool copy();
    bool cut();
    bool paste();
    bool flipLeftRight();
    bool flipUpDown();
    bool transpose();

    // Select All: the whole picture of the active layer (control columns
    // excepted) is lifted as one floating block where it lies, as a select
    // drag over all of it would. A block already floating is committed
    // first, with a snapshot. Returns whether a block now floats.
    bool selectAll();

    // Floats a new block (typed text) with its top-left at `at`. A block
    // already floating is committed first, with a snapshot, so that the cells
    // it was lifted from are not lost.
    void place(Block block, ViewCell at);

    // Multi-copy. Start: the floating block (or, without one, the clipboard)
    // becomes the copy that follows the pointer; a floating block is first
    // committed where it lies. A press puts the copy at the press cell (the
    // engine's press has committed the previous one); moves inside the drawn
    // area carry it along.
    // `pointer`, when the pointer is over the view, is where the copy shows
    // at once.
    void startMultiCopy(std::optional<Point> pointer = std::nullopt);
    void multiCopyPress(ViewCell pressCell);
    void multiCopyFollow(Point pointer);

    // Draws the block over the composed cells, clipped to the drawn area.
    void draw(const FrameBuffer& frame, DrawnArea drawn) const;

  private:
    CellRect& rectRef() { return m_engine.selection(); }
    // Makes `block` the floating block at `rect`. A new block starts
    // unresized: its first resize step stores its own cells as the source,
    // never those of a block resized (and cut) before it.
    void floatNewBlock(CellRect rect, Block block);
    Block& blockRef() { return m_engine.floatingBlock(); }
    void setBlock(Block block);
    bool turnBlock(Block (*turn)(const Block&));
    void commitFloating();

    ViewEngine& m_engine;
    Block m_clipboard;
    ViewCell m_pastePosition;
};

}  // namespace knitgrid::view
