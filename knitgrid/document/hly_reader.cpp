/*
 * Reads an HLY pattern image into plain contents and, as a separate step, builds a document from
 * them. The parsing overloads share one header parse, which compares the size with the image's
 * length first, so the row loops can index without further bounds checks. They differ in whose
 * memory ends up holding the stitch bytes. Applying the contents takes them as already checked: it
 * sets colours and machine type, then translates the stitch and control bytes row by row into the
 * three layers.
 */
#include "knitgrid/document/hly_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "common/byte_reader.h"
#include "common/errors.h"
#include "common/large_buffer.h"
#include "knitgrid/document/hly_controls.h"
#include "knitgrid/document/hly_format.h"

namespace knitgrid {
namespace {

// Runs before the row buffers are allocated. A grid of 100 × 50 needs 768 + 102 × 50 = 5868 bytes;
// a longer file is accepted and its tail ignored.
void checkSize(int width, int height, std::size_t fileSize) {
    using namespace hly;
    switch (checkGridSize(width, height)) {
        case SizeCheck::OutOfRange:
            throw common::FormatError(kWidthOffset, "width " + std::to_string(width) +
                                                        " × height " + std::to_string(height) +
                                                        " is outside 1 .. 32767");
        case SizeCheck::TooLarge:
            throw common::FormatError(kWidthOffset, "the grid of " + std::to_string(width) + " × " +
                                                        std::to_string(height) +
                                                        " is larger than the program can hold");
        case SizeCheck::Ok:
            break;
    }
    std::size_t needed = kRowsOffset + (static_cast<std::size_t>(width) + kControlBytesPerRow) *
                                           static_cast<std::size_t>(height);
    if (fileSize < needed) {
        // The reported offset is the file's length, the place where the data ran out.
        throw common::FormatError(fileSize, "the file ends after " + std::to_string(fileSize) +
                                                " bytes; its rows need " + std::to_string(needed));
    }
}

// The cells of a stitch byte in the three layers. The pattern value of the
// stitch code: C-feeder colours below the 1F code N − 1, 1F at N − 1, tuck at
// N and above. Everything is computed in bytes: the compiler then converts 16
// cells per vector instruction, where ints would take four.
struct StitchCells {
    std::uint8_t pattern;
    std::uint8_t rubber;
    std::uint8_t combo;
};

// Undoes the writer's stitchCode and stitchMarks. With N = 8 the 1F code is 7: stitch 0x83 has
// code 3 and the rubber mark, so it gives pattern 3 + kFirstCFeederIndex, kRubberIndex and,
// without a combo mark, kBaseIndex. Codes above N become tuck as well, so several stitch bytes can
// give the same cells.
StitchCells cellsOf(std::uint8_t stitch, std::uint8_t oneFeederCode) {
    const std::uint8_t code = stitch & hly::kStitchCodeMask;
    const std::uint8_t pattern = code < oneFeederCode
                                     ? static_cast<std::uint8_t>(code + kFirstCFeederIndex)
                                 : code == oneFeederCode ? kBaseIndex
                                                         : kTuckIndex;
    return {pattern, (stitch & hly::kRubberMark) ? kRubberIndex : kBaseIndex,
            (stitch & hly::kComboMark) ? kComboIndex : kBaseIndex};
}

// Converts a row of stitch bytes into layer cells. The bulk goes in chunks of
// a fixed length through local arrays, which the compiler turns into vector
// instructions; the rest of the row one cell at a time.
constexpr std::size_t kCellsPerReadChunk = 32;

void stitchesToCells(const std::uint8_t* stitches, std::size_t count, int slotTotal,
                     const CKnitgridDoc::LayerRows& cells) {
    const auto oneFeederCode = static_cast<std::uint8_t>(slotTotal - 1);
    std::size_t c = 0;
    // The bound keeps a chunk from running past the row: with 70 cells two chunks cover 64 and the
    // loop below does the last 6.
    for (; c + kCellsPerReadChunk <= count; c += kCellsPerReadChunk) {
        std::array<std::uint8_t, kCellsPerReadChunk> in, pattern, rubber, combo;
        // Byte pointers may alias one another; the local arrays cannot overlap, which leaves the
        // compiler free to vectorise the loop.
        std::memcpy(in.data(), stitches + c, kCellsPerReadChunk);
        for (std::size_t k = 0; k < kCellsPerReadChunk; ++k) {
            const StitchCells cell = cellsOf(in[k], oneFeederCode);
            pattern[k] = cell.pattern;
            rubber[k] = cell.rubber;
            combo[k] = cell.combo;
        }
        std::memcpy(cells.pattern + c, pattern.data(), kCellsPerReadChunk);
        std::memcpy(cells.rubber + c, rubber.data(), kCellsPerReadChunk);
        std::memcpy(cells.combo + c, combo.data(), kCellsPerReadChunk);
    }
    for (; c < count; ++c) {
        const StitchCells cell = cellsOf(stitches[c], oneFeederCode);
        cells.pattern[c] = cell.pattern;
        cells.rubber[c] = cell.rubber;
        cells.combo[c] = cell.combo;
    }
}

// Everything but the rows, with the size checked against the file's length.
HlyContents parseHeader(std::span<const std::uint8_t> image) {
    using namespace hly;
    common::ByteReader in(image);
    HlyContents c;
    c.width = in.i16At(kWidthOffset);
    c.height = in.i16At(kHeightOffset);
    checkSize(c.width, c.height, image.size());
    // A count out of range is pulled to the nearest limit instead of refusing the file.
    c.colorCount = std::clamp<std::int16_t>(in.i16At(kColorCountOffset), 0, kMaxPictureColors);
    c.machineType = in.i16At(kMachineTypeOffset);
    c.cycleCount = std::min<std::int32_t>(in.u8At(kCycleCountOffset), kMaxCycles);
    // The size check has passed, so the image reaches beyond the 768 header bytes and these
    // offsets lie inside it. The records are read in sequence, so the field order must match the
    // file; those past cycleCount are read too.
    in.seek(kCyclesOffset);
    for (CycleRecord& record : c.cycles) {
        record.start = in.u16();
        record.end = in.u16();
        record.cycles = in.u16();
    }
    for (std::size_t i = 0; i < c.colors.size(); ++i) {
        // Stored as red, green, blue, 0 and read little-endian: bytes 10 20 30 00 (hex) give
        // 0x00302010.
        c.colors[i] = in.u32At(kColorTableOffset + kColorEntryBytes * i);
    }
    c.controlA.resize(static_cast<std::size_t>(c.height));
    c.controlB.resize(static_cast<std::size_t>(c.height));
    return c;
}

// With width 100, row 2 starts at 768 + 2 × 102 = 972; its control bytes are at 1072 and 1073.
std::size_t rowStart(std::size_t row, std::size_t width) {
    return hly::kRowsOffset + row * (width + hly::kControlBytesPerRow);
}

}  // namespace

HlyContents parseHly(std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> nothingToReuse;
    return parseHly(image, std::move(nothingToReuse));
}

HlyContents parseHly(std::span<const std::uint8_t> image, std::vector<std::uint8_t>&& reuse) {
    HlyContents c = parseHeader(image);
    // Taken only now that the file is accepted: a refused file leaves the
    // caller's buffer alone.
    c.stitchBytes = std::move(reuse);
    // Clearing keeps the capacity, which is what makes the reuse work. With room for the whole
    // grid reserved, the inserts below do not reallocate.
    c.stitchBytes.clear();
    const std::size_t width = static_cast<std::size_t>(c.width);
    const std::size_t height = static_cast<std::size_t>(c.height);
    common::reserveLarge(c.stitchBytes, width * height);
    for (std::size_t r = 0; r < height; ++r) {
        const std::uint8_t* row = image.data() + rowStart(r, width);
        c.stitchBytes.insert(c.stitchBytes.end(), row, row + width);
        c.controlA[r] = row[width];
        c.controlB[r] = row[width + 1];
    }
    return c;
}

HlyContents parseHly(std::vector<std::uint8_t>&& image, const common::ProgressMeter& progress) {
    // The header is parsed before any byte moves, so a refused image is still intact.
    HlyContents c = parseHeader(image);
    const std::size_t width = static_cast<std::size_t>(c.width);
    const std::size_t height = static_cast<std::size_t>(c.height);
    // Row r moves down to r × width, below where it was read from, so the
    // rows are packed in file order without a second buffer.
    std::uint8_t* bytes = image.data();
    for (std::size_t r = 0; r < height; ++r) {
        const std::uint8_t* row = bytes + rowStart(r, width);
        c.controlA[r] = row[width];
        c.controlB[r] = row[width + 1];
        // Source and target can overlap, so memcpy would not do: row 0 of width 1000 moves from
        // 768 .. 1767 to 0 .. 999.
        std::memmove(bytes + r * width, row, width);
        progress.update(r + 1, height);
    }
    // This only shrinks the vector, so the storage stays in place and is handed over whole.
    image.resize(width * height);
    c.stitchBytes = std::move(image);
    return c;
}

// Expects contents as parseHly returns them: the row buffers are indexed by width and height
// without a check. They are taken by value so that their storage can move into the document at the
// end.
void applyHly(CKnitgridDoc& doc, HlyContents c) {
    using namespace hly;
    doc.m_colorCount = c.colorCount;
    doc.m_cycleCount = c.cycleCount;
    doc.m_cycles = c.cycles;
    ColorTable table = doc.app().colorTable();
    std::copy(c.colors.begin(), c.colors.end(), table.begin());
    doc.app().setColorTable(table);

    doc.ApplyMachineType(c.machineType);
    doc.m_activeLayer = kPatternLayer;
    // Read after the machine type is applied, because N decides which codes mean 1F and tuck.
    const int n = doc.slotTotal();
    const std::size_t width = static_cast<std::size_t>(c.width);
    // Sized before the grid is rebuilt, as the callback writes into it by index.
    doc.m_controlCells.assign(static_cast<std::size_t>(c.height) * kControlColumns, 0);
    doc.replaceGridByRows(c.width, c.height, [&](int r, const CKnitgridDoc::LayerRows& cells) {
        const std::size_t row = static_cast<std::size_t>(r);
        stitchesToCells(c.stitchBytes.data() + row * width, width, n, cells);
        for (int k = 0; k < kControlColumns; ++k) {
            const ControlBit& where = kControlBits[static_cast<std::size_t>(k)];
            // Column 8, for example, is bit 5 of byte B, so a control B of 0x20 switches on that
            // column alone among those of byte B.
            std::uint8_t byte = where.inByteB ? c.controlB[row] : c.controlA[row];
            bool on = (byte >> where.bit) & 1;
            doc.m_controlCells[row * kControlColumns + static_cast<std::size_t>(k)] = on ? 1 : 0;
            std::size_t at = width + static_cast<std::size_t>(k);
            std::uint8_t value = on ? kRubberIndex : kBaseIndex;
            cells.pattern[at] = cells.rubber[at] = cells.combo[at] = value;
        }
    });
    doc.m_slotTotal = doc.slotTotal();
    // Moved only after the callback has read the last row. The document keeps the file's own
    // stitch bytes until prepareHlyWorkData rebuilds them from the layers.
    doc.m_stitchCodes = std::move(c.stitchBytes);
    doc.m_controlA = std::move(c.controlA);
    doc.m_controlB = std::move(c.controlB);
    doc.UpdateAllViews();
}

}  // namespace knitgrid
