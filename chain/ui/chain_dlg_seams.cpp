// Where the chain editor's window meets its sub-dialogs and painted panels.
// Each On... method opens one sub-dialog with the values handed to it and
// returns what was confirmed (nothing on Cancel); each create...Panel seam
// returns the painted panel that takes its place, wired to the window.

#include <algorithm>

#include "chain/ui/action_copy_dlg.h"
#include "chain/ui/chain_dlg.h"
#include "chain/ui/chain_widgets.h"
#include "chain/ui/choice_dlgs.h"
#include "chain/ui/jac_data_dlg.h"
#include "chain/ui/panel_widgets.h"
#include "chain/ui/param_setting_dlg.h"
#include "chain/ui/position_dlg.h"
#include "chain/ui/step_copy_dlg.h"
#include "chain/ui/valve_action_dlg.h"
#include "chain/ui/yarn_setting_dlg.h"

namespace chain {

// Accepting without a chosen name counts as a cancel, so a returned index belongs to a named
// position. onAddStep and onStepDoubleClicked leave the step list unchanged when nothing comes
// back.
std::optional<int> CChainDlg::OnPosition() {
    CPositionDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedName().isEmpty()) return std::nullopt;
    return dialog.selectedIndex();
}

std::optional<ValveAction> CChainDlg::OnValveAction(const ValveAction& start) {
    CValveActionDlg dialog(start, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.action();
}

std::optional<YarnSetting> CChainDlg::OnYarnSetting(const QString& label, const QString& itemName,
                                                    const YarnSetting& setting) {
    // An empty label selects the dialog's default one: editYarn passes an empty QString, while
    // editFeeder supplies its own text.
    CYarnSettingDlg dialog(itemName, setting,
                           label.isEmpty() ? CYarnSettingDlg::defaultLabel() : label, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.setting();
}

std::optional<StepCopyRequest> CChainDlg::OnStepCopy() {
    CStepCopyDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Numbers past any step count are refused by the step copy itself.
    auto step = [](std::uint32_t n) {
        // The limit is applied while the number is still unsigned. Cast straight to a 32-bit int,
        // an entry such as 4000000000 would turn negative; here it becomes kMaxSteps + 1, still
        // one past the largest step count. Smaller numbers, 0 included, pass unchanged.
        return static_cast<int>(std::min<std::uint32_t>(n, kMaxSteps + 1));
    };
    return StepCopyRequest{step(dialog.fromStep()), step(dialog.toStep()),
                           step(dialog.copyToStep())};
}

std::optional<ActionCopyRequest> CChainDlg::OnActionCopy() {
    CActionCopyDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Unlike the step numbers in OnStepCopy, the groups go out exactly as the dialog gives them.
    return ActionCopyRequest{dialog.fromGroup(), dialog.toGroup()};
}

std::optional<int> CChainDlg::OnDirection(int direction) {
    CDirectionDlg dialog(direction, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.direction();
}

std::optional<int> CChainDlg::OnJacSource(int source) {
    // The cast keeps only the low eight bits, so source has to lie in 0 to 255; 256 would open the
    // dialog as 0.
    CJacSourceDlg dialog(static_cast<std::uint8_t>(source), this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.source();
}

// The selection is both input and result: it is overwritten only after OK, so on Cancel the
// caller's tracks stay as they were and false says so.
bool CChainDlg::OnJac(NeedleSelection& tracks, int shownNeedles) {
    CJacDataDlg dialog(tracks, shownNeedles, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    tracks = dialog.needleSelection();
    return true;
}

bool CChainDlg::OnParameters(ParamSettings& values) {
    // The machine type is read from the program each time the dialog opens, so it matches the
    // program being edited at that moment.
    CParamSettingDlg dialog(values, m_editor.program().machineType, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.settings();
    return true;
}

QWidget* CChainDlg::createSchematicPanel() {
    auto* panel = new CMachineSchematic(m_editor, this);
    // A click only names a row; editFeeder and editYarn ask the editor whether that row can be
    // edited before they open a dialog.
    connect(panel, &CMachineSchematic::feederClicked, this, &CChainDlg::editFeeder);
    connect(panel, &CMachineSchematic::yarnClicked, this, &CChainDlg::editYarn);
    return panel;
}

QWidget* CChainDlg::createValveGridPanel() {
    auto* panel = new CValveGrid(m_editor, this);
    connect(panel, &CValveGrid::valveClicked, this, &CChainDlg::showValveName);
    return panel;
}

QWidget* CChainDlg::createActionGroupGridPanel() {
    auto* panel = new CActionGroupGrid(m_editor, this);
    connect(panel, &CActionGroupGrid::groupClicked, this, &CChainDlg::listActionGroup);
    return panel;
}

QWidget* CChainDlg::createTrackUsagePanel() {
    return new CTrackUsageGrid(m_editor, this);
}

QWidget* CChainDlg::createTrackPreviewPanel() {
    return new CTrackPreview(m_editor, this);
}

void CChainDlg::updatePanels() {
    // A panel pointer may be null and is then skipped. update() only schedules a repaint, so Qt
    // can merge several calls made in one handler into a single paint.
    for (QWidget* panel :
         {m_schematic, m_valveGrid, m_actionGroupGrid, m_trackUsage, m_trackPreview})
        if (panel != nullptr) panel->update();
}

}  // namespace chain
