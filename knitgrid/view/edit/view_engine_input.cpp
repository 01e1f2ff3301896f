// Button presses, pointer moves and releases: the two-level tool state and
// the dispatch to the tools.
#include <cstdlib>

#include "knitgrid/view/edit/view_engine.h"

namespace knitgrid::view {

void ViewEngine::leftPress(Point p, Modifiers) {
    // Has to run before m_activeTool is overwritten below, because it looks at the tool the
    // previous gesture left active.
    finishWaitingSLine(p);
    capturePointer(true);
    m_rightGesture = false;
    m_activeTool = decideActiveTool(p);
    setPointerShapeFor(m_activeTool);
    m_currentColour = paintValue(m_colorBar.currentFeeder);
    // May still be true from a multi-copy block or an S-line that follows the pointer between
    // clicks; the tool's own press sets it again if it drags.
    m_buttonHeld = false;
    m_dragStart = m_secondPoint = p;
    // Leaving the drawn area breaks the stroke it happened in, not the next.
    m_leftArea = false;
    if (m_activeTool != Tool::None && m_activeTool != Tool::ResizeSelection) markChanged();
    // Every step keeps the state it started from, so the first press needs
    // no picture of its own; the flag only says a tool has been used.
    AppState& app = m_doc.app();
    if (!app.firstClick() && m_activeTool != Tool::None) app.setFirstClick(true);
    // Comes before drawOnColourLayer, which can make another layer active: the block is written
    // into whatever layer is active at that moment.
    commitOnPress();
    switch (m_activeTool) {
        case Tool::Pen:
        case Tool::Fill:
        case Tool::Line:
        case Tool::Rectangle:
        case Tool::Ellipse:
        case Tool::SLineFirst:
        case Tool::SLineSecond:
            drawOnColourLayer();
            break;
        default:
            break;
    }
    pressByTool(p);
}

// An S-line waiting for its second click keeps its curve as drawn when the
// next press is not that click (outside the drawn area, or the right
// button): left waiting, its preview would be taken back by the next shape.
void ViewEngine::finishWaitingSLine(std::optional<Point> leftAt) {
    // With no position given, a waiting curve is finished wherever the press was. With one,
    // decideActiveTool is only asked, without changing state, whether this press is the second
    // click.
    if (m_activeTool != Tool::SLineSecond) return;
    if (leftAt && decideActiveTool(*leftAt) == Tool::SLineSecond) return;
    endGesture();
}

// Moving or resizing needs the block still floating, so those two presses leave it alone. Any
// other press writes it into the layer as an undo step of its own, ahead of whatever the new tool
// draws.
void ViewEngine::commitOnPress() {
    m_pressCommitted = false;
    if (m_activeTool == Tool::MoveSelection || m_activeTool == Tool::ResizeSelection) return;
    if (m_selection.empty()) return;
    m_pressCommitted = true;
    commitFloatingBlock();
    m_selection = {};
    requestRepaint();
    // Named explicitly, since m_activeTool already belongs to the new press and would give the
    // step that tool's name.
    recordUndo(m_blockStepName);
    m_blockResized = false;
}

// Cases that return are handled completely by the engine; those that break go on to the tool's
// registered gestures, if there are any.
void ViewEngine::pressByTool(Point p) {
    ToolGestures* gestures = gesturesOf(m_activeTool);
    switch (m_activeTool) {
        case Tool::Pen:
            penPress(p);
            return;
        case Tool::Eraser:
            eraserPress(p);
            return;
        case Tool::Fill:
            fillAt(p);
            return;
        case Tool::PickColor:
            pickColour(p);
            return;
        case Tool::Line:
        case Tool::Rectangle:
        case Tool::Ellipse:
        case Tool::SLineFirst:
            // Nothing is drawn at the press. Holding the button makes pointerMove call
            // previewShape, so the first preview comes with the first move.
            m_buttonHeld = true;
            return;
        case Tool::ControlArea:
            // Set before the handler's press below, so that the handler finds it in
            // currentColour().
            m_currentColour = kRubberIndex;  // control on
            m_buttonHeld = true;
            break;
        case Tool::Mold:
        case Tool::MoveSelection:
        case Tool::ResizeSelection:
            m_buttonHeld = true;
            break;
        // The second click leaves m_buttonHeld false, so moves before the release no longer redraw
        // the curve: it stays as last previewed until releaseByTool keeps it.
        case Tool::SLineSecond:
        case Tool::None:
            return;
        default:
            break;
    }
    if (gestures != nullptr) gestures->press(*this, p);
}

void ViewEngine::pointerMove(Point p, Modifiers modifiers) {
    // Stored before the Shift constraint, so this is the real pointer position, while the status
    // bar and the drag get the constrained one.
    m_lastPointer = p;
    if (!m_buttonHeld) {
        std::optional<int> shape = pointerShapeAt(p);
        if (shape && m_events.pointerShape) m_events.pointerShape(*shape);
    }
    if (modifiers.shift) p = constrainShift(p);
    refreshStatus(p);
    if (m_buttonHeld) dragByTool(p);
}

void ViewEngine::dragByTool(Point p) {
    switch (m_activeTool) {
        case Tool::Pen:
            penSegment(p);
            return;
        case Tool::Eraser:
            eraserSegment(p);
            return;
        case Tool::Line:
        case Tool::SLineFirst:
        case Tool::Rectangle:
        case Tool::Ellipse:
        // Reached with no button down: the release of the first click leaves m_buttonHeld true, so
        // the curve follows the pointer until the second click.
        case Tool::SLineSecond:
            previewShape(p);
            return;
        default:
            break;
    }
    if (ToolGestures* gestures = gesturesOf(m_activeTool)) gestures->drag(*this, p);
}

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

// A square bounding box: the shorter side of the drag on both axes.
Point squareFrom(Point start, int dx, int dy) {
    // A drag of dx = -30, dy = 12 gives d = 12 and the corner (start.x - 12, start.y + 12). If
    // either axis has not moved, the result is the start point.
    int d = std::min(std::abs(dx), std::abs(dy));
    return {start.x + d * sign(dx), start.y + d * sign(dy)};
}

}  // namespace

Point ViewEngine::constrainShift(Point p) {
    int dx = p.x - m_dragStart.x;
    int dy = p.y - m_dragStart.y;
    switch (m_activeTool) {
        case Tool::Pen:
            // The first move with Shift picks the axis and later moves keep to it until
            // releaseByTool clears it. dx = 3, dy = -5 locks to vertical; equal distances lock to
            // horizontal.
            if (m_shiftAxis == 0) m_shiftAxis = std::abs(dx) < std::abs(dy) ? 1 : 2;
            return m_shiftAxis == 1 ? Point{m_dragStart.x, p.y} : Point{p.x, m_dragStart.y};
        case Tool::Line: {
            int s = m_geometry.cellSize();
            // Both ends are snapped to the top-left pixel of their cell, so the differences divide
            // exactly by s. With s = 8, a start at x = 21 becomes 16, and m_dragStart stays
            // snapped.
            m_dragStart = {m_dragStart.x / s * s, m_dragStart.y / s * s};
            p = {p.x / s * s, p.y / s * s};
            int cx = (p.x - m_dragStart.x) / s;
            int cy = (p.y - m_dragStart.y) / s;
            // Steep drags become vertical, flat ones horizontal, the rest diagonal. In cells, (2,
            // 3) is vertical as 8 < 9; (5, 3) is horizontal as 9 < 10; (4, 3) passes neither test
            // and becomes the diagonal (3, 3).
            if (4 * std::abs(cx) < 3 * std::abs(cy)) return {m_dragStart.x, p.y};
            if (3 * std::abs(cy) < 2 * std::abs(cx)) return {p.x, m_dragStart.y};
            return squareFrom(m_dragStart, cx * s, cy * s);
        }
        case Tool::Rectangle:
        case Tool::Ellipse:
        case Tool::Mold:
            return squareFrom(m_dragStart, dx, dy);
        default:
            return p;
    }
}

void ViewEngine::leftRelease(Point p, Modifiers) {
    releaseByTool(p);
    // Tests the tool as releaseByTool left it: after the first S-line click it is SLineSecond and
    // the gesture stays open; after the second it is None and the gesture ends.
    if (m_activeTool != Tool::MultiCopy && m_activeTool != Tool::SLineSecond) {
        m_buttonHeld = false;
        m_activeTool = Tool::None;
    }
    if (m_geometry.cellSize() >= kLayeredCellSize && m_chosenTool != Tool::SLineSecond) {
        requestRepaint();
    }
    // The pointer stays captured between the two clicks of an S-line.
    if (m_activeTool != Tool::SLineSecond) capturePointer(false);
}

void ViewEngine::releaseByTool(Point p) {
    ToolGestures* gestures = gesturesOf(m_activeTool);
    switch (m_activeTool) {
        case Tool::Pen:
            if (m_shiftAxis != 0) m_dragStart = p;
            m_shiftAxis = 0;
            // Keeping the list makes the preview permanent before the step is recorded; otherwise
            // the next shape would take it back.
            m_lists.keep();
            recordUndo();
            return;
        case Tool::Line:
        case Tool::Rectangle:
        case Tool::Ellipse:
            m_lists.keep();
            recordUndo();
            return;
        case Tool::Mold:
        case Tool::ControlArea:
            if (gestures != nullptr) gestures->release(*this, p);
            m_lists.keep();
            recordUndo();
            return;
        case Tool::PickColor:
            m_chosenTool = Tool::Pen;
            return;
        case Tool::Eraser:
        case Tool::Fill:
            recordUndo();
            return;
        case Tool::AddDeleteLine:
        case Tool::MoldFill:
            if (gestures != nullptr) gestures->release(*this, p);
            recordUndo();
            return;
        case Tool::MultiCopy:
            if (gestures != nullptr) gestures->release(*this, p);
            // Stays true with the button up, so pointerMove goes on dragging the block and the
            // next press can stamp another copy.
            m_buttonHeld = true;
            return;
        case Tool::SLineFirst:
            m_chosenTool = m_activeTool = Tool::SLineSecond;
            m_secondPoint = p;
            m_buttonHeld = true;
            return;
        case Tool::SLineSecond:
            m_chosenTool = Tool::SLineFirst;
            m_activeTool = Tool::None;
            m_lists.keep();
            recordUndo();
            return;
        case Tool::None:
            return;
        default:
            // No undo step is recorded here for a selection gesture; commitOnPress records a
            // floating block once it is written.
            if (gestures != nullptr) gestures->release(*this, p);
            return;
    }
}

void ViewEngine::rightPress(Point p, Modifiers) {
    finishWaitingSLine(std::nullopt);
    capturePointer(true);
    m_rightGesture = true;
    m_activeTool = decideActiveTool(p);
    setPointerShapeFor(m_activeTool);
    markChanged();
    m_dragStart = m_secondPoint = p;
    m_leftArea = false;
    switch (m_activeTool) {
        case Tool::Pen: {
            // The pen erases with the right button: its segments then draw
            // the base index.
            m_currentColour = kBaseIndex;
            ViewCell cell = pictureCellOf(p);
            LayerView layer = activeLayer();
            if (insideDrawn(p) && cell.x < m_doc.m_width && layer.cells != nullptr) {
                // The row has to be captured before the cell is overwritten, or the undo step
                // would miss its old value.
                captureRows(cell.y, cell.y);
                layer.at(cell.x, cell.y) = kBaseIndex;
            }
            m_buttonHeld = true;
            break;
        }
        case Tool::MultiCopy:
            // Drops the following block without writing it. The tool is set to None before the
            // handler runs, hence the lookup by Tool::MultiCopy instead of m_activeTool.
            m_selection = {};
            m_buttonHeld = false;
            m_activeTool = Tool::None;
            if (ToolGestures* gestures = gesturesOf(Tool::MultiCopy)) {
                gestures->rightPress(*this, p);
            }
            break;
        case Tool::AddDeleteLine:
            if (ToolGestures* gestures = gesturesOf(Tool::AddDeleteLine)) {
                gestures->rightPress(*this, p);
            }
            break;
        default:
            break;
    }
    requestRepaint();
}

void ViewEngine::rightRelease(Point, Modifiers) {
    // Only these two tools record a step here; a multi-copy ended by rightPress has already left
    // m_activeTool at None.
    if (m_activeTool == Tool::Pen) {
        m_lists.keep();
        recordUndo();
    } else if (m_activeTool == Tool::AddDeleteLine) {
        recordUndo();
    }
    m_buttonHeld = false;
    m_activeTool = Tool::None;
    capturePointer(false);
}

}  // namespace knitgrid::view
