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

std::uint8_t stitchCode(std::uint8_t value, int slotTotal) {
    if (value == kTuckIndex) return static_cast<std::uint8_t>(slotTotal);
    if (value == kBaseIndex) return static_cast<std::uint8_t>(slotTotal - 1);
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
    std::size_t c = 0;
    for (; c + kChunk <= count; c += kChunk) {
        std::array<std::uint8_t, kChunk> p, r, m, outCodes, outMarks;
        std::memcpy(p.data(), pattern + c, kChunk);
        std::memcpy(r.data(), rubber + c, kChunk);
        std::memcpy(m.data(), combo + c, kChunk);
        for (std::size_t k = 0; k < kChunk; ++k) {
            outMarks[k] = stitchMarks(r[k], m[k]);
            outCodes[k] = static_cast<std::uint8_t>(stitchCode(p[k], slotTotal) | outMarks[k]);
        }
        std::memcpy(codes + c, outCodes.data(), kChunk);
        std::memcpy(marks + c, outMarks.data(), kChunk);
    }
    for (; c < count; ++c) {
        marks[c] = stitchMarks(rubber[c], combo[c]);
        codes[c] = static_cast<std::uint8_t>(stitchCode(pattern[c], slotTotal) | marks[c]);
    }
}

// The feeder group of a pattern value: {5,6,7}, {8,9,10}, … share a group;
// group 0 (values up to 4) never conflicts.
int feederGroup(std::uint8_t value) {
    return (value - 2) / 3;
}

// The column after the run of cells equal to row[from]. Eight cells are
// compared at a time; the first differing byte of eight is found from the
// lowest set bit of their difference (the first byte is the lowest).
int runEnd(const std::uint8_t* row, int from, int width) {
    constexpr std::uint64_t kEachByte = 0x0101010101010101;
    const std::uint8_t value = row[from];
    int k = from + 1;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t eightOfValue = kEachByte * value;
        for (std::uint64_t eight = 0; k + 8 <= width; k += 8) {
            std::memcpy(&eight, row + k, sizeof eight);
            if (std::uint64_t difference = eight ^ eightOfValue; difference != 0) {
                return k + std::countr_zero(difference) / 8;
            }
        }
    }
    while (k < width && row[k] == value)
        ++k;
    return k;
}

// A row keeps the spacing when no two different colours of one feeder group
// stand fewer than kMinFeederSpacing columns apart. One pass over the runs of
// equal cells: for each colour, the last column it was seen in; the first
// cell of a run conflicts with the nearest earlier cell of each other colour
// of its group. The rest of a run adds no conflict: any cell near enough to
// one of them is nearer still to the first.
bool rowKeepsSpacing(const std::uint8_t* row, int width) {
    constexpr int kNeverSeen = std::numeric_limits<int>::min() / 2;
    std::array<int, 256 + 3> lastSeen;  // room for the group of 254 and 255
    lastSeen.fill(kNeverSeen);
    for (int k = 0; k < width;) {
        const std::uint8_t value = row[k];
        const int group = feederGroup(value);
        if (group > 0) {
            const int first = group * 3 + 2;  // the group's colours are first .. first + 2
            for (int other = first; other < first + 3; ++other) {
                if (other != value &&
                    k - lastSeen[static_cast<std::size_t>(other)] < hly::kMinFeederSpacing) {
                    return false;
                }
            }
        }
        k = runEnd(row, k, width);
        lastSeen[value] = k - 1;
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
    const std::size_t cells = static_cast<std::size_t>(std::max(width, 0)) *
                              static_cast<std::size_t>(std::max(height, 0));

    doc.m_slotMap = buildSlotMap(doc.app().colorTable(), n);
    // The rows are built in buffers that stay in the cache and appended to
    // storage reserved for the whole grid: each byte is written once.
    doc.m_stitchCodes.clear();
    common::reserveLarge(doc.m_stitchCodes, cells);
    doc.m_stitchFlags.clear();
    common::reserveLarge(doc.m_stitchFlags, cells);
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(std::max(width, 0)));
    std::vector<std::uint8_t> marks(codes.size());
    doc.m_controlCells.assign(static_cast<std::size_t>(std::max(height, 0)) * kControlColumns, 0);
    doc.m_controlA.assign(static_cast<std::size_t>(std::max(height, 0)), 0);
    doc.m_controlB.assign(static_cast<std::size_t>(std::max(height, 0)), 0);
    doc.m_spacingOk = 1;

    for (int r = 0; r < height; ++r) {
        const std::uint8_t* pattern = &doc.m_pattern[doc.cellIndex(r, 0)];
        const std::uint8_t* rubber = &doc.m_rubber[doc.cellIndex(r, 0)];
        const std::uint8_t* combo = &doc.m_combo[doc.cellIndex(r, 0)];
        rowStitches(pattern, rubber, combo, codes.size(), n, codes.data(), marks.data());
        doc.m_stitchCodes.insert(doc.m_stitchCodes.end(), codes.begin(), codes.end());
        doc.m_stitchFlags.insert(doc.m_stitchFlags.end(), marks.begin(), marks.end());
        if (!rowKeepsSpacing(pattern, width)) doc.m_spacingOk = 0;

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
