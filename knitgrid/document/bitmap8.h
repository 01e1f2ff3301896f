#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "common/file_io.h"
#include "common/progress.h"
#include "knitgrid/document/colors.h"

namespace knitgrid {

// One palette entry as a bitmap stores it: blue, green, red, reserved.
struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    bool operator==(const PaletteEntry&) const = default;
};

constexpr Color colorOf(PaletteEntry entry) {
    return rgb(entry.red, entry.green, entry.blue);
}

// A picture of 8-bit palette indices. Rows are kept in the order an upright
// bitmap stores them: stored row 0 is the bottom row of the picture, whatever
// the file's own row order was. Rows carry no padding.
struct Bitmap8 {
    int width = 0;
    int height = 0;
    std::vector<PaletteEntry> palette;  // 1 .. 256 entries
    std::vector<std::uint8_t> pixels;   // width × height palette indices

    std::uint8_t at(int storedRow, int column) const {
        return pixels[static_cast<std::size_t>(storedRow) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(column)];
    }
};

constexpr int kBitmapPaletteSize = 256;
// The largest picture the reader holds: each side within what the pattern
// files can address, and no more pixels than a grid may have cells.
constexpr int kMaxBitmapSide = 32767;
constexpr std::size_t kMaxBitmapPixels = std::size_t{32} << 20;
// A file larger than this cannot hold a picture the reader accepts.
constexpr std::size_t kMaxBitmapFileBytes = std::size_t{64} << 20;

// Bytes of one stored row of an 8-bit bitmap: the width rounded up to 4.
constexpr std::size_t bitmapRowLength(int width) {
    return (static_cast<std::size_t>(width) * 8 + 31) / 32 * 4;
}

// Why a file was refused; each reason has a text of both languages.
enum class BitmapError {
    None,
    NotBitmap,               // no "BM" mark
    TruncatedHeader,         // shorter than its headers
    UnknownHeader,           // an information header size no bitmap has
    NotEightBit,             // any other bit depth
    BadPlanes,               // plane count other than 1
    BadSize,                 // zero or negative width or height
    TooLarge,                // a side or the pixel count beyond what is held
    BadPixelOffset,          // pixel data inside the headers or past the end
    BadPalette,              // no palette entry before the pixel data
    UnsupportedCompression,  // neither uncompressed nor RLE8
    CompressedTopDown,       // RLE8 rows cannot be stored top first
    TruncatedPixels,         // shorter than its pixel rows
    IndexBeyondPalette,      // a pixel names a colour the palette lacks
};

struct Bitmap8ReadResult {
    Bitmap8 bitmap;  // valid only when error is None
    BitmapError error = BitmapError::None;
    bool ok() const { return error == BitmapError::None; }
};

// Reads an 8-bit bitmap: Windows information headers of 40, 52, 56, 108 or
// 124 bytes, OS/2 headers of 12 bytes (three-byte palette entries) and of 16
// to 64 bytes, rows stored bottom first or top first, uncompressed or RLE8.
// Never reads outside `file`; a refused file gives the reason only.
Bitmap8ReadResult readBitmap8(std::span<const std::uint8_t> file);

// The same, taking the file's storage: the rows of an uncompressed file are
// packed in place and become the pixels, so a large picture is never held
// twice. The file is left unspecified. The rows move `progress` on
// (Cancelled when it asks to stop).
Bitmap8ReadResult readBitmap8(std::vector<std::uint8_t>&& file,
                              const common::ProgressMeter& progress = {});

// The base text id of the message for a refusal.
int bitmapErrorText(BitmapError error);

// Writes an uncompressed upright 8-bit bitmap: file header, 40-byte
// information header, the palette (colours used 0 when it has 256 entries),
// then the rows bottom first, each padded with zeros to its row length.
std::vector<std::uint8_t> writeBitmap8(const Bitmap8& bitmap);

// The same file written from rows held elsewhere and handed to `sink` in file
// order and in blocks: `storedRow(i)` gives the `width` palette indices of
// stored row i (0 the bottom row). Saves a large picture without gathering
// its rows into a Bitmap8 or its file into memory.
void writeBitmap8Rows(int width, int height, const std::vector<PaletteEntry>& palette,
                      const std::function<const std::uint8_t*(int storedRow)>& storedRow,
                      const common::ByteSink& sink);

}  // namespace knitgrid
