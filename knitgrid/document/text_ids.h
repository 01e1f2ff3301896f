#pragma once

// Base ids of the pattern editor's interface texts (see resources/strings/texts.tsv).
namespace knitgrid::text {

constexpr int kNew = 2023;
constexpr int kOk = 2081;
constexpr int kCancel = 2083;
constexpr int kMachineTypeKey = 2107;
constexpr int kWidthLabel = 2111;
constexpr int kHeightLabel = 2112;
constexpr int kSetupSection = 2140;
constexpr int kWidthKey = 2141;
constexpr int kHeightKey = 2142;
constexpr int kUnnamed = 2143;
constexpr int kPrompt = 2145;
constexpr int kNoBitmap = 2152;
constexpr int kHlyFilterName = 2153;
constexpr int kSpacingWarning = 2154;
constexpr int kHlyOpenFilter = 2155;
constexpr int kBadHlyFile = 2164;

}  // namespace knitgrid::text
