/*
 * Holds whole programs on an undo and a redo stack around one present state. Recording a differing
 * program pushes the earlier one onto the undo stack and empties the redo stack; stepping back or
 * forward swaps the present with the top of one stack by way of the other. Each state carries its
 * serial along, which is how a return to the saved state is recognised.
 */
#include "chain/model/edit_history.h"

namespace chain {

void EditHistory::reset(const EditorSnapshot& present) {
    m_present = present;
    m_undo.clear();
    m_redo.clear();
    // Serials are not reused: the first reset gives 1, a change gives 2, undo returns to 1, and a
    // different change then gets 3, so it cannot pass for a saved state 2.
    m_presentSerial = m_nextSerial++;
    m_savedSerial = m_presentSerial;
}

bool EditHistory::record(std::string_view name, const EditorSnapshot& present) {
    if (present.program == m_present.program) {
        // A file read again as it was changes no program, but is loaded.
        m_present.loadedParts = present.loadedParts;
        noteView(present.view);
        return false;
    }
    // Moving the program out leaves m_present hollow until it is assigned anew below.
    m_undo.push_back({std::string(name), std::move(m_present.program), m_present.loadedParts,
                      m_presentSerial, m_present.view, present.view});
    if (m_undo.size() > kDepth) m_undo.pop_front();
    m_redo.clear();
    m_present = present;
    m_presentSerial = m_nextSerial++;
    return true;
}

std::string_view EditHistory::undoName() const {
    return m_undo.empty() ? std::string_view{} : std::string_view(m_undo.back().name);
}

std::string_view EditHistory::redoName() const {
    return m_redo.empty() ? std::string_view{} : std::string_view(m_redo.back().name);
}

std::optional<EditorSnapshot> EditHistory::undo() {
    if (m_undo.empty()) return std::nullopt;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    // The present must go onto the redo stack before the next assignment overwrites it; both views
    // travel along so that either direction can show its own.
    m_redo.push_back({step.name, std::move(m_present.program), m_present.loadedParts,
                      m_presentSerial, step.madeOn, step.after});
    m_present = {std::move(step.program), step.loadedParts, step.madeOn};
    m_presentSerial = step.serial;
    return m_present;
}

std::optional<EditorSnapshot> EditHistory::redo() {
    if (m_redo.empty()) return std::nullopt;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back({step.name, std::move(m_present.program), m_present.loadedParts,
                      m_presentSerial, step.madeOn, step.after});
    m_present = {std::move(step.program), step.loadedParts, step.after};
    m_presentSerial = step.serial;
    return m_present;
}

}  // namespace chain
