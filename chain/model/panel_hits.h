#pragma once

#include <optional>

#include "chain/model/panel_geometry.h"

namespace chain {

// What a left click on a painted panel names. Main feeders and yarn fingers
// are rows of their lists (0-based: MM-1..MM-8, MD, RUB and 1C..5C, PH1);
// valves and action groups are numbers (1..72, 1..40).
enum class PanelHitKind { None, MainFeeder, YarnFinger, Valve, ActionGroup };

struct PanelHit {
    PanelHitKind kind = PanelHitKind::None;
    int index = 0;

    explicit operator bool() const { return kind != PanelHitKind::None; }
    bool operator==(const PanelHit&) const = default;
};

// The valve (1..72) whose cell holds `point`, whatever the step; the grid
// names the valve under the pointer with it.
std::optional<int> valveCellAt(PanelPoint origin, PanelPoint point);

// Each panel's click areas, tested in the machine's order. Without a current
// step (`currentStep` 0) nothing is hit. PH2 and PH3 have no click area.
PanelHit schematicHit(PanelPoint origin, PanelPoint point, int currentStep);
PanelHit valveGridHit(PanelPoint origin, PanelPoint point, int currentStep);
PanelHit actionGroupGridHit(PanelPoint origin, PanelPoint point, int currentStep);

// All click areas of the dialog at their usual origins: feeder boxes, MD,
// RUB, PH1, 1C..5C, valve cells, action group cells; the first that holds
// the point wins.
PanelHit dialogPanelHit(PanelPoint point, int currentStep);

}  // namespace chain
