#pragma once

// Texts of the sock preview (base ids; the English text is base + 1000).
namespace knitgrid::text {

constexpr int kSockPreviewMenu = 2400;  // the menu item and the window's title
constexpr int kPreviewUnrolled = 2401;
constexpr int kPreviewTube = 2402;
constexpr int kPreviewStitchWidth = 2403;
constexpr int kPreviewStitchShape = 2404;  // followed by the height of a stitch 1 wide
constexpr int kPreviewKnittingOrder = 2405;
constexpr int kPreviewRecordRepeats = 2406;  // "%d" "%d" "%d": start row, end row, times
constexpr int kPreviewRecordCourses = 2407;  // "%d" "%d" "%d": start row, end row, courses
constexpr int kPreviewSavePng = 2408;
constexpr int kPreviewNothingKnitted = 2409;
constexpr int kPreviewNoPattern = 2410;
constexpr int kPreviewHint = 2411;

}  // namespace knitgrid::text
