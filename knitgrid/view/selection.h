#pragma once

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/block.h"
#include "knitgrid/view/frame_buffer.h"
#include "knitgrid/view/view_geometry.h"
#include "knitgrid/view/view_types.h"

namespace knitgrid::view {

// What the selection reads of the view at each call: the document (its
// active layer is the one blocks are lifted from and committed into), where
// the picture lies on screen, and whether base-index cells are see-through.
struct SelectionContext {
    CKnitgridDoc& doc;
    const ViewGeometry& geometry;
    bool transparent = false;
};

// The floating block, its place in the window and the view's internal
// clipboard. The selection rectangle is held in view cells, so scrolling
// leaves the block where it is on screen; it lands on whatever picture cells
// lie under it when it is committed.
//
// Nothing here records undo snapshots: the operations that the history must
// follow return whether they changed the layers, and the caller records.
class Selection {
  public:
    const CellRect& rect() const { return m_rect; }
    bool active() const { return !m_rect.empty(); }
    const Block& block() const { return m_block; }
    const Block& clipboard() const { return m_clipboard; }
    ViewCell pastePosition() const { return m_pastePosition; }
    bool resized() const { return m_resized; }
    void clearResized() { m_resized = false; }

    // Whether a pixel lies on the block, and in its bottom-right zone of 2 × 2
    // cells where a press starts a resize.
    bool contains(Point p, int cellSize) const;
    bool inResizeZone(Point p, int cellSize) const;

    // The select gesture: the press cell becomes the top-left corner; while
    // dragging the outline runs to dragCorner(); the release clamps the far
    // corner to the visible picture columns and rows, normalises the
    // rectangle and lifts its cells out of the active layer.
    void beginSelect(ViewCell pressCell, const SelectionContext& ctx);
    static Point dragCorner(Point pointer, const ViewGeometry& geometry, PictureSize picture);
    void finishSelect(Point release, const SelectionContext& ctx);

    // Moves the block by a cell offset, without limit.
    void moveBy(int columns, int rows);

    // A resize drag step: the first step stores the unscaled source in the
    // clipboard; later steps scale that source to its size plus the drag's
    // offset from `pressCell`, never below 1 × 1. Returns whether the block
    // changed.
    bool resizeTo(ViewCell pointer, ViewCell pressCell);

    // Writes the block into the active layer where it lies; the rectangle
    // stays. Cells outside the picture are dropped.
    void commit(const SelectionContext& ctx) const;
    // Drops the rectangle: the block no longer floats.
    void clearRect() { m_rect = {}; }

    // Clipboard commands; each returns whether it did anything.
    bool copy();
    bool cut();
    // Commits a floating block, then floats a copy of the clipboard at the
    // position it was copied from. On true the caller records a snapshot.
    bool paste(const SelectionContext& ctx);
    bool flipLeftRight();
    bool flipUpDown();
    bool transpose();

    // Floats a new block with its top-left at `at`; a block already floating
    // is committed first (returns true then, and the caller records).
    bool place(Block block, ViewCell at, const SelectionContext& ctx);

    // Multi-copy. Start: the floating block (or, without one, the clipboard)
    // becomes the copy that follows the pointer; a floating block is first
    // committed where it lies. A press stamps nothing by itself (the press
    // commits the previous copy) and puts the copy at the press cell; moves
    // inside the drawn area carry it along; end() drops the following copy.
    void startMultiCopy(const SelectionContext& ctx);
    void multiCopyPress(ViewCell pressCell);
    bool multiCopyFollow(Point pointer, const SelectionContext& ctx);
    void endMultiCopy() { clearRect(); }

    // Draws the block over the composed cells, clipped to the drawn area.
    void draw(const FrameBuffer& frame, DrawnArea drawn, const SelectionContext& ctx) const;

  private:
    void setBlock(Block block);
    PicturePlace pictureCellOf(ViewCell cell, const SelectionContext& ctx) const;

    CellRect m_rect;
    Block m_block;
    Block m_clipboard;
    ViewCell m_pastePosition;
    bool m_resized = false;
};

}  // namespace knitgrid::view
