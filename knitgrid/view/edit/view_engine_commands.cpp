// Commands with their check marks, keys, scrolling and sizing.
#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/view/edit/view_engine.h"

namespace knitgrid::view {
namespace {

// Numeric-keypad moves of keyboard drawing, in cells; Numpad5 lifts or lowers
// the pen instead.
struct KeyMove {
    int dx;
    int dy;
};

std::optional<KeyMove> keypadMove(Key key) {
    switch (key) {
        case Key::Numpad1:
            return KeyMove{-1, 1};
        case Key::Numpad2:
            return KeyMove{0, 1};
        case Key::Numpad3:
            return KeyMove{1, 1};
        case Key::Numpad4:
            return KeyMove{-1, 0};
        case Key::Numpad6:
            return KeyMove{1, 0};
        case Key::Numpad7:
            return KeyMove{-1, -1};
        case Key::Numpad8:
            return KeyMove{0, -1};
        case Key::Numpad9:
            return KeyMove{1, -1};
        default:
            return std::nullopt;
    }
}

std::optional<KeyMove> arrowMove(Key key) {
    switch (key) {
        case Key::Left:
            return KeyMove{-1, 0};
        case Key::Up:
            return KeyMove{0, -1};
        case Key::Right:
            return KeyMove{1, 0};
        case Key::Down:
            return KeyMove{0, 1};
        default:
            return std::nullopt;
    }
}

}  // namespace

bool ViewEngine::command(int id) {
    endGesture();
    switch (id) {
        case command::kZoomIn:
            zoomIn();
            return true;
        case command::kZoomOut:
            zoomOut();
            return true;
        case commands::kFitToWindow:
            fitToWindow();
            return true;
        case commands::kActualSize:
            zoomTo(kSmallestCellSize);
            return true;
        case command::kPen:
            m_chosenTool = Tool::Pen;
            return true;
        case command::kPickColor:
            m_chosenTool = Tool::PickColor;
            return true;
        case command::kLine:
            m_chosenTool = Tool::Line;
            return true;
        case command::kSLine:
            m_chosenTool = Tool::SLineFirst;
            return true;
        case command::kRectangle:
        case command::kFilledRectangle:
            m_chosenTool = Tool::Rectangle;
            m_filled = id == command::kFilledRectangle;
            return true;
        case command::kEllipse:
        case command::kFilledEllipse:
            m_chosenTool = Tool::Ellipse;
            m_filled = id == command::kFilledEllipse;
            return true;
        case command::kFill:
            m_chosenTool = Tool::Fill;
            return true;
        case command::kSelect:
            m_chosenTool = Tool::Select;
            return true;
        case command::kMold:
            m_chosenTool = Tool::Mold;
            return true;
        case command::kMoldFill:
            m_chosenTool = Tool::MoldFill;
            return true;
        case command::kAddDeleteLine:
            m_chosenTool = Tool::AddDeleteLine;
            return true;
        case command::kPatternEraser:
            setEraser(EraserKind::Pattern);
            return true;
        case command::kRubberEraser:
            setEraser(EraserKind::Rubber);
            return true;
        case command::kComboEraser:
            setEraser(EraserKind::Combo);
            return true;
        case command::kComboColourEraser:
            setEraser(EraserKind::All);
            return true;
        case command::kTransparent:
            m_transparent = !m_transparent;
            break;
        case command::kUndo:
            undo();
            return true;
        case command::kRedo:
            redo();
            return true;
        default:
            return false;
    }
    requestRepaint();
    return true;
}

bool ViewEngine::isChecked(int id) const {
    bool eraser = m_chosenTool == Tool::Eraser;
    switch (id) {
        case command::kPen:
            return m_chosenTool == Tool::Pen;
        case command::kPickColor:
            return m_chosenTool == Tool::PickColor;
        case command::kSelect:
            return m_chosenTool == Tool::Select;
        case command::kLine:
            return m_chosenTool == Tool::Line;
        case command::kMold:
            return m_chosenTool == Tool::Mold;
        case command::kFill:
            return m_chosenTool == Tool::Fill;
        case command::kMoldFill:
            return m_chosenTool == Tool::MoldFill;
        case command::kAddDeleteLine:
            return m_chosenTool == Tool::AddDeleteLine;
        case command::kMultiCopy:
            return m_chosenTool == Tool::MultiCopy;
        case command::kSLine:
            return m_chosenTool == Tool::SLineFirst || m_chosenTool == Tool::SLineSecond;
        case command::kRectangle:
            return m_chosenTool == Tool::Rectangle && !m_filled;
        case command::kFilledRectangle:
            return m_chosenTool == Tool::Rectangle && m_filled;
        case command::kEllipse:
            return m_chosenTool == Tool::Ellipse && !m_filled;
        case command::kFilledEllipse:
            return m_chosenTool == Tool::Ellipse && m_filled;
        case command::kPatternEraser:
            return eraser && m_eraserKind == EraserKind::Pattern;
        case command::kRubberEraser:
            return eraser && m_eraserKind == EraserKind::Rubber;
        case command::kComboEraser:
            return eraser && m_eraserKind == EraserKind::Combo;
        case command::kComboColourEraser:
            return eraser && m_eraserKind == EraserKind::All;
        case command::kTransparent:
            return m_transparent;
        default:
            return false;
    }
}

// Keyboard drawing: the numeric keypad moves the pointer cell by cell and the
// pen follows it; the arrow keys move a floating block. Drawing starts where
// the pointer really is. With the pointer outside the view there is nothing
// to draw from and no pointer to move; a floating block still follows the
// arrow keys.
void ViewEngine::keyPress(Key key, std::optional<Point> pointer) {
    if (key == Key::Shift) return;
    // A key pressed during a mouse stroke leaves the stroke's colour alone:
    // the right button's pen erases to the end of its stroke.
    const bool stroke = m_activeTool != Tool::None;
    if (!stroke) m_currentColour = paintValue(m_colorBar.currentFeeder);
    int s = m_geometry.cellSize();
    // The mouse moving or resizing the block has it until released.
    const bool mouseHasBlock =
        m_activeTool == Tool::MoveSelection || m_activeTool == Tool::ResizeSelection;
    std::optional<KeyMove> arrow =
        m_selection.empty() || mouseHasBlock ? std::nullopt : arrowMove(key);
    if (arrow) {
        moveFloatingBlock(arrow->dx, arrow->dy);
        requestRepaint();
    }
    if (!pointer || mouseHasBlock) return;
    Point target = *pointer;
    if (m_chosenTool == Tool::Pen) {
        // Keypad drawing starts where the pointer is; a shape being dragged
        // keeps the corner it was pressed at, whatever key comes.
        m_dragStart = target;
        if (key == Key::Numpad5) {
            m_penUp = !m_penUp;
        } else if (std::optional<KeyMove> move = keypadMove(key)) {
            target = {target.x + move->dx * s, target.y + move->dy * s};
        }
        if (!m_penUp) {
            if (m_selection.empty() && !stroke) drawOnColourLayer();
            penSegment(target);
            if (!m_lists.saved().empty()) {
                m_keyboardDrew = true;
                markChanged();
            }
        }
    }
    if (arrow) target = {target.x + arrow->dx * s, target.y + arrow->dy * s};
    m_lastPointer = target;
    if (m_events.movePointer) m_events.movePointer(target);
}

// A key release records what keyboard drawing painted. Only a release after
// painting records: other keys (an accelerator's, Shift) leave the history
// alone, so that Ctrl+Z and Ctrl+Y step through it instead of overwriting it.
void ViewEngine::keyRelease(Key) {
    // Whatever tool is chosen by now (a tool button clicked with the key
    // held), what the keypad drew is recorded.
    if (!m_keyboardDrew) return;
    m_keyboardDrew = false;
    m_lists.keep();
    recordUndo(text::kStepKeypad);
}

void ViewEngine::wheel(int delta) {
    m_geometry.wheel(delta, picture());
    afterScroll();
}

void ViewEngine::afterScroll() {
    refreshStatus(m_lastPointer);
    cancelDrag();
    // A following multi-copy block shows again at the next pointer move.
    if (m_activeTool == Tool::MultiCopy) m_selection = {};
    requestRepaint();
}

void ViewEngine::wheelSideways(int delta) {
    m_geometry.wheelSideways(delta, picture());
    afterScroll();
}

void ViewEngine::zoomTo(int cellSize, std::optional<Point> anchor) {
    int before = m_geometry.cellSize();
    m_geometry.zoomAbout(cellSize, anchor.value_or(m_geometry.centre()), picture());
    afterScroll();
    if (m_geometry.cellSize() != before && m_events.zoomChanged) m_events.zoomChanged();
}

void ViewEngine::zoomIn(std::optional<Point> anchor) {
    zoomTo(nextLargerCellSize(m_geometry.cellSize()), anchor);
}

void ViewEngine::zoomOut(std::optional<Point> anchor) {
    zoomTo(nextSmallerCellSize(m_geometry.cellSize()), anchor);
}

void ViewEngine::fitToWindow() {
    int before = m_geometry.cellSize();
    m_geometry.setCellSize(m_geometry.fitCellSize(picture()));
    m_geometry.setScrollPosition(0, 0);
    afterScroll();
    if (m_geometry.cellSize() != before && m_events.zoomChanged) m_events.zoomChanged();
}

void ViewEngine::panTo(Point pointer) {
    if (m_geometry.panTo(m_pan, pointer, picture())) afterScroll();
}

void ViewEngine::scrollHorizontally(ScrollRequest request, int thumb) {
    if (!m_geometry.scrollHorizontally(request, thumb, picture())) return;
    cancelDrag();
    requestRepaint();
}

void ViewEngine::scrollVertically(ScrollRequest request, int thumb) {
    if (!m_geometry.scrollVertically(request, thumb, picture())) return;
    cancelDrag();
    requestRepaint();
}

void ViewEngine::resize(int width, int height) {
    if (m_geometry.resize(width, height, picture())) requestRepaint();
}

}  // namespace knitgrid::view
