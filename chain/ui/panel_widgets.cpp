#include "chain/ui/panel_widgets.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QString>
#include <QToolTip>

#include "chain/model/chain_editor.h"
#include "chain/model/panel_data.h"
#include "chain/model/panel_hits.h"

namespace chain {
namespace {

bool isLeftPress(const QMouseEvent* event) {
    return event->button() == Qt::LeftButton;
}

}  // namespace

CMachineSchematic::CMachineSchematic(const ChainEditor& editor, QWidget* parent,
                                     PanelPoint dialogOrigin)
    : CPaintedPanel(editor, dialogOrigin, schematicBounds(dialogOrigin), parent) {
    takeFocusOnClick();
}

PanelPicture CMachineSchematic::picture() const {
    return schematicPicture(origin(), editor().feederIo(), editor().yarnIo());
}

void CMachineSchematic::mousePressEvent(QMouseEvent* event) {
    if (!isLeftPress(event)) return;
    const PanelHit hit =
        schematicHit(origin(), pointOf(event->position().toPoint()), editor().currentStep());
    if (hit.kind == PanelHitKind::MainFeeder) emit feederClicked(hit.index);
    if (hit.kind == PanelHitKind::YarnFinger) emit yarnClicked(hit.index);
}

CValveGrid::CValveGrid(const ChainEditor& editor, QWidget* parent, PanelPoint dialogOrigin)
    : CPaintedPanel(editor, dialogOrigin, valveGridBounds(dialogOrigin), parent) {
    takeFocusOnClick();
}

PanelPicture CValveGrid::picture() const {
    return valveGridPicture(origin(), listedValveUsage(editor().actionRows()));
}

void CValveGrid::mousePressEvent(QMouseEvent* event) {
    if (!isLeftPress(event)) return;
    const PanelHit hit =
        valveGridHit(origin(), pointOf(event->position().toPoint()), editor().currentStep());
    if (hit.kind == PanelHitKind::Valve) emit valveClicked(hit.index);
}

bool CValveGrid::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return CPaintedPanel::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    if (auto valve = valveCellAt(origin(), pointOf(help->pos()))) {
        QToolTip::showText(
            help->globalPos(),
            QString::fromStdString(std::string(editor().program().valveName(*valve))), this);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

CActionGroupGrid::CActionGroupGrid(const ChainEditor& editor, QWidget* parent,
                                   PanelPoint dialogOrigin)
    : CPaintedPanel(editor, dialogOrigin, actionGroupGridBounds(dialogOrigin), parent) {
    takeFocusOnClick();
}

PanelPicture CActionGroupGrid::picture() const {
    return actionGroupGridPicture(origin(), usedActionGroups(editor().program()));
}

void CActionGroupGrid::mousePressEvent(QMouseEvent* event) {
    if (!isLeftPress(event)) return;
    const PanelHit hit =
        actionGroupGridHit(origin(), pointOf(event->position().toPoint()), editor().currentStep());
    if (hit.kind == PanelHitKind::ActionGroup) emit groupClicked(hit.index);
}

CTrackUsageGrid::CTrackUsageGrid(const ChainEditor& editor, QWidget* parent,
                                 PanelPoint dialogOrigin)
    : CPaintedPanel(editor, dialogOrigin, trackUsageBounds(dialogOrigin), parent) {}

PanelPicture CTrackUsageGrid::picture() const {
    return trackUsagePicture(origin(), usedTracks(editor().program()));
}

CTrackPreview::CTrackPreview(const ChainEditor& editor, QWidget* parent, PanelPoint dialogOrigin)
    : CPaintedPanel(editor, dialogOrigin, trackPreviewBounds(dialogOrigin), parent) {}

PanelPicture CTrackPreview::picture() const {
    // While no group is listed (a step naming a group outside 1..40) the
    // preview shows only its base lines, never the tracks of the last group.
    const int group = editor().actionGroupShown() ? editor().shownActionGroup() : 0;
    return trackPreviewPicture(origin(), editor().program(), group);
}

}  // namespace chain
