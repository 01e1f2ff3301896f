/*
 * Places the cells, boxes and labels of the painted panels by adding fixed offsets to an origin
 * the caller passes in. The painting code and the click tests both take their rectangles from
 * these functions, so changing an offset here moves a picture and its click areas together. Valve,
 * group and track numbers count from 1 and are reduced to 0-based before being split into column
 * and row, while feeders, yarn fingers and label rows already count from 0. Nothing is kept
 * between calls and no argument is range-checked.
 */
#include "chain/model/panel_geometry.h"

#include <array>
#include <cstddef>

#include "chain/model/chain_program.h"

namespace chain {
namespace {

// A box given by its offsets from the panel origin.
struct Offsets {
    int left, top, right, bottom;
};

PanelRect at(PanelPoint origin, Offsets o) {
    return {origin.x + o.left, origin.y + o.top, origin.x + o.right, origin.y + o.bottom};
}

// MD and RUB sit apart from the row of main feeders.
constexpr Offsets kMdBox{18, 101, 33, 111};
constexpr Offsets kRubBox{100, 15, 115, 30};
// A box is one pixel wider than the pitch, so neighbours share an outline column: feeder 0 covers
// x 0 to 10 and feeder 1 covers 10 to 20.
constexpr int kFeederPitch = 10;
constexpr int kFeederBoxTop = 15;
constexpr int kFeederBoxWidth = 11;
constexpr int kFeederBoxHeight = 16;

// Yarn fingers 1C..5C around the right of the cylinder, PH1..PH3 at its left.
constexpr std::array<Offsets, kYarnCount> kYarnBoxes = {{
    {30, 120, 45, 130},
    {75, 120, 90, 130},
    {85, 108, 100, 118},
    {90, 96, 105, 106},
    {94, 84, 109, 94},
    {20, 61, 35, 71},
    {15, 73, 30, 83},
    {12, 85, 27, 95},
}};

constexpr Offsets kCircle{10, 40, 110, 140};

constexpr int kValvePitchX = 12;
constexpr int kValvePitchY = 15;
constexpr int kValveCellWidth = 10;
constexpr int kValveCellHeight = 13;
constexpr int kValveRowLabelX = 125;

constexpr PanelPoint kTrackUsageOffset{310, 50};

}  // namespace

PanelPoint trackUsageOrigin(PanelPoint trackPanelOrigin) {
    return {trackPanelOrigin.x + kTrackUsageOffset.x, trackPanelOrigin.y + kTrackUsageOffset.y};
}

PanelRect schematicFeederBox(PanelPoint origin, int feeder) {
    if (feeder == kMd) return at(origin, kMdBox);
    if (feeder == kRub) return at(origin, kRubBox);
    const int left = kFeederPitch * feeder;
    return at(origin,
              {left, kFeederBoxTop, left + kFeederBoxWidth, kFeederBoxTop + kFeederBoxHeight});
}

// The index goes to the table unchecked, so it must lie in 0..7.
PanelRect schematicYarnBox(PanelPoint origin, int yarn) {
    return at(origin, kYarnBoxes[static_cast<std::size_t>(yarn)]);
}

// Dropping the last column and row removes the overlap of neighbouring boxes: feeder 0 then takes
// x 0 to 9 and feeder 1 takes 10 to 19, so a point belongs to one feeder at most.
PanelRect mainFeederClickArea(PanelPoint origin, int feeder) {
    PanelRect box = schematicFeederBox(origin, feeder);
    --box.right;
    --box.bottom;
    return box;
}

PanelRect schematicCircle(PanelPoint origin) {
    return at(origin, kCircle);
}

// The extra row in `top` leaves room for the column numbers. Valve 72 gives k = 71, column 1, row
// 7, so its cell starts at (12, 120).
PanelRect valveCell(PanelPoint origin, int valveNumber) {
    const int k = valveNumber - 1;
    const int left = kValvePitchX * (k % kValveGridColumns);
    const int top = kValvePitchY * (k / kValveGridColumns + 1);
    return at(origin, {left, top, left + kValveCellWidth, top + kValveCellHeight});
}

// Uses the same row formula as valveCell, which keeps a label level with its cells.
PanelPoint valveRowLabelPosition(PanelPoint origin, int row) {
    return {origin.x + kValveRowLabelX, origin.y + kValvePitchY * (row + 1)};
}

PanelRect actionGroupCell(PanelPoint origin, int groupNumber) {
    const int g = groupNumber - 1;
    const int left = kGridCellPitch * (g % kGroupGridColumns);
    const int top = kGridCellPitch * (g / kGroupGridColumns);
    return at(origin, {left, top, left + kGridCellSize, top + kGridCellSize});
}

PanelRect trackUsageCell(PanelPoint usageOrigin, int trackNumber) {
    const int t = trackNumber - 1;
    const int left = kGridCellPitch * (t % kTrackGridColumns);
    const int top = kGridCellPitch * (t / kTrackGridColumns);
    return at(usageOrigin, {left, top, left + kGridCellSize, top + kGridCellSize});
}

int previewBaseline(PanelPoint trackPanelOrigin, int feeder) {
    return trackPanelOrigin.y + kPreviewRowPitch * feeder;
}

// The bounds reach past the leftmost and rightmost texts ("蝴蝶门" starts 20
// pixels left of the origin, "5C" ends near 127).
PanelRect schematicBounds(PanelPoint origin) {
    return at(origin, {-22, 0, 130, 141});
}

// The legend ends at y 165, below the grid's frame, and sets the height here.
PanelRect valveGridBounds(PanelPoint origin) {
    return at(origin, {-5, -5, 160, 166});
}

// The last column and row count with their cell size, not the pitch: 17 * 9 + 15 = 168 wide and 17
// * 3 + 15 = 66 high.
PanelRect actionGroupGridBounds(PanelPoint origin) {
    return at(origin, {0, 0, kGridCellPitch * (kGroupGridColumns - 1) + kGridCellSize,
                       kGridCellPitch * (kGroupGridRows - 1) + kGridCellSize});
}

PanelRect trackUsageBounds(PanelPoint usageOrigin) {
    return at(usageOrigin, {0, 0, kGridCellPitch * (kTrackGridColumns - 1) + kGridCellSize,
                            kGridCellPitch * (kTrackGridRows - 1) + kGridCellSize});
}

// The ticks of row 0 reach three pixels above the origin; the lowest row's
// second base line is the last pixel.
PanelRect trackPreviewBounds(PanelPoint trackPanelOrigin) {
    return at(trackPanelOrigin,
              {0, -3, kTrackLength, kPreviewRowPitch * (kTracksPerGroup - 1) + 2});
}

}  // namespace chain
