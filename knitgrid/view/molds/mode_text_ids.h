#pragma once

// Base ids of the texts the mode library names beyond the shared table (the
// shell loads them in the current language).
namespace knitgrid::text {

// A new mode's file name that is more than a plain file name.
constexpr int kModeNameInvalid = 2240;
// A new mode named as one the folder already holds (which would be lost).
constexpr int kModeNameTaken = 2768;

}  // namespace knitgrid::text
