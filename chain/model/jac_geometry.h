#pragma once

#include <array>
#include <optional>

#include "chain/model/chain_program.h"

namespace chain {

// Pixel geometry of the needle-selection editor, in the dialog's client
// pixels. Rectangles include their left and top edges and exclude their
// right and bottom edges.
struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint&) const = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(PixelPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

// The overview of all 20 tracks: two pixels per needle, one row every 15
// pixels, a 512-pixel baseline under each row (256 needles).
constexpr PixelPoint kOverviewOrigin{160, 160};
constexpr int kTrackPitch = 15;
constexpr int kOverviewNeedleWidth = 2;
constexpr int kOverviewBaseline = kOverviewNeedleWidth * kTrackLength;  // 512
constexpr int kOverviewRulerMarks = 5;                                  // 0, W/4 .. W

// The enlarged strip of the current track: 70 needle cells 9 pixels apart.
constexpr PixelPoint kStripOrigin{50, 40};
constexpr int kStripColumns = 70;
constexpr int kStripCellPitch = 9;
constexpr int kStripCellWidth = 8;
constexpr int kStripRulerEvery = 10;

// The strip's first needle index runs 0..186, so its last column reaches needle 256.
constexpr int kMaxScrollOffset = kTrackLength - kStripColumns;
constexpr int kScrollPageStep = 20;

// The band of overview row `track` that a press selects.
PixelRect overviewTrackBand(int track);
// The selection mark of needle index `needle` in overview row `track`.
PixelRect overviewMark(int track, int needle);

// Strip column `column`: tall for a selected needle, short otherwise. A press
// anywhere in the tall cell hits the column.
PixelRect stripCell(int column, bool selected);
PixelRect stripHitCell(int column);

// The track (0-based) or strip column under a press, if any.
std::optional<int> overviewTrackAt(PixelPoint p);
std::optional<int> stripColumnAt(PixelPoint p);

// The yellow outline around overview row `track`, corner by corner.
std::array<PixelPoint, 4> currentTrackFrame(int track);

}  // namespace chain
