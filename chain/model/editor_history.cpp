// Undo and redo of the chain editor and the changed mark: the editor keeps a
// snapshot of its program after every committed change.

#include "chain/model/chain_editor.h"
#include "chain/model/param_settings.h"

namespace chain {

EditorView ChainEditor::view() const {
    return {m_currentStep, shownActionGroup(), m_actionGroupShown};
}

EditorSnapshot ChainEditor::snapshot() const {
    return {m_program, m_files.loadedParts(), view()};
}

void ChainEditor::noteView() {
    m_history.noteView(view());
}

// The program must already hold the change when this is called, since the snapshot is taken here;
// an unchanged program adds no step and sends no notice.
void ChainEditor::recordChange(std::string_view name) {
    if (m_history.record(name, snapshot())) historyChanged();
}

// The program is replaced first, because the range check and the show calls below work on the
// restored steps.
void ChainEditor::restore(const EditorSnapshot& state) {
    m_program = state.program;
    m_files.setLoadedParts(state.loadedParts);
    const EditorView& shown = state.view;
    // The view counts steps from 1 and the selection from 0: step 3 of 5 becomes index 2. Step 0,
    // or one past the restored count, clears the fields and selects nothing.
    if (shown.currentStep >= 1 && shown.currentStep <= m_program.stepCount) {
        showStep(shown.currentStep - 1, false);
        m_stepSelection = shown.currentStep - 1;
    } else {
        clearStepFields();
        m_stepSelection = -1;
    }
    showActionGroup(shown.groupShown ? shown.shownGroup - 1 : -1);
    // Stores what is really on show after the calls above, so that the next recorded change starts
    // from that view.
    noteView();
    m_actionSelection = -1;
}

bool ChainEditor::undo() {
    const std::optional<EditorSnapshot> state = m_history.undo();
    if (state) restore(*state);
    // Sent even when there was no step to take back.
    historyChanged();
    return state.has_value();
}

bool ChainEditor::redo() {
    const std::optional<EditorSnapshot> state = m_history.redo();
    if (state) restore(*state);
    historyChanged();
    return state.has_value();
}

void ChainEditor::setNeedleSelection(const NeedleSelection& tracks) {
    m_program.needleSelection = tracks;
    recordChange("Jac Data");
}

void ChainEditor::setParameters(const ParamSettings& settings) {
    applyParamSettings(m_program, settings);
    recordChange("Parameters");
}

}  // namespace chain
