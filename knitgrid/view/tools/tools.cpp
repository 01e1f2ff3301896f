/*
 * Maps a tool to the id of its pointer image; the cell size matters just for the eraser.
 */
#include "knitgrid/view/tools/tools.h"

namespace knitgrid::view {
namespace {

// The eraser's pointer shows its 4 × 4-cell footprint at the current zoom.
int eraserCursor(int cellSize) {
    switch (cellSize) {
        case 4:
            return cursor::kEraser4;
        case 6:
            return cursor::kEraser6;
        case 8:
            return cursor::kEraser8;
        case 10:
            return cursor::kEraser10;
        // Cell sizes other than 4, 6, 8 and 10 have no case of their own and share this pointer.
        default:
            return cursor::kEraser1;
    }
}

}  // namespace

std::optional<int> cursorOf(Tool tool, int cellSize) {
    switch (tool) {
        case Tool::None:
            return std::nullopt;
        case Tool::Pen:
            return cursor::kPen;
        case Tool::PickColor:
            return cursor::kPickColor;
        case Tool::Eraser:
            return eraserCursor(cellSize);
        case Tool::Fill:
        case Tool::MoldFill:
            return cursor::kFill;
        case Tool::MoveSelection:
            return cursor::kMoveSelection;
        case Tool::ResizeSelection:
            return cursor::kResizeSelection;
        case Tool::AddDeleteLine:
            return cursor::kAddDeleteLine;
        // Tools without a case above land here, so a newly added tool gets the shape pointer until
        // it is given its own case.
        default:
            return cursor::kShape;
    }
}

}  // namespace knitgrid::view
