#pragma once

#include <cstddef>

// Byte layout of the machine's HLY pattern file. All numbers little-endian;
// every byte not named here is zero.
namespace knitgrid::hly {

constexpr std::size_t kMarkOffset = 0;  // "HL"
constexpr unsigned char kMark[2] = {0x48, 0x4C};
constexpr std::size_t kChecksum1Offset = 2;  // u16: sum of bytes 4 .. end
constexpr std::size_t kFileSizeOffset = 4;   // i32: kRowsOffset + (w + 2) × h
constexpr std::size_t kPathOffset = 8;       // first bytes of the file's own path
constexpr std::size_t kPathBytes = 14;
constexpr std::size_t kWidthOffset = 22;        // i16
constexpr std::size_t kHeightOffset = 24;       // i16
constexpr std::size_t kColorCountOffset = 26;   // i16
constexpr std::size_t kMachineTypeOffset = 28;  // i16
constexpr std::size_t kFeederSlotsOffset = 30;  // i16 × machine type
constexpr std::size_t kSlotMapOffset = 46;      // i16 × (N + 1)
constexpr std::size_t kCycleCountOffset = 101;  // u8
constexpr std::size_t kCyclesOffset = 102;      // 20 records of 3 × u16
constexpr std::size_t kCycleRecordBytes = 6;
constexpr std::size_t kColorTableOffset = 222;  // 22 × (red, green, blue, 0)
constexpr std::size_t kColorEntryBytes = 4;
constexpr std::size_t kReservedOffset = 512;  // reserved block, zero
constexpr std::size_t kReservedBytes = 108;
constexpr std::size_t kChecksum2Offset = 766;  // u16: sum of bytes 768 .. end
constexpr std::size_t kRowsOffset = 768;       // per row: w stitch bytes, control A, control B
constexpr std::size_t kControlBytesPerRow = 2;

// Stitch byte: bits 0 .. 5 the stitch code, then the two marks.
constexpr unsigned char kStitchCodeMask = 0x3F;
constexpr unsigned char kComboMark = 0x40;
constexpr unsigned char kRubberMark = 0x80;

// Pattern cells of two feeders of the same group closer than this many
// columns cannot be knitted.
constexpr int kMinFeederSpacing = 12;

}  // namespace knitgrid::hly
