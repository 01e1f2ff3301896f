#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/progress.h"
#include "knitgrid/document/colors.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {

// What an HLY file holds for the document. The mark, the checksums, the size
// field, the path bytes and the slot map are not read: files from machines
// and older programs must stay readable whatever those hold.
struct HlyContents {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t colorCount = 0;
    std::int16_t machineType = 0;
    std::int32_t cycleCount = 0;
    std::array<CycleRecord, kMaxCycles> cycles{};
    std::array<Color, kColorIndexCount> colors{};
    std::vector<std::uint8_t> stitchBytes;  // width × height
    std::vector<std::uint8_t> controlA;     // one per row
    std::vector<std::uint8_t> controlB;
};

// Parses an HLY image. Throws common::FormatError when the sizes are out of
// range, the grid is larger than the program can hold, or the file is
// shorter than its rows.
HlyContents parseHly(std::span<const std::uint8_t> image);
// The same, with the stitch bytes written into the memory of `reuse`, a
// buffer the caller no longer needs (the document's stitch codes before an
// import): a picture no larger than the last is then read without new memory.
// `reuse` is taken only when the image is accepted.
HlyContents parseHly(std::span<const std::uint8_t> image, std::vector<std::uint8_t>&& reuse);
// The same for an image that is no longer needed: its storage becomes the
// stitch bytes, the rows packed in place, so a large file is not copied.
// The rows move `progress` on; after Cancelled the image is only fit to be thrown away.
HlyContents parseHly(std::vector<std::uint8_t>&& image, const common::ProgressMeter& progress = {});

// Rebuilds the document from parsed contents: machine type, cycle table,
// colour table, the three layers and the control area of all three alike,
// empty undo history. Does not touch the paths and names.
void applyHly(CKnitgridDoc& doc, HlyContents contents);

}  // namespace knitgrid
