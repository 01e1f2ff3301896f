#pragma once

#include <cstdint>

namespace chain {

// Pixel geometry of the five panels painted on the chain editor dialog: the
// machine schematic, the valve grid, the action group grid, the track usage
// grid and the track preview. Every panel is laid out from an origin; the
// functions below return positions in the coordinates of that origin's
// surface.

struct PanelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PanelPoint&) const = default;
};

// (left, top)-(right, bottom), right and bottom exclusive.
struct PanelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(PanelPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool operator==(const PanelRect&) const = default;
};

// Where the panels sit on the dialog's client area. The track usage grid
// hangs off the track panel's origin.
constexpr PanelPoint kSchematicOrigin{260, 200};
constexpr PanelPoint kValveGridOrigin{452, 80};
constexpr PanelPoint kActionGroupGridOrigin{444, 280};
constexpr PanelPoint kTrackPanelOrigin{315, 380};
PanelPoint trackUsageOrigin(PanelPoint trackPanelOrigin);

// --- Machine schematic ---------------------------------------------------
constexpr int kMainFeederBoxes = 8;     // MM-1..MM-8 across the top
constexpr int kSchematicYarnBoxes = 8;  // 1C..5C, PH1..PH3
// Drawn box of main feeder 0..9 (MM-1..MM-8, MD, RUB).
PanelRect schematicFeederBox(PanelPoint origin, int feeder);
// Drawn box of yarn finger 0..7 (1C..5C, PH1..PH3).
PanelRect schematicYarnBox(PanelPoint origin, int yarn);
// Click area of main feeder 0..7: a pixel narrower and lower than its box.
PanelRect mainFeederClickArea(PanelPoint origin, int feeder);
PanelRect schematicCircle(PanelPoint origin);

// --- Valve grid ----------------------------------------------------------
constexpr int kValveGridColumns = 10;
constexpr int kValveGridFullRows = 7;  // valves 1..70; 71 and 72 share the last row
constexpr int kValveGridRows = kValveGridFullRows + 1;
// Cell of valve 1..72.
PanelRect valveCell(PanelPoint origin, int valveNumber);
// Where the label of grid row 0..7 ("1~10" .. "71~72") is written.
PanelPoint valveRowLabelPosition(PanelPoint origin, int row);

// --- Action group grid ---------------------------------------------------
constexpr int kGroupGridColumns = 10;
constexpr int kGroupGridRows = 4;
constexpr int kGridCellPitch = 17;  // action group and track usage grids
constexpr int kGridCellSize = 15;
// Frame (and click area) of action group 1..40.
PanelRect actionGroupCell(PanelPoint origin, int groupNumber);

// --- Track usage grid and track preview ----------------------------------
constexpr int kTrackGridColumns = 5;
constexpr int kTrackGridRows = 4;
constexpr int kPreviewRowPitch = 26;
// Frame of track 1..20, from the usage grid's own origin.
PanelRect trackUsageCell(PanelPoint usageOrigin, int trackNumber);
// The y of the upper of the two base lines of preview row 0..5.
int previewBaseline(PanelPoint trackPanelOrigin, int feeder);

// Everything a panel paints, with a margin for its texts; a widget that
// shows one panel alone takes this size.
PanelRect schematicBounds(PanelPoint origin);
PanelRect valveGridBounds(PanelPoint origin);
PanelRect actionGroupGridBounds(PanelPoint origin);
PanelRect trackUsageBounds(PanelPoint usageOrigin);
PanelRect trackPreviewBounds(PanelPoint trackPanelOrigin);

}  // namespace chain
