#pragma once

#include <filesystem>

#include "tools/knittool/info_tree.h"

namespace knittool {

// A readable dump of a chain, action, settings, catalogue, mode or valve name
// file, chosen by the file's extension. Throws std::exception subclasses
// naming the file when it cannot be read or is damaged.
InfoNode chainFileInfo(const std::filesystem::path& path);

}  // namespace knittool
