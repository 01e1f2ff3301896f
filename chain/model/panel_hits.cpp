/*
 * Finds what a point on a panel names by walking the panel's cells in a fixed order and asking
 * each rectangle whether it contains the point. The rectangles come from the geometry functions,
 * so the origin must be the one the panel was painted with.
 */
#include "chain/model/panel_hits.h"

#include "chain/model/chain_program.h"

namespace chain {
namespace {

constexpr int kYarnFingersClickable = 5;  // 1C..5C; PH1 is tested before them

PanelHit hit(PanelHitKind kind, int index) {
    return {kind, index};
}

}  // namespace

PanelHit schematicHit(PanelPoint origin, PanelPoint point, int currentStep) {
    if (currentStep == 0) return {};
    for (int i = 0; i < kMainFeederBoxes; ++i) {
        if (mainFeederClickArea(origin, i).contains(point)) return hit(PanelHitKind::MainFeeder, i);
    }
    if (schematicFeederBox(origin, kMd).contains(point)) return hit(PanelHitKind::MainFeeder, kMd);
    if (schematicFeederBox(origin, kRub).contains(point))
        return hit(PanelHitKind::MainFeeder, kRub);
    if (schematicYarnBox(origin, kPh1).contains(point)) return hit(PanelHitKind::YarnFinger, kPh1);
    for (int y = 0; y < kYarnFingersClickable; ++y) {
        if (schematicYarnBox(origin, y).contains(point)) return hit(PanelHitKind::YarnFinger, y);
    }
    return {};
}

// The cells do not touch: with a pitch of 12 and a width of 10, x offsets 10 and 11 fall between
// two columns and give no valve.
std::optional<int> valveCellAt(PanelPoint origin, PanelPoint point) {
    for (int valve = 1; valve <= kValveCount; ++valve) {
        if (valveCell(origin, valve).contains(point)) return valve;
    }
    return std::nullopt;
}

PanelHit valveGridHit(PanelPoint origin, PanelPoint point, int currentStep) {
    if (currentStep == 0) return {};
    if (auto valve = valveCellAt(origin, point)) return hit(PanelHitKind::Valve, *valve);
    return {};
}

PanelHit actionGroupGridHit(PanelPoint origin, PanelPoint point, int currentStep) {
    if (currentStep == 0) return {};
    for (int group = 1; group <= kActionGroupCount; ++group) {
        if (actionGroupCell(origin, group).contains(point))
            return hit(PanelHitKind::ActionGroup, group);
    }
    return {};
}

// `point` must be in the dialog's client coordinates, since the fixed origins are. An empty hit
// converts to false and passes the search on to the next panel; the last panel's result is
// returned even when empty.
PanelHit dialogPanelHit(PanelPoint point, int currentStep) {
    if (PanelHit h = schematicHit(kSchematicOrigin, point, currentStep)) return h;
    if (PanelHit h = valveGridHit(kValveGridOrigin, point, currentStep)) return h;
    return actionGroupGridHit(kActionGroupGridOrigin, point, currentStep);
}

}  // namespace chain
