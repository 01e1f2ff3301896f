#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "common/progress.h"

namespace common {

// Reads a whole file. Throws FileError when it cannot be opened or read, or
// when it is larger than `maxBytes` (a reader's bound on what it will hold).
// Each block read moves `progress` on (Cancelled when it asks to stop).
std::vector<std::uint8_t> readFile(const std::filesystem::path& path,
                                   std::size_t maxBytes = std::size_t{1} << 30,
                                   const ProgressMeter& progress = {});

// Replaces the file at `path` with `data` so that a reader sees either the old
// file or the new one, never a part: the data goes to a temporary file beside
// the target, is flushed to disk, then renamed over it. On failure the
// temporary file is removed, the old file stays, and FileError is thrown.
// A symbolic link is followed: the file it names is replaced and the link
// stays. A replaced file keeps its permissions, and its owner and group as far
// as the user may give them (the group when they belong to it). A file the
// user may not write is not replaced: FileError (kind Write, EACCES).
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data);

// Takes the bytes of a file in order, a block at a time.
using ByteSink = std::function<void(std::span<const std::uint8_t>)>;

// The same atomic save for a file produced in blocks: `produce` hands the
// whole file, in order, to the sink it is given, and each block is written as
// it comes, so a large file is never held whole in memory. When `produce`
// throws, the temporary file is removed, the old file stays and the
// exception goes on.
void writeFileAtomically(const std::filesystem::path& path,
                         const std::function<void(const ByteSink&)>& produce);

// Files are read and written in blocks of this size: large enough that the
// system calls cost little, small enough to stay in the processor's cache.
constexpr std::size_t kFileBlockBytes = std::size_t{256} << 10;

// Gathers small pieces (a row, a header) into blocks of kFileBlockBytes for a
// sink; a piece of a block or more goes on at once. flush() hands on the rest.
class BlockWriter {
  public:
    explicit BlockWriter(const ByteSink& sink);
    void write(std::span<const std::uint8_t> bytes);
    void flush();

  private:
    const ByteSink& m_sink;
    std::vector<std::uint8_t> m_block;
};

// The sink of an image held in memory: appends each block to `image`.
inline ByteSink appendTo(std::vector<std::uint8_t>& image) {
    return [&image](std::span<const std::uint8_t> block) {
        image.insert(image.end(), block.begin(), block.end());
    };
}

}  // namespace common
