#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace common {

// Reads a whole file. Throws FileError when it cannot be opened or read, or
// when it is larger than `maxBytes` (a reader's bound on what it will hold).
std::vector<std::uint8_t> readFile(const std::filesystem::path& path,
                                   std::size_t maxBytes = std::size_t{1} << 30);

// Replaces the file at `path` with `data` so that a reader sees either the old
// file or the new one, never a part: the data goes to a temporary file beside
// the target, is flushed to disk, then renamed over it. On failure the
// temporary file is removed, the old file stays, and FileError is thrown.
// A symbolic link is followed: the file it names is replaced and the link
// stays. A replaced file keeps its permissions.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);

}  // namespace common
