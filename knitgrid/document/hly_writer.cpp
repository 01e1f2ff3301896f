#include "knitgrid/document/hly_writer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/byte_writer.h"
#include "common/checksum.h"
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

// The feeder group of a pattern value: {5,6,7}, {8,9,10}, … share a group;
// group 0 (values up to 4) never conflicts.
int feederGroup(std::uint8_t value) {
    return (value - 2) / 3;
}

// A row keeps the spacing when no two different colours of one feeder group
// stand fewer than kMinFeederSpacing columns apart. One pass: for each
// colour, the column it was last seen in; a cell conflicts with the nearest
// earlier cell of each other colour of its group.
bool rowKeepsSpacing(const std::uint8_t* row, int width) {
    constexpr int kNeverSeen = std::numeric_limits<int>::min() / 2;
    std::array<int, 256 + 3> lastSeen;  // room for the group of 254 and 255
    lastSeen.fill(kNeverSeen);
    for (int k = 0; k < width; ++k) {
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
        lastSeen[value] = k;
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
    // Every cell is written below: only grown arrays are cleared first.
    doc.m_stitchCodes.resize(cells);
    doc.m_stitchFlags.resize(cells);
    doc.m_controlCells.assign(static_cast<std::size_t>(std::max(height, 0)) * kControlColumns, 0);
    doc.m_controlA.assign(static_cast<std::size_t>(std::max(height, 0)), 0);
    doc.m_controlB.assign(static_cast<std::size_t>(std::max(height, 0)), 0);
    doc.m_spacingOk = 1;

    for (int r = 0; r < height; ++r) {
        const std::uint8_t* pattern = &doc.m_pattern[doc.cellIndex(r, 0)];
        const std::uint8_t* rubber = &doc.m_rubber[doc.cellIndex(r, 0)];
        const std::uint8_t* combo = &doc.m_combo[doc.cellIndex(r, 0)];
        const std::size_t out = static_cast<std::size_t>(r) * static_cast<std::size_t>(width);
        for (int c = 0; c < width; ++c) {
            std::uint8_t flags = 0;
            if (rubber[c] == kRubberIndex) flags |= hly::kRubberMark;
            if (combo[c] == kComboIndex) flags |= hly::kComboMark;
            doc.m_stitchFlags[out + c] = flags;
            doc.m_stitchCodes[out + c] = stitchCode(pattern[c], n) | flags;
        }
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

std::vector<std::uint8_t> buildHlyImage(const CKnitgridDoc& doc, std::string_view pathBytes) {
    using namespace hly;
    const std::size_t width = static_cast<std::size_t>(doc.m_width);
    const std::size_t height = static_cast<std::size_t>(doc.m_height);
    const std::size_t rowBytes = width + kControlBytesPerRow;

    common::ByteWriter w(kRowsOffset + rowBytes * height);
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

    for (std::size_t r = 0; r < height; ++r) {
        std::size_t at = kRowsOffset + rowBytes * r;
        w.bytesAt(at, std::span(doc.m_stitchCodes).subspan(r * width, width));
        w.u8At(at + width, doc.m_controlA[r]);
        w.u8At(at + width + 1, doc.m_controlB[r]);
    }

    // Checksum 2 covers the rows; checksum 1 everything after itself,
    // checksum 2 and the size field included, so it is computed last.
    auto from = [&w](std::size_t offset) { return std::span(w.data()).subspan(offset); };
    w.u16At(kChecksum2Offset, common::byteSum16(from(kRowsOffset)));
    w.u16At(kChecksum1Offset, common::byteSum16(from(kFileSizeOffset)));
    return w.release();
}

}  // namespace knitgrid
