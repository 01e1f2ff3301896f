// The action-group panel of the chain editor: the action list of the shown
// group, its buttons, the valve name label, group copy, and the commands
// that hand the tracks and the parameters to their editors.

#include <QLabel>

#include "chain/controls/color_list_ctrl.h"
#include "chain/model/panel_data.h"
#include "chain/ui/chain_dlg.h"

namespace chain {

void CChainDlg::showRememberedValveName() {
    const std::string name = m_editor.actionValveLabel();
    if (m_editor.actionAt(m_editor.rememberedActionSelection()))
        m_valveName->setText(QString::fromStdString(name));
}

void CChainDlg::onActionClicked(int row) {
    m_editor.selectAction(row);
    if (row >= 0) showRememberedValveName();
}

void CChainDlg::onActionKey(bool down) {
    if (auto row = m_editor.actionKey(down)) {
        m_actionList->highlightRow(*row);
        showRememberedValveName();
    }
}

void CChainDlg::onPreviousAction() {
    m_actionList->setFocus();
    if (auto row = m_editor.previousAction()) {
        m_actionList->highlightRow(*row);
        showRememberedValveName();
    }
}

void CChainDlg::onNextAction() {
    m_actionList->setFocus();
    if (auto row = m_editor.nextAction()) {
        m_actionList->highlightRow(*row);
        showRememberedValveName();
    }
}

void CChainDlg::onAddAction() {
    const int selected = m_actionList->selectedRow();
    m_editor.selectAction(selected);
    // A refusal is said before an action is typed that could not be added.
    if (const EditRefusal refusal = m_editor.actionAddRefusal(); refusal != EditRefusal::None) {
        reportEditRefusal(refusal);
        return;
    }
    if (const std::optional<ValveAction> action = OnValveAction(ValveAction{})) {
        const EditRefusal refusal = m_editor.addAction(selected, *action);
        reportEditRefusal(refusal);
        if (refusal == EditRefusal::None) showActionList();
    }
    showRememberedValveName();
}

void CChainDlg::onDeleteAction() {
    const int selected = m_actionList->selectedRow();
    m_editor.selectAction(selected);
    if (selected < 0) return;
    const std::optional<int> highlighted = m_editor.deleteAction(selected);
    m_valveName->clear();  // the valve it named may no longer be listed
    showActionList();
    m_actionList->highlightRow(highlighted.value_or(-1));
    m_actionList->setFocus();
}

void CChainDlg::onActionDoubleClicked(int row) {
    if (row < 0) {
        // Empty space: a new action after the last one, unless the group is full.
        if (m_editor.actionAddRefusal() != EditRefusal::None) return;
        if (const std::optional<ValveAction> action = OnValveAction(ValveAction{})) {
            const EditRefusal refusal = m_editor.appendAction(*action);
            reportEditRefusal(refusal);
            if (refusal == EditRefusal::None) showActionList();
        }
    } else if (const std::optional<ValveAction> start = m_editor.actionAt(row)) {
        if (const std::optional<ValveAction> action = OnValveAction(*start)) {
            // Valve number 0 leaves the action as it was.
            if (m_editor.modifyAction(row, *action) == EditRefusal::None) showActionList();
        }
    }
    showRememberedValveName();
}

void CChainDlg::onCopyActionGroup() {
    const std::optional<ActionCopyRequest> request = OnActionCopy();
    if (!request) return;
    const EditRefusal refusal = m_editor.copyActionGroup(request->from, request->to);
    if (refusal != EditRefusal::None) {
        reportEditRefusal(refusal);
        return;
    }
    showActionList();
}

void CChainDlg::onJacButton() {
    ChainProgram& program = m_editor.program();
    NeedleSelection tracks = program.needleSelection;
    if (!OnJac(tracks, shownNeedles(program))) return;
    m_editor.setNeedleSelection(tracks);
    updatePanels();
}

void CChainDlg::onParametersCommand() {
    ParamSettings values = paramSettingsOf(m_editor.program());
    if (!OnParameters(values)) return;
    m_editor.setParameters(values);
    // Valve names and angles and the needle count show in the step's lists
    // and their timing warnings.
    afterStepShown(true);
    showRememberedValveName();
}

}  // namespace chain
