/*
 * Turns track, needle and column numbers into pixel rectangles and finds the track or column under
 * a press. Hit tests scan the same rectangle functions that describe the layout, so changing a
 * constant moves both together. Track and column arguments are not range-checked here.
 */
#include "chain/model/jac_geometry.h"

namespace chain {
namespace {

// Above and below add up to kTrackPitch, so the bands meet without gap or overlap: row 0 takes y
// 150..164 and row 1 starts at 165.
constexpr int kBandAbove = 10;  // a row's press band starts 10 pixels above its baseline
constexpr int kBandBelow = 5;
constexpr int kMarkHeight = 2;
constexpr int kTallCellTop = -4;
constexpr int kShortCellTop = 4;
constexpr int kCellBottom = 12;
constexpr int kFrameAbove = 4;
constexpr int kFrameBelow = 2;
constexpr int kFrameMargin = 2;

int rowBaseline(int track) {
    return kOverviewOrigin.y + kTrackPitch * track;
}

int cellLeft(int column) {
    return kStripOrigin.x + kStripCellPitch * column;
}

}  // namespace

PixelRect overviewTrackBand(int track) {
    const int base = rowBaseline(track);
    return {kOverviewOrigin.x, base - kBandAbove, kOverviewOrigin.x + kOverviewBaseline,
            base + kBandBelow};
}

PixelRect overviewMark(int track, int needle) {
    const int left = kOverviewOrigin.x + kOverviewNeedleWidth * needle;
    const int base = rowBaseline(track);
    return {left, base - kMarkHeight, left + kOverviewNeedleWidth, base};
}

PixelRect stripCell(int column, bool selected) {
    const int left = cellLeft(column);
    const int top = kStripOrigin.y + (selected ? kTallCellTop : kShortCellTop);
    return {left, top, left + kStripCellWidth, kStripOrigin.y + kCellBottom};
}

PixelRect stripHitCell(int column) {
    // The tall shape is used whatever the needle's state, so the area to press does not shrink
    // when a needle is cleared.
    return stripCell(column, true);
}

std::optional<int> overviewTrackAt(PixelPoint p) {
    for (int track = 0; track < kTrackCount; ++track)
        if (overviewTrackBand(track).contains(p)) return track;
    return std::nullopt;
}

std::optional<int> stripColumnAt(PixelPoint p) {
    // Cells are 8 pixels wide but 9 apart, so x 50..57 hits column 0, x 58 hits nothing and x 59
    // starts column 1.
    for (int column = 0; column < kStripColumns; ++column)
        if (stripHitCell(column).contains(p)) return column;
    return std::nullopt;
}

std::array<PixelPoint, 4> currentTrackFrame(int track) {
    const int base = rowBaseline(track);
    const int left = kOverviewOrigin.x - kFrameMargin;
    const int right = kOverviewOrigin.x + kOverviewBaseline + kFrameMargin;
    return {{{left, base - kFrameAbove},
             {right, base - kFrameAbove},
             {right, base + kFrameBelow},
             {left, base + kFrameBelow}}};
}

}  // namespace chain
