#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/file_io.h"

namespace knitgrid {

class CKnitgridDoc;

// Save BMP: the pattern area of the pattern layer as an 8-bit bitmap whose
// palette is colour-table entries 0 .. 21 followed by the greys 22 .. 255.
// writePatternBitmap hands the file to a sink in blocks, patternBitmapBytes
// gives it as one image.
void writePatternBitmap(const CKnitgridDoc& doc, const common::ByteSink& sink);
std::vector<std::uint8_t> patternBitmapBytes(const CKnitgridDoc& doc);

// Refuses with text 2156 when there is no picture (returns that id, nothing
// written); otherwise writes the file atomically, takes over its path and
// returns 0. Throws common::FileError when the file cannot be written.
int savePatternBitmap(CKnitgridDoc& doc, const std::filesystem::path& path);

}  // namespace knitgrid
