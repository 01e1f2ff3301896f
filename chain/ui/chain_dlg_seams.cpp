// Where the chain editor's window meets its sub-dialogs and painted panels.
// Each On... method opens one sub-dialog with the values handed to it and
// returns what was confirmed; each create...Panel seam returns the widget
// that takes its panel's place. Until a sub-dialog exists here its method
// offers the simplest choice it can (a list of names) or reports a Cancel,
// and each panel's place is held by a framed, empty area of the panel's size.

#include <QFrame>
#include <QInputDialog>
#include <QStringList>

#include "chain/ui/chain_dlg.h"
#include "chain/ui/chain_widgets.h"

namespace chain {
namespace {

// Sizes in pixels of the painted panels, from their drawing geometry.
constexpr QSize kSchematicSize(150, 150);
constexpr QSize kValveGridSize(170, 175);
constexpr QSize kActionGroupGridSize(172, 70);
constexpr QSize kTrackUsageSize(88, 70);
constexpr QSize kTrackPreviewSize(260, 160);

QWidget* placeholderPanel(const char* name, QSize size, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setFixedSize(size);
    return frame;
}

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

bool CChainDlg::OnJac(NeedleSelection&, int) {
    return false;
}

bool CChainDlg::OnParameters(ParameterCopies&) {
    return false;
}

QWidget* CChainDlg::createSchematicPanel() {
    return placeholderPanel("schematicPanel", kSchematicSize, this);
}

QWidget* CChainDlg::createValveGridPanel() {
    return placeholderPanel("valveGridPanel", kValveGridSize, this);
}

QWidget* CChainDlg::createActionGroupGridPanel() {
    return placeholderPanel("actionGroupGridPanel", kActionGroupGridSize, this);
}

QWidget* CChainDlg::createTrackUsagePanel() {
    return placeholderPanel("trackUsagePanel", kTrackUsageSize, this);
}

QWidget* CChainDlg::createTrackPreviewPanel() {
    return placeholderPanel("trackPreviewPanel", kTrackPreviewSize, this);
}

void CChainDlg::updatePanels() {
    for (QWidget* panel :
         {m_schematic, m_valveGrid, m_actionGroupGrid, m_trackUsage, m_trackPreview})
        if (panel != nullptr) panel->update();
}

}  // namespace chain
