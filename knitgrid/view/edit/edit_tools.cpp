/*
 * Connects the editing tools to the view engine and carries out commands and dialog results.
 * Construction registers the gesture members and the block painter with the engine, and
 * destruction takes them out again. The mode and control flags live here and the gestures refer to
 * them, so a dialog's choice reaches the next drag without registering anything anew. Colour
 * changes go straight to the document, wrapped in row capture and an undo step.
 */
#include "knitgrid/view/edit/edit_tools.h"

#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/view/tools/colour_commands.h"

namespace knitgrid::view {

// The engine receives plain pointers to members of this object, which is why the object cannot be
// copied and the engine must outlive it.
EditTools::EditTools(ViewEngine& engine) : m_engine(engine), m_selection(engine) {
    engine.setGestures(Tool::Select, &m_select);
    engine.setGestures(Tool::MoveSelection, &m_move);
    engine.setGestures(Tool::ResizeSelection, &m_resize);
    engine.setGestures(Tool::MultiCopy, &m_multiCopy);
    engine.setGestures(Tool::Mold, &m_mold);
    engine.setGestures(Tool::MoldFill, &m_moldFill);
    engine.setGestures(Tool::ControlArea, &m_controlArea);
    engine.setGestures(Tool::AddDeleteLine, &m_rows);
    engine.setBlockPainter(
        [this](const FrameBuffer& frame, DrawnArea drawn) { m_selection.draw(frame, drawn); });
}

EditTools::~EditTools() {
    // This list has to match the registrations in the constructor: a tool left out would keep a
    // pointer to a destroyed gesture.
    for (Tool tool : {Tool::Select, Tool::MoveSelection, Tool::ResizeSelection, Tool::MultiCopy,
                      Tool::Mold, Tool::MoldFill, Tool::ControlArea, Tool::AddDeleteLine}) {
        m_engine.setGestures(tool, nullptr);
    }
    // The painter captures this object, so it has to go as well.
    m_engine.setBlockPainter({});
}

// The result says whether the id belongs here, not whether anything changed: a copy without a
// floating block still returns true, which tells the caller that the command was handled.
bool EditTools::command(int id) {
    switch (id) {
        case command::kCopy:
            m_selection.copy();
            return true;
        case command::kCut:
            m_selection.cut();
            return true;
        case command::kPaste:
            m_selection.paste();
            return true;
        case command::kFlipLeftRight:
            m_selection.flipLeftRight();
            return true;
        case command::kFlipUpDown:
            m_selection.flipUpDown();
            return true;
        case command::kTranspose:
            m_selection.transpose();
            return true;
        case command::kMultiCopy:
            startMultiCopy();
            return true;
        case commands::kSelectAll:
            m_selection.selectAll();
            return true;
        default:
            return false;
    }
}

std::optional<SelectGesture::Outline> EditTools::selectOutline() const {
    // The active tool is checked as well as the button, because a multi-copy keeps the button
    // marked as held with no drag of this tool going on.
    bool dragging = m_engine.buttonHeld() && m_engine.activeTool() == Tool::Select;
    return dragging ? m_select.outline() : std::nullopt;
}

std::optional<ControlGuideLines> EditTools::controlGuideLines() const {
    bool dragging = m_engine.buttonHeld() && m_engine.activeTool() == Tool::ControlArea;
    return dragging ? m_controlArea.guideLines() : std::nullopt;
}

void EditTools::startMultiCopy() {
    m_engine.setChosenTool(Tool::MultiCopy);
    m_engine.setActiveTool(Tool::MultiCopy);
    // The copy follows the pointer from now on, without a click first: the
    // gesture runs as if its button were held (the engine's rule for the
    // moves after each stamp).
    m_engine.setButtonHeld(true);
    m_engine.capturePointer(true);
    // Comes last, with the tool state already in place. It stamps a block that is still floating,
    // then floats a copy at the pointer if one is known.
    m_selection.startMultiCopy(m_pointer);
}

void EditTools::endMultiCopy() {
    // Calls during other tools must not drop their floating block or release their button.
    if (m_engine.activeTool() != Tool::MultiCopy) return;
    // As the right button does: the following copy is dropped, nothing else.
    m_engine.selection() = {};
    m_engine.setButtonHeld(false);
    m_engine.setActiveTool(Tool::None);
    m_engine.capturePointer(false);
    m_engine.requestRepaint();
}

void EditTools::takeMode(const std::optional<TakenMode>& taken, Tool tool) {
    if (taken && taken->mode.usable()) {
        // Assigned in place, since both mold gestures hold a reference to this member. An unusable
        // mode leaves the old one and its list position together.
        m_mode = taken->mode;
        m_modeListPosition = taken->listPosition;
    }
    m_engine.setChosenTool(tool);
}

void EditTools::takeControlFlags(const ControlAreaFlags& flags) {
    // The control-area gesture reads these flags by reference, so its next drag uses them.
    m_controlFlags = flags;
    m_engine.setChosenTool(Tool::ControlArea);
}

void EditTools::placeText(const GlyphMask& mask) {
    // The colour bar's feeder as it is now: the last stroke's colour may be
    // the eraser's 1F or the colour a pick replaced.
    Block block = textBlock(mask, m_engine.paintValue(m_engine.colorBar().currentFeeder));
    // An empty text block must not reach place(), which would commit the block now floating and
    // leave nothing in its stead.
    if (block.empty()) return;
    m_selection.place(std::move(block), {0, 0});
    // Set after place(), because that call may record the previous block's undo step under the
    // name still in force.
    m_engine.setBlockStepName(text::kStepText);
}

bool EditTools::swapColours(int a, int b) {
    // Captured before the cells change, so that the undo step can hold the old rows.
    m_engine.captureAllRows();
    // The view:: prefix selects the free function; the bare name would find this member.
    if (!view::swapColours(m_engine.document(), a, b)) return false;
    m_engine.markChanged();
    m_engine.recordUndo(text::kStepColourSwap);
    m_engine.requestRepaint();
    return true;
}

bool EditTools::replaceColour(int a, int b) {
    m_engine.captureAllRows();
    // When the replacement reports false, the method leaves before marking a change, so no undo
    // step appears.
    if (!view::replaceColour(m_engine.document(), a, b)) return false;
    m_engine.markChanged();
    m_engine.recordUndo(text::kStepColourReplace);
    m_engine.requestRepaint();
    return true;
}

}  // namespace knitgrid::view
