#pragma once

// Base ids of the texts the view names (the shell loads them in the current
// language).
namespace knitgrid::text {

constexpr int kCycleCount = 2067;     // "圈数为：%d"
constexpr int kCycleUnknown = 2068;   // "圈数为：未设"
constexpr int kFileSize = 2069;       // "文件大小：%dX%d"
constexpr int kRubberName = 2070;     // rubber: colour index 0 and control column 8
constexpr int kComboName = 2071;      // combo colour: colour index 1
constexpr int kTuckName = 2072;       // tuck: colour index 2
constexpr int kBlowName = 2073;       // control column 12
constexpr int kFirstSlowName = 2074;  // control columns 13 .. 15: 2074 .. 2076

}  // namespace knitgrid::text
