#include "knitgrid/document/hly_reader.h"

#include <algorithm>
#include <string>

#include "common/byte_reader.h"
#include "common/errors.h"
#include "knitgrid/document/hly_controls.h"
#include "knitgrid/document/hly_format.h"

namespace knitgrid {
namespace {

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
        throw common::FormatError(fileSize, "the file ends after " + std::to_string(fileSize) +
                                                " bytes; its rows need " + std::to_string(needed));
    }
}

// The pattern-layer value of a stitch code: C-feeder colours below N − 1,
// 1F at N − 1, tuck at N and above.
std::uint8_t patternValue(std::uint8_t code, int slotTotal) {
    if (code < slotTotal - 1) return static_cast<std::uint8_t>(code + kFirstCFeederIndex);
    if (code == slotTotal - 1) return kBaseIndex;
    return kTuckIndex;
}

}  // namespace

HlyContents parseHly(std::span<const std::uint8_t> image) {
    using namespace hly;
    common::ByteReader in(image);
    HlyContents c;
    c.width = in.i16At(kWidthOffset);
    c.height = in.i16At(kHeightOffset);
    checkSize(c.width, c.height, image.size());
    c.colorCount = std::clamp<std::int16_t>(in.i16At(kColorCountOffset), 0, kMaxPictureColors);
    c.machineType = in.i16At(kMachineTypeOffset);
    c.cycleCount = std::min<std::int32_t>(in.u8At(kCycleCountOffset), kMaxCycles);
    in.seek(kCyclesOffset);
    for (CycleRecord& record : c.cycles) {
        record.start = in.u16();
        record.end = in.u16();
        record.cycles = in.u16();
    }
    for (std::size_t i = 0; i < c.colors.size(); ++i) {
        c.colors[i] = in.u32At(kColorTableOffset + kColorEntryBytes * i);
    }

    const std::size_t width = static_cast<std::size_t>(c.width);
    const std::size_t height = static_cast<std::size_t>(c.height);
    c.stitchBytes.resize(width * height);
    c.controlA.resize(height);
    c.controlB.resize(height);
    in.seek(kRowsOffset);
    for (std::size_t r = 0; r < height; ++r) {
        in.read(std::span(c.stitchBytes).subspan(r * width, width));
        c.controlA[r] = in.u8();
        c.controlB[r] = in.u8();
    }
    return c;
}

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
    doc.replaceGrid(c.width, c.height);
    doc.m_slotTotal = doc.slotTotal();
    const int n = doc.slotTotal();
    const std::size_t width = static_cast<std::size_t>(c.width);

    doc.m_controlCells.assign(static_cast<std::size_t>(c.height) * kControlColumns, 0);
    for (int r = 0; r < c.height; ++r) {
        const std::size_t row = static_cast<std::size_t>(r);
        for (std::size_t col = 0; col < width; ++col) {
            std::uint8_t s = c.stitchBytes[row * width + col];
            std::size_t at = doc.cellIndex(r, static_cast<int>(col));
            doc.m_pattern[at] = patternValue(s & kStitchCodeMask, n);
            doc.m_rubber[at] = (s & kRubberMark) ? kRubberIndex : kBaseIndex;
            doc.m_combo[at] = (s & kComboMark) ? kComboIndex : kBaseIndex;
        }
        for (int k = 0; k < kControlColumns; ++k) {
            const ControlBit& where = kControlBits[static_cast<std::size_t>(k)];
            std::uint8_t byte = where.inByteB ? c.controlB[row] : c.controlA[row];
            bool on = (byte >> where.bit) & 1;
            doc.m_controlCells[row * kControlColumns + static_cast<std::size_t>(k)] = on ? 1 : 0;
            std::size_t at = doc.cellIndex(r, c.width + k);
            std::uint8_t value = on ? kRubberIndex : kBaseIndex;
            doc.m_pattern[at] = doc.m_rubber[at] = doc.m_combo[at] = value;
        }
    }
    doc.m_stitchCodes = std::move(c.stitchBytes);
    doc.m_controlA = std::move(c.controlA);
    doc.m_controlB = std::move(c.controlB);
    doc.UpdateAllViews();
}

}  // namespace knitgrid
