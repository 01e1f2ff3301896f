// Undo and Redo as the window shows them, the document commands recorded as
// undo steps, and the question asked before unsaved work is replaced.
#include <QAction>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/document_state.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/command_registry.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"

namespace knitgrid {

void CMainFrame::connectHistory() {
    CKnitgridDoc& doc = m_app.document();
    doc.m_history.onChanged = [this] {
        // An undone import or new file brings back the name of its picture.
        m_frame.m_currentName = m_app.document().m_fileTitle;
        m_historyMoved = true;
        refreshUndoActions();
    };
    noteCleanState();
    action(view::command::kRedo)
        ->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    // A feeder colour changed on the colour bar goes into the HLY file: one
    // step, and the document counts as changed.
    m_colorBar->setColorWriter([this](int index, Color colour) {
        const bool changed = recorded(text::kStepFeederColour, false, [&] {
            m_app.state().setColor(index, colour);
            return true;
        });
        if (changed) m_frame.m_saved = false;
    });
    refreshUndoActions();
}

void CMainFrame::refreshUndoActions() {
    const EditHistory& history = m_app.document().m_history;
    const AppState& state = m_app.state();
    auto label = [&state](const EditStep* step, int withName, int without) {
        if (step == nullptr) return state.LoadText(without);
        return formatText(state.LoadText(withName), {state.LoadText(step->nameId())});
    };
    const EditStep* undo = history.undoStep();
    const EditStep* redo = history.redoStep();
    m_registry->setDynamicText(
        view::command::kUndo,
        QString::fromStdString(label(undo, text::kUndoStep, text::kUndoNothing)));
    m_registry->setDynamicText(
        view::command::kRedo,
        QString::fromStdString(label(redo, text::kRedoStep, text::kRedoNothing)));
    action(view::command::kUndo)->setEnabled(undo != nullptr);
    action(view::command::kRedo)->setEnabled(redo != nullptr);
}

void CMainFrame::noteCleanState() {
    if (m_frame.m_saved) m_cleanStates.insert(m_app.document().m_history.stateId());
    m_historyMoved = false;
}

void CMainFrame::followChangedMark() {
    const EditHistory& history = m_app.document().m_history;
    // Only a move of the history can come back to a state in its file; any
    // other change (and an edit under way) marks the document changed.
    m_frame.m_saved =
        m_historyMoved && !history.hasPending() && m_cleanStates.contains(history.stateId());
    m_historyMoved = false;
    setWindowModified(!m_frame.m_saved);
}

bool CMainFrame::recorded(int stepName, bool layers, const std::function<bool()>& run) {
    return runRecorded(m_app.document(), layers ? StateParts::TablesAndLayers : StateParts::Tables,
                       stepName, run);
}

bool CMainFrame::askBeforeReplacing() {
    settleSelection();
    if (m_frame.m_saved) return true;
    QMessageBox box(
        QMessageBox::Question, m_app.LoadText(text::kPrompt),
        m_app.LoadText(text::kSaveChangesPrompt) + QString::fromStdString(m_frame.m_currentName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            // Settings changed with no pattern open leave nothing to write.
            if (!m_app.document().hasPicture()) return true;
            // A save that fails or is cancelled keeps everything as it was.
            runCommand(commands::kSaveHly);
            return m_frame.m_saved;
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

}  // namespace knitgrid
