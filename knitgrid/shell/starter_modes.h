#pragma once

#include <filesystem>

namespace knitgrid {

// A fresh installation's mode library: the mode files shipped with the
// program are written into the `bmp` folder beside it when that folder does
// not exist yet. Failures are silent: the library then starts empty, as
// before. Returns how many files were written.
int installStarterModeLibrary(const std::filesystem::path& programDirectory);

}  // namespace knitgrid
