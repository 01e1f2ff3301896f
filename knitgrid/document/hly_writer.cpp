#include "knitgrid/document/hly_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/byte_writer.h"
#include "common/checksum.h"
#include "common/file_io.h"
#include "common/large_buffer.h"
#include "knitgrid/document/hly_controls.h"
#include "knitgrid/document/hly_format.h"
#include "knitgrid/document/hly_spacing.h"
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

// The sum of the stitch bytes for the checksum, kept as one 16-bit sum per
// place in a chunk: the compiler then adds a whole chunk with a few vector
// instructions. Only the sum modulo 65536 counts, so lanes that wrap are
// right.
constexpr std::size_t kCellsPerWriteChunk = 32;

class StitchSum {
  public:
    std::array<std::uint16_t, kCellsPerWriteChunk>& lanes() { return m_lanes; }
    void add(std::uint8_t byte) { m_rest = static_cast<std::uint16_t>(m_rest + byte); }
    std::uint16_t total() const {
        std::uint32_t sum = m_rest;
        for (std::uint16_t lane : m_lanes)
            sum += lane;
        return static_cast<std::uint16_t>(sum);
    }

  private:
    std::array<std::uint16_t, kCellsPerWriteChunk> m_lanes{};
    std::uint16_t m_rest = 0;
};

// The stitch bytes of a row's cells, each code with its marks or-ed in, added
// to `sum` while they are at hand. The marks are made and used in the same
// step, never stored on their own. The bulk goes in chunks of a fixed length
// through local arrays, which the compiler turns into vector instructions;
// the rest one cell at a time.
void rowStitches(const std::uint8_t* pattern, const std::uint8_t* rubber, const std::uint8_t* combo,
                 std::size_t count, int slotTotal, std::uint8_t* codes, StitchSum& sum) {
    const auto tuckCode = static_cast<std::uint8_t>(slotTotal);
    std::array<std::uint16_t, kCellsPerWriteChunk>& lanes = sum.lanes();
    std::size_t c = 0;
    for (; c + kCellsPerWriteChunk <= count; c += kCellsPerWriteChunk) {
        std::array<std::uint8_t, kCellsPerWriteChunk> p, r, m, out;
        std::memcpy(p.data(), pattern + c, kCellsPerWriteChunk);
        std::memcpy(r.data(), rubber + c, kCellsPerWriteChunk);
        std::memcpy(m.data(), combo + c, kCellsPerWriteChunk);
        for (std::size_t k = 0; k < kCellsPerWriteChunk; ++k) {
            out[k] =
                static_cast<std::uint8_t>(stitchCode(p[k], tuckCode) | stitchMarks(r[k], m[k]));
            lanes[k] = static_cast<std::uint16_t>(lanes[k] + out[k]);
        }
        std::memcpy(codes + c, out.data(), kCellsPerWriteChunk);
    }
    for (; c < count; ++c) {
        codes[c] = static_cast<std::uint8_t>(stitchCode(pattern[c], tuckCode) |
                                             stitchMarks(rubber[c], combo[c]));
        sum.add(codes[c]);
    }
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
    doc.m_controlCells.assign(rows * kControlColumns, 0);
    doc.m_controlA.assign(rows, 0);
    doc.m_controlB.assign(rows, 0);
    doc.m_spacingOk = 1;
    RowSpacingCheck spacing(width);
    StitchSum rowsSum;

    for (int r = 0; r < height; ++r) {
        const std::uint8_t* pattern = &doc.m_pattern[doc.cellIndex(r, 0)];
        const std::uint8_t* rubber = &doc.m_rubber[doc.cellIndex(r, 0)];
        const std::uint8_t* combo = &doc.m_combo[doc.cellIndex(r, 0)];
        rowStitches(pattern, rubber, combo, rowLength, n, codes.row(), rowsSum);
        codes.commit();
        // One row that breaks the rule decides the verdict.
        if (doc.m_spacingOk && !spacing.keepsSpacing(pattern)) doc.m_spacingOk = 0;

        std::uint8_t* controlCells =
            &doc.m_controlCells[static_cast<std::size_t>(r) * kControlColumns];
        for (int k = 0; k < kControlColumns; ++k) {
            controlCells[k] = pattern[width + k] == 0 ? 1 : 0;
        }
        const std::uint8_t controlA = controlByte(controlCells, false);
        const std::uint8_t controlB = controlByte(controlCells, true);
        doc.m_controlA[static_cast<std::size_t>(r)] = controlA;
        doc.m_controlB[static_cast<std::size_t>(r)] = controlB;
        rowsSum.add(controlA);
        rowsSum.add(controlB);
    }
    doc.m_rowsChecksum = rowsSum.total();

    std::int32_t total = 0;
    for (std::int16_t slots : doc.m_feederSlots)
        total += slots;
    doc.m_slotTotal = total;
}

std::vector<int> spacingViolationRows(const CKnitgridDoc& doc) {
    std::vector<int> rows;
    RowSpacingCheck spacing(doc.m_width);
    for (int r = 0; r < doc.m_height; ++r) {
        if (!spacing.keepsSpacing(&doc.m_pattern[doc.cellIndex(r, 0)])) rows.push_back(r);
    }
    return rows;
}

namespace {

// The file up to its rows, both checksums included: checksum 2 covers the
// rows and comes with the work data, so the header can go first; checksum 1
// covers everything after itself, checksum 2 and the size field included.
std::vector<std::uint8_t> hlyHeader(const CKnitgridDoc& doc, std::string_view pathBytes) {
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

    w.u16At(kChecksum2Offset, doc.m_rowsChecksum);
    w.u16At(kChecksum1Offset,
            common::byteSum16(std::span(w.data()).subspan(kFileSizeOffset), doc.m_rowsChecksum));
    return std::move(w.data());
}

// The whole file in order, handed to `write` as the header, then each row's
// stitch bytes and its two control bytes.
template <class Write>
void writeHlyParts(const CKnitgridDoc& doc, std::string_view pathBytes, Write&& write) {
    const std::size_t width = static_cast<std::size_t>(doc.m_width);
    const std::size_t height = static_cast<std::size_t>(doc.m_height);
    write(std::span<const std::uint8_t>(hlyHeader(doc, pathBytes)));
    for (std::size_t r = 0; r < height; ++r) {
        const std::uint8_t controls[hly::kControlBytesPerRow] = {doc.m_controlA[r],
                                                                 doc.m_controlB[r]};
        write(std::span(doc.m_stitchCodes).subspan(r * width, width));
        write(std::span<const std::uint8_t>(controls));
    }
}

}  // namespace

void writeHly(const CKnitgridDoc& doc, std::string_view pathBytes, const common::ByteSink& sink) {
    common::BlockWriter out(sink);
    writeHlyParts(doc, pathBytes, [&](std::span<const std::uint8_t> part) { out.write(part); });
    out.flush();
}

// Straight into the image, without gathering blocks first: each byte is
// copied once.
std::vector<std::uint8_t> buildHlyImage(const CKnitgridDoc& doc, std::string_view pathBytes) {
    std::vector<std::uint8_t> image;
    common::reserveLarge(image, hly::kRowsOffset + (static_cast<std::size_t>(doc.m_width) +
                                                    hly::kControlBytesPerRow) *
                                                       static_cast<std::size_t>(doc.m_height));
    writeHlyParts(doc, pathBytes, [&](std::span<const std::uint8_t> part) {
        image.insert(image.end(), part.begin(), part.end());
    });
    return image;
}

}  // namespace knitgrid
