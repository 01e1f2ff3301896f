// Undo and redo of the chain editor and the changed mark: the editor keeps a
// snapshot of its program after every committed change.

#include "chain/model/chain_editor.h"
#include "chain/model/param_settings.h"

namespace chain {

EditorSnapshot ChainEditor::snapshot() const {
    EditorSnapshot state;
    state.program = m_program;
    state.currentStep = m_currentStep;
    state.shownGroup = shownActionGroup();
    state.groupShown = m_actionGroupShown;
    return state;
}

void ChainEditor::recordChange(std::string_view name) {
    if (m_history.record(name, snapshot())) historyChanged();
}

void ChainEditor::restore(const EditorSnapshot& state) {
    m_program = state.program;
    if (state.currentStep >= 1 && state.currentStep <= m_program.stepCount) {
        showStep(state.currentStep - 1, false);
        m_stepSelection = state.currentStep - 1;
    } else {
        clearStepFields();
        m_stepSelection = -1;
    }
    showActionGroup(state.groupShown ? state.shownGroup - 1 : -1);
    m_actionSelection = -1;
}

bool ChainEditor::undo() {
    const std::optional<EditorSnapshot> state = m_history.undo();
    if (state) restore(*state);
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
