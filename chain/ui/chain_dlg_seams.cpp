// Where the chain editor's window meets its sub-dialogs and painted panels.
// Each On... method opens one sub-dialog with the values handed to it and
// returns what was confirmed; each create...Panel seam returns the painted
// panel that takes its place, wired to the window. Until a sub-dialog is
// reached from here its method offers the simplest choice it can (a list of
// names) or reports a Cancel.

#include <QInputDialog>
#include <QStringList>

#include "chain/ui/chain_dlg.h"
#include "chain/ui/chain_widgets.h"
#include "chain/ui/jac_data_dlg.h"
#include "chain/ui/panel_widgets.h"
#include "chain/ui/param_setting_dlg.h"

namespace chain {
namespace {

// A choice among `count` names given by `nameOf`; the index chosen.
template <typename NameOf>
std::optional<int> chooseByName(QWidget* parent, const QString& caption, int count, int current,
                                NameOf nameOf) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << qText(nameOf(i));
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent, caption, QString(), names, current, false, &ok);
    if (!ok || chosen.isEmpty()) return std::nullopt;
    return static_cast<int>(names.indexOf(chosen));
}

}  // namespace

std::optional<int> CChainDlg::OnPosition() {
    return chooseByName(this, QStringLiteral("Add"), kPositionCount, 0, positionName);
}

std::optional<ValveAction> CChainDlg::OnValveAction(const ValveAction&) {
    return std::nullopt;
}

std::optional<YarnSetting> CChainDlg::OnYarnSetting(const QString&, const QString&,
                                                    const YarnSetting&) {
    return std::nullopt;
}

std::optional<StepCopyRequest> CChainDlg::OnStepCopy() {
    return std::nullopt;
}

std::optional<ActionCopyRequest> CChainDlg::OnActionCopy() {
    return std::nullopt;
}

std::optional<int> CChainDlg::OnDirection(int direction) {
    return chooseByName(this, QString(), kChoiceCount, direction, directionChoiceLabel);
}

std::optional<int> CChainDlg::OnJacSource(int source) {
    return chooseByName(this, QString(), kChoiceCount, source, jacSourceChoiceLabel);
}

bool CChainDlg::OnJac(NeedleSelection& tracks, int shownNeedles) {
    CJacDataDlg dialog(tracks, shownNeedles, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    tracks = dialog.needleSelection();
    return true;
}

bool CChainDlg::OnParameters(ParamSettings& values) {
    CParamSettingDlg dialog(values, m_editor.program().machineType, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.settings();
    return true;
}

QWidget* CChainDlg::createSchematicPanel() {
    auto* panel = new CMachineSchematic(m_editor, this);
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
    for (QWidget* panel :
         {m_schematic, m_valveGrid, m_actionGroupGrid, m_trackUsage, m_trackPreview})
        if (panel != nullptr) panel->update();
}

}  // namespace chain
