#pragma once

#include <filesystem>

namespace knitgrid::testing {

// The sample pictures, one or more of each format the picture reader knows.
inline const std::filesystem::path kTestPictures =
    std::filesystem::path(KNIT_TEST_DATA_DIR) / "pictures";

}  // namespace knitgrid::testing
