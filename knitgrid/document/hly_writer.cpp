#include "knitgrid/document/hly_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "common/byte_writer.h"
#include "common/checksum.h"
#include "common/file_io.h"
#include "common/large_buffer.h"
#include "knitgrid/document/hly_controls.h"
#include "knitgrid/document/hly_format.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {
namespace {

constexpr std::int16_t kBlankSlot = -1;

// Slot map entry i describes colour-table entry i + 4 for the C-feeder
// colours, then 1F, then tuck: its own index when the entry holds a colour,
// -1 when it is blank.
std::vector<std::int16_t> buildSlotMap(const ColorTable& colors, int slotTotal) {
    std::vector<std::int16_t> map(static_cast<std::size_t>(slotTotal + 1));
    for (int i = 0; i <= slotTotal; ++i) {
        int entry = i <= slotTotal - 2   ? i + kFirstCFeederIndex
                    : i == slotTotal - 1 ? kBaseIndex
                                         : kTuckIndex;
        map[static_cast<std::size_t>(i)] = colors[static_cast<std::size_t>(entry)] == kBlankColor
                                               ? kBlankSlot
                                               : static_cast<std::int16_t>(i);
    }
    return map;
}

// In bytes throughout, so the compiler converts 16 cells per vector
// instruction where ints would take four.
std::uint8_t stitchCode(std::uint8_t value, std::uint8_t tuckCode) {
    if (value == kTuckIndex) return tuckCode;
    if (value == kBaseIndex) return static_cast<std::uint8_t>(tuckCode - 1);
    return static_cast<std::uint8_t>(value - kFirstCFeederIndex);
}

std::uint8_t stitchMarks(std::uint8_t rubber, std::uint8_t combo) {
    return static_cast<std::uint8_t>((rubber == kRubberIndex ? hly::kRubberMark : 0) |
                                     (combo == kComboIndex ? hly::kComboMark : 0));
}

// Stitch codes with their marks, and the marks alone, of a row's cells. The
// bulk goes in chunks of a fixed length through local arrays, which the
// compiler turns into vector instructions; the rest one cell at a time.
constexpr std::size_t kChunk = 32;

void rowStitches(const std::uint8_t* pattern, const std::uint8_t* rubber, const std::uint8_t* combo,
                 std::size_t count, int slotTotal, std::uint8_t* codes, std::uint8_t* marks) {
    const auto tuckCode = static_cast<std::uint8_t>(slotTotal);
    std::size_t c = 0;
    for (; c + kChunk <= count; c += kChunk) {
        std::array<std::uint8_t, kChunk> p, r, m, outCodes, outMarks;
        std::memcpy(p.data(), pattern + c, kChunk);
        std::memcpy(r.data(), rubber + c, kChunk);
        std::memcpy(m.data(), combo + c, kChunk);
        for (std::size_t k = 0; k < kChunk; ++k) {
            outMarks[k] = stitchMarks(r[k], m[k]);
            outCodes[k] = static_cast<std::uint8_t>(stitchCode(p[k], tuckCode) | outMarks[k]);
        }
        std::memcpy(codes + c, outCodes.data(), kChunk);
        std::memcpy(marks + c, outMarks.data(), kChunk);
    }
    for (; c < count; ++c) {
        marks[c] = stitchMarks(rubber[c], combo[c]);
        codes[c] = static_cast<std::uint8_t>(stitchCode(pattern[c], tuckCode) | marks[c]);
    }
}

// The feeder group of a pattern value: {5,6,7}, {8,9,10}, … share a group;
// group 0 (values up to 4) never conflicts.
int feederGroup(std::uint8_t value) {
    return (value - 2) / 3;
}

// Bit 7 of each byte of the result is set where that byte of `x` is not zero.
std::uint64_t nonZeroBytes(std::uint64_t x) {
    constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7F;
    return (((x & kLowSevenBits) + kLowSevenBits) | x) & ~kLowSevenBits;
}

// The spacing rule seen from the first cell of a run of equal cells: no
// other colour of its feeder group may have been seen fewer than
// kMinFeederSpacing columns before. For each colour the column from which it
// no longer conflicts is kept; zero, for a colour not seen yet, lets a fresh
// check start from a plain zero fill.
class SpacingCheck {
  public:
    // The run that ended at column `at` − 1 and the one starting at `at`.
    bool runStartKeepsSpacing(const std::uint8_t* row, int at) {
        if (at > 0) m_clearFrom[row[at - 1]] = at - 1 + hly::kMinFeederSpacing;
        const std::uint8_t value = row[at];
        const int group = feederGroup(value);
        if (group == 0) return true;
        const int first = group * 3 + 2;  // the group's colours are first .. first + 2
        // Bitwise, without an early exit: the three tests then compile
        // without branches, which the colours of a picture would mislead.
        bool conflict = false;
        for (int other = first; other < first + 3; ++other) {
            conflict |= (other != value) & (at < m_clearFrom[static_cast<std::size_t>(other)]);
        }
        return !conflict;
    }

  private:
    std::array<int, 256 + 3> m_clearFrom{};  // room for the group of 254 and 255
};

// A row keeps the spacing when no two different colours of one feeder group
// stand fewer than kMinFeederSpacing columns apart. Only the first cell of a
// run of equal cells can add a conflict: any cell near enough to a later one
// is nearer still to the first. The run starts are found eight cells at a
// time, as the bytes that differ from the cell before; each start is taken
// from the mask of those bytes, so long runs cost almost nothing and no step
// waits for the end of the run before it.
bool rowKeepsSpacing(const std::uint8_t* row, int width) {
    if (width <= 0) return true;
    SpacingCheck check;
    if (!check.runStartKeepsSpacing(row, 0)) return false;
    int k = 1;
    if constexpr (std::endian::native == std::endian::little) {
        for (; k + 8 <= width; k += 8) {
            std::uint64_t here = 0, before = 0;
            std::memcpy(&here, row + k, sizeof here);
            std::memcpy(&before, row + k - 1, sizeof before);
            // The first cell is the lowest byte.
            for (std::uint64_t starts = nonZeroBytes(here ^ before); starts != 0;
                 starts &= starts - 1) {
                if (!check.runStartKeepsSpacing(row, k + std::countr_zero(starts) / 8)) {
                    return false;
                }
            }
        }
    }
    for (; k < width; ++k) {
        if (row[k] != row[k - 1] && !check.runStartKeepsSpacing(row, k)) return false;
    }
    return true;
}

std::uint8_t controlByte(const std::uint8_t* cells, bool byteB) {
    std::uint8_t byte = 0;
    for (int column = 0; column < kControlColumns; ++column) {
        const hly::ControlBit& where = hly::kControlBits[static_cast<std::size_t>(column)];
        if (where.inByteB == byteB && cells[column] != 0) {
            byte = static_cast<std::uint8_t>(byte | (1u << where.bit));
        }
    }
    return byte;
}

}  // namespace

void prepareHlyWorkData(CKnitgridDoc& doc) {
    const int n = doc.slotTotal();
    const int width = doc.m_width;
    const int height = doc.m_height;

    doc.m_slotMap = buildSlotMap(doc.app().colorTable(), n);
    const auto rowLength = static_cast<std::size_t>(std::max(width, 0));
    const auto rows = static_cast<std::size_t>(std::max(height, 0));
    common::RowFiller codes(doc.m_stitchCodes, rowLength, rows);
    common::RowFiller marks(doc.m_stitchFlags, rowLength, rows);
    doc.m_controlCells.assign(rows * kControlColumns, 0);
    doc.m_controlA.assign(rows, 0);
    doc.m_controlB.assign(rows, 0);
    doc.m_spacingOk = 1;

    for (int r = 0; r < height; ++r) {
        const std::uint8_t* pattern = &doc.m_pattern[doc.cellIndex(r, 0)];
        const std::uint8_t* rubber = &doc.m_rubber[doc.cellIndex(r, 0)];
        const std::uint8_t* combo = &doc.m_combo[doc.cellIndex(r, 0)];
        rowStitches(pattern, rubber, combo, rowLength, n, codes.row(), marks.row());
        codes.commit();
        marks.commit();
        // One row that breaks the rule decides the verdict.
        if (doc.m_spacingOk && !rowKeepsSpacing(pattern, width)) doc.m_spacingOk = 0;

        std::uint8_t* controlCells =
            &doc.m_controlCells[static_cast<std::size_t>(r) * kControlColumns];
        for (int k = 0; k < kControlColumns; ++k) {
            controlCells[k] = pattern[width + k] == 0 ? 1 : 0;
        }
        doc.m_controlA[static_cast<std::size_t>(r)] = controlByte(controlCells, false);
        doc.m_controlB[static_cast<std::size_t>(r)] = controlByte(controlCells, true);
    }

    std::int32_t total = 0;
    for (std::int16_t slots : doc.m_feederSlots)
        total += slots;
    doc.m_slotTotal = total;
}

std::vector<int> spacingViolationRows(const CKnitgridDoc& doc) {
    std::vector<int> rows;
    for (int r = 0; r < doc.m_height; ++r) {
        if (!rowKeepsSpacing(&doc.m_pattern[doc.cellIndex(r, 0)], doc.m_width)) rows.push_back(r);
    }
    return rows;
}

void writeHly(const CKnitgridDoc& doc, std::string_view pathBytes, const common::ByteSink& sink) {
    using namespace hly;
    const std::size_t width = static_cast<std::size_t>(doc.m_width);
    const std::size_t height = static_cast<std::size_t>(doc.m_height);
    const std::size_t rowBytes = width + kControlBytesPerRow;

    common::ByteWriter w(kRowsOffset);
    w.bytesAt(kMarkOffset, kMark);
    w.i32At(kFileSizeOffset, static_cast<std::int32_t>(kRowsOffset + rowBytes * height));
    std::size_t pathLength = std::min(pathBytes.size(), kPathBytes);
    w.bytesAt(kPathOffset,
              std::span(reinterpret_cast<const std::uint8_t*>(pathBytes.data()), pathLength));
    w.i16At(kWidthOffset, doc.m_width);
    w.i16At(kHeightOffset, doc.m_height);
    w.i16At(kColorCountOffset, doc.m_colorCount);
    w.i16At(kMachineTypeOffset, doc.m_machineType);
    for (std::size_t i = 0; i < doc.m_feederSlots.size(); ++i) {
        w.i16At(kFeederSlotsOffset + 2 * i, doc.m_feederSlots[i]);
    }
    for (std::size_t i = 0; i < doc.m_slotMap.size(); ++i) {
        w.i16At(kSlotMapOffset + 2 * i, doc.m_slotMap[i]);
    }

    const std::size_t cycles =
        static_cast<std::size_t>(std::clamp(doc.m_cycleCount, 0, kMaxCycles));
    w.u8At(kCycleCountOffset, static_cast<std::uint8_t>(cycles));
    for (std::size_t i = 0; i < cycles; ++i) {
        const CycleRecord& record = doc.m_cycles[i];
        std::size_t at = kCyclesOffset + kCycleRecordBytes * i;
        w.u16At(at, record.start);
        w.u16At(at + 2, record.end);
        w.u16At(at + 4, record.cycles);
    }

    // A colour 0x00BBGGRR is stored red, green, blue, 0; the blank marker as four 0xCC.
    for (std::size_t i = 0; i < kColorIndexCount; ++i) {
        w.u32At(kColorTableOffset + kColorEntryBytes * i, doc.app().colorTable()[i]);
    }

    // Checksum 2 covers the rows; checksum 1 everything after itself,
    // checksum 2 and the size field included, so it is computed last. The
    // rows' sum comes from the work data, so the header can go first.
    const std::uint16_t rowsSum = common::byteSum16(
        doc.m_stitchCodes, common::byteSum16(doc.m_controlA, common::byteSum16(doc.m_controlB)));
    w.u16At(kChecksum2Offset, rowsSum);
    w.u16At(kChecksum1Offset,
            common::byteSum16(std::span(w.data()).subspan(kFileSizeOffset), rowsSum));

    common::BlockWriter out(sink);
    out.write(w.data());
    for (std::size_t r = 0; r < height; ++r) {
        const std::uint8_t controls[kControlBytesPerRow] = {doc.m_controlA[r], doc.m_controlB[r]};
        out.write(std::span(doc.m_stitchCodes).subspan(r * width, width));
        out.write(controls);
    }
    out.flush();
}

std::vector<std::uint8_t> buildHlyImage(const CKnitgridDoc& doc, std::string_view pathBytes) {
    std::vector<std::uint8_t> image;
    image.reserve(hly::kRowsOffset +
                  (static_cast<std::size_t>(doc.m_width) + hly::kControlBytesPerRow) *
                      static_cast<std::size_t>(doc.m_height));
    writeHly(doc, pathBytes, common::appendTo(image));
    return image;
}

}  // namespace knitgrid
