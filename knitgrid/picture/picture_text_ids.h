#pragma once

// Texts of the Import Picture dialog and its background work.
namespace knitgrid::text {

constexpr int kTargetSizeGroup = 2450;
constexpr int kPictureSizePreset = 2451;
constexpr int kNeedlesPreset = 2452;  // "%d": needles
constexpr int kNeedlesLabel = 2453;
constexpr int kCoursesLabel = 2454;
constexpr int kStitchShapeLabel = 2455;
constexpr int kNewPatternChoice = 2456;
constexpr int kPlaceIntoPatternChoice = 2457;  // "%d" "%d": row, column (1-based)
constexpr int kPlacedPictureCut = 2458;
constexpr int kSwatchesGroup = 2459;
constexpr int kNoFeederChoice = 2460;
constexpr int kPlainLookChoice = 2461;
constexpr int kKnittedLookChoice = 2462;
constexpr int kZoomLabel = 2463;
constexpr int kReadingPictureProgress = 2464;
constexpr int kMakingPatternProgress = 2465;
constexpr int kNoFreeColourIndex = 2466;
constexpr int kTargetGridSize = 2467;  // "%d" "%d" "%d": needles, courses, colours
constexpr int kKeepProportions = 2468;
constexpr int kPlacementGroup = 2469;
constexpr int kZoomHint = 2472;
// The preview could not be made ("%s": why, e.g. out of memory).
constexpr int kPreviewFailed = 2473;

}  // namespace knitgrid::text
