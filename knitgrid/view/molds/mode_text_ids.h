#pragma once

// Base ids of the texts the mode library names beyond the shared table (the
// shell loads them in the current language).
namespace knitgrid::text {

// A new mode's file name that is more than a plain file name.
constexpr int kModeNameInvalid = 2240;

}  // namespace knitgrid::text
