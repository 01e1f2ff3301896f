/*
 * Reads 8-bit BMP files into a palette and one byte per pixel, and writes such pictures back
 * uncompressed. Reading runs in a fixed order: header fields, checks on them, palette, pixels, and
 * last the check that the pixels stay within the palette. The first error ends it, and later steps
 * rely on what earlier ones proved. Both readers keep the rows bottom first, the order of a file
 * with positive height, so the writer emits them without flipping. They differ for uncompressed
 * pixels: one copies rows out of the file, the other packs them inside the buffer it is given.
 */
#include "knitgrid/document/bitmap8.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/file_io.h"
#include "common/large_buffer.h"
#include "knitgrid/document/bitmap_rle8.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

// File header.
constexpr std::size_t kTypeOffset = 0;
constexpr std::size_t kFileSizeOffset = 2;
constexpr std::size_t kPixelOffsetOffset = 10;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint16_t kBitmapType = 0x4D42;  // "BM"

// Information header, from the start of the file.
constexpr std::size_t kInfoSizeOffset = 14;
constexpr std::size_t kInfoWidthOffset = 18;
constexpr std::size_t kInfoHeightOffset = 22;
constexpr std::size_t kInfoPlanesOffset = 26;
constexpr std::size_t kInfoBitCountOffset = 28;
constexpr std::size_t kInfoCompressionOffset = 30;
constexpr std::size_t kInfoImageSizeOffset = 34;
constexpr std::size_t kInfoColorsUsedOffset = 46;
constexpr std::size_t kInfoColorsImportantOffset = 50;
// The 12-byte OS/2 header holds 16-bit width, height, planes and bit count.
constexpr std::size_t kCoreWidthOffset = 18;
constexpr std::size_t kCoreHeightOffset = 20;
constexpr std::size_t kCorePlanesOffset = 22;
constexpr std::size_t kCoreBitCountOffset = 24;

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kMinInfoHeaderSize = 16;  // the shortest OS/2 2.x header
constexpr std::uint32_t kMaxOs2HeaderSize = 64;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
// Fields an information header holds only when it is long enough.
constexpr std::uint32_t kHeaderSizeWithCompression = 20;
// Each limit is where the field ends, counted from the start of the information header: colours
// used lies at file offset 46, so 46 - 14 + 4 = 36; compression at 30 gives 20.
constexpr std::uint32_t kHeaderSizeWithColorsUsed = 36;

constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr int kEightBits = 8;
constexpr int kOnePlane = 1;
constexpr std::size_t kCoreEntrySize = 3;
constexpr std::size_t kInfoEntrySize = 4;

// The header's own length selects its layout. The range 16 to 64 takes in the common 40-byte
// header; 13 to 15 and 65 are examples of lengths refused.
bool knownHeaderSize(std::uint32_t size) {
    return size == kCoreHeaderSize || (size >= kMinInfoHeaderSize && size <= kMaxOs2HeaderSize) ||
           size == kV4HeaderSize || size == kV5HeaderSize;
}

// What the headers say, before any pixel is read.
struct Header {
    // Wider than the 32-bit file fields, so that negating the lowest possible height, -2147483648,
    // does not overflow.
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows stored top first
    int planes = 0;
    int bitCount = 0;
    std::uint32_t compression = kCompressionNone;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteStart = 0;
    std::size_t entrySize = kInfoEntrySize;
    std::size_t pixelOffset = 0;
};

// Copies the fields without judging them, apart from the file type and header length; checkHeader
// does the rest. Fields that a short header lacks keep their defaults, no compression and 0
// colours used.
BitmapError readHeader(const common::ByteReader& in, Header& header) {
    // 18 bytes are enough to read the type and the header length, which must be known before the
    // rest can be measured.
    if (!in.has(0, kInfoSizeOffset + 4)) return BitmapError::TruncatedHeader;
    if (in.u16At(kTypeOffset) != kBitmapType) return BitmapError::NotBitmap;
    std::uint32_t infoSize = in.u32At(kInfoSizeOffset);
    if (!knownHeaderSize(infoSize)) return BitmapError::UnknownHeader;
    // This covers the fixed fields read below: even the 16-byte header reaches offset 30, where
    // the bit count ends, and the 12-byte one reaches 26, the end of its own bit count.
    if (!in.has(kInfoSizeOffset, infoSize)) return BitmapError::TruncatedHeader;

    header.pixelOffset = in.u32At(kPixelOffsetOffset);
    header.paletteStart = kFileHeaderSize + infoSize;
    // Sizes in this layout are unsigned 16-bit values, so its height is never negative and its
    // rows are always taken as bottom first.
    if (infoSize == kCoreHeaderSize) {
        header.width = in.u16At(kCoreWidthOffset);
        header.height = in.u16At(kCoreHeightOffset);
        header.planes = in.u16At(kCorePlanesOffset);
        header.bitCount = in.u16At(kCoreBitCountOffset);
        header.entrySize = kCoreEntrySize;
        return BitmapError::None;
    }
    header.width = in.i32At(kInfoWidthOffset);
    header.height = in.i32At(kInfoHeightOffset);
    header.planes = in.u16At(kInfoPlanesOffset);
    header.bitCount = in.u16At(kInfoBitCountOffset);
    // A 16-byte header ends at offset 30, just where compression would begin; without the length
    // test, palette bytes would be read as the compression field.
    if (infoSize >= kHeaderSizeWithCompression)
        header.compression = in.u32At(kInfoCompressionOffset);
    if (infoSize >= kHeaderSizeWithColorsUsed) header.colorsUsed = in.u32At(kInfoColorsUsedOffset);
    return BitmapError::None;
}

// Establishes what the palette and pixel steps build on: positive width, at least one row, bounded
// size and a pixel offset that lies between the palette's start and the end of the file.
BitmapError checkHeader(const Header& header, std::size_t fileSize) {
    if (header.bitCount != kEightBits) return BitmapError::NotEightBit;
    if (header.planes != kOnePlane) return BitmapError::BadPlanes;
    if (header.width <= 0 || header.height == 0) return BitmapError::BadSize;
    std::int64_t rows = header.height < 0 ? -header.height : header.height;
    // The area has a limit of its own beside the two side limits. Both factors come from fields of
    // at most 32 bits, so their 64-bit product cannot overflow.
    if (header.width > kMaxBitmapSide || rows > kMaxBitmapSide ||
        static_cast<std::size_t>(header.width * rows) > kMaxBitmapPixels) {
        return BitmapError::TooLarge;
    }
    if (header.compression != kCompressionNone && header.compression != kCompressionRle8) {
        return BitmapError::UnsupportedCompression;
    }
    // decodeRle8 is given the height without its sign, so it could not tell that the rows run top
    // first.
    if (header.compression == kCompressionRle8 && header.height < 0) {
        return BitmapError::CompressedTopDown;
    }
    // readPalette subtracts paletteStart from pixelOffset in unsigned arithmetic, which would wrap
    // to a huge room if the offset were smaller. The upper limit keeps the later subspan calls
    // within the file. Equality passes on both sides.
    if (header.pixelOffset < header.paletteStart || header.pixelOffset > fileSize) {
        return BitmapError::BadPixelOffset;
    }
    return BitmapError::None;
}

// The palette holds "colours used" entries (0 meaning all 256; more than 256
// is taken as 256) and ends at the latest where the pixel data begins.
BitmapError readPalette(const common::ByteReader& in, const Header& header,
                        std::vector<PaletteEntry>& palette) {
    std::size_t declared = header.colorsUsed == 0 || header.colorsUsed > kBitmapPaletteSize
                               ? kBitmapPaletteSize
                               : header.colorsUsed;
    // Whole entries that fit before the pixels: with the palette at 54 and pixels at 1078, 1024 /
    // 4 = 256. With pixels at 454 there is room for 100, and a declared 256 is cut to that.
    std::size_t room = (header.pixelOffset - header.paletteStart) / header.entrySize;
    std::size_t count = std::min(declared, room);
    if (count == 0) return BitmapError::BadPalette;
    palette.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = header.paletteStart + i * header.entrySize;
        palette[i].blue = in.u8At(at);
        palette[i].green = in.u8At(at + 1);
        palette[i].red = in.u8At(at + 2);
        // Three-byte entries have no fourth byte; reading one here would take the blue of the next
        // entry.
        if (header.entrySize == kInfoEntrySize) palette[i].reserved = in.u8At(at + 3);
    }
    return BitmapError::None;
}

BitmapError readUncompressedRows(const common::ByteReader& in, const Header& header,
                                 Bitmap8& bitmap) {
    // Rows in the file are padded to a multiple of four bytes, so a width of 5 takes 8.
    std::size_t rowLength = bitmapRowLength(bitmap.width);
    std::size_t rows = static_cast<std::size_t>(bitmap.height);
    // One check serves all reads in the loop. It counts the padding of the last row too: 3 rows of
    // width 5 need 24 bytes, not 21.
    if (!in.has(header.pixelOffset, rowLength * rows)) return BitmapError::TruncatedPixels;
    auto width = static_cast<std::size_t>(bitmap.width);
    // Appended in stored order to reserved storage: each pixel written once.
    common::reserveLarge(bitmap.pixels, width * rows);
    for (std::size_t storedRow = 0; storedRow < rows; ++storedRow) {
        // A negative height means top first, so the order is reversed: with 3 rows, stored row 0
        // comes from file row 2.
        std::size_t fileRow = header.height < 0 ? rows - 1 - storedRow : storedRow;
        auto source = in.bytesAt(header.pixelOffset + fileRow * rowLength, width);
        bitmap.pixels.insert(bitmap.pixels.end(), source.begin(), source.end());
    }
    return BitmapError::None;
}

// The largest palette index of the pixels, taken in chunks of a fixed length,
// which the compiler turns into vector instructions.
std::uint8_t largestIndex(const std::vector<std::uint8_t>& pixels) {
    constexpr std::size_t kChunk = 64;
    std::uint8_t largest = 0;
    std::size_t i = 0;
    // Whole chunks only, so that the inner loop's length is constant. Of 150 pixels this loop
    // takes 128 and the one below the remaining 22; no pixels at all give 0.
    for (; i + kChunk <= pixels.size(); i += kChunk) {
        std::uint8_t chunk = 0;
        for (std::size_t k = 0; k < kChunk; ++k)
            chunk = std::max(chunk, pixels[i + k]);
        largest = std::max(largest, chunk);
    }
    for (; i < pixels.size(); ++i)
        largest = std::max(largest, pixels[i]);
    return largest;
}

}  // namespace

namespace {

// Headers and palette into `result`, and the picture's size; the pixels are
// left to the caller.
void readHeaders(std::span<const std::uint8_t> file, Header& header, Bitmap8ReadResult& result) {
    common::ByteReader in(file);
    // Each step runs only if the one before succeeded, since readPalette depends on the offsets
    // checkHeader has accepted.
    result.error = readHeader(in, header);
    if (result.error == BitmapError::None) result.error = checkHeader(header, file.size());
    if (result.error == BitmapError::None)
        result.error = readPalette(in, header, result.bitmap.palette);
    if (result.error != BitmapError::None) return;
    // Reached only with a checked header, so a failed read leaves the size unset. The height loses
    // its sign here; the row readers look at header.height for the direction.
    result.bitmap.width = static_cast<int>(header.width);
    result.bitmap.height = static_cast<int>(header.height < 0 ? -header.height : header.height);
}

// The rows of an uncompressed file packed in place at the start of its own
// storage, without their padding and in stored order, which then becomes the
// pixels. Row i moves to i × width, never past where row i itself or any
// later row begins in the file, so a row is read before anything is written
// over it.
BitmapError packRowsInPlace(std::vector<std::uint8_t>& file, const Header& header, Bitmap8& bitmap,
                            const common::ProgressMeter& progress) {
    const std::size_t rowLength = bitmapRowLength(bitmap.width);
    const auto rows = static_cast<std::size_t>(bitmap.height);
    const auto width = static_cast<std::size_t>(bitmap.width);
    // Tested before any byte moves, so a file that is too short is left as it was.
    if (!common::ByteReader(file).has(header.pixelOffset, rowLength * rows)) {
        return BitmapError::TruncatedPixels;
    }
    std::uint8_t* bytes = file.data();
    for (std::size_t fileRow = 0; fileRow < rows; ++fileRow) {
        // Source and target can overlap, which memcpy does not allow: with pixels at 1078 and a
        // width of 2000, row 0 moves from 1078 to 0 across its own bytes.
        std::memmove(bytes + fileRow * width, bytes + header.pixelOffset + fileRow * rowLength,
                     width);
        // Counts finished rows, so the last call reports all of them.
        progress.update(fileRow + 1, rows);
    }
    // Shrinking a vector does not reallocate it, so `bytes` stays valid for the swaps below.
    file.resize(width * rows);
    if (header.height < 0) {
        // Done after packing, when rows lie exactly `width` apart. Of 5 rows, 0 and 4 then 1 and 3
        // change places and the middle one stays. checkHeader has refused a height of 0, so rows -
        // 1 cannot wrap.
        for (std::size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(bytes + top * width, bytes + (top + 1) * width,
                             bytes + bottom * width);
        }
    }
    bitmap.pixels = std::move(file);
    return BitmapError::None;
}

// A full palette has an entry for every index.
void checkIndices(Bitmap8ReadResult& result) {
    const Bitmap8& bitmap = result.bitmap;
    // A byte cannot exceed 255, so the scan of the pixels is skipped for 256 entries. With 100
    // entries, index 99 passes and 100 is an error; the pixels stay in the result, so callers must
    // look at the error first.
    if (bitmap.palette.size() < kBitmapPaletteSize &&
        largestIndex(bitmap.pixels) >= bitmap.palette.size()) {
        result.error = BitmapError::IndexBeyondPalette;
    }
}

}  // namespace

// Only reads the caller's bytes, so the pixels are a second block of memory beside the file.
Bitmap8ReadResult readBitmap8(std::span<const std::uint8_t> file) {
    Bitmap8ReadResult result;
    Header header;
    readHeaders(file, header, result);
    if (!result.ok()) return result;
    Bitmap8& bitmap = result.bitmap;
    if (header.compression == kCompressionRle8) {
        bitmap.pixels = decodeRle8(file.subspan(header.pixelOffset), bitmap.width, bitmap.height);
    } else {
        result.error = readUncompressedRows(common::ByteReader(file), header, bitmap);
        if (!result.ok()) return result;
    }
    checkIndices(result);
    return result;
}

// May consume the caller's vector: a successful uncompressed read turns its storage into the
// pixels and needs no second buffer. After this call the caller should not count on the vector's
// contents.
Bitmap8ReadResult readBitmap8(std::vector<std::uint8_t>&& file,
                              const common::ProgressMeter& progress) {
    Bitmap8ReadResult result;
    Header header;
    readHeaders(file, header, result);
    if (!result.ok()) return result;
    Bitmap8& bitmap = result.bitmap;
    // Decoded pixels can outgrow the compressed bytes, so this branch does not pack them within
    // the file's buffer.
    if (header.compression == kCompressionRle8) {
        bitmap.pixels = decodeRle8(std::span<const std::uint8_t>(file).subspan(header.pixelOffset),
                                   bitmap.width, bitmap.height, progress);
    } else {
        result.error = packRowsInPlace(file, header, bitmap, progress);
        if (!result.ok()) return result;
    }
    checkIndices(result);
    return result;
}

// Gives the base id of the message for an error, and 0 where there is nothing to report. There is
// no default case, so a compiler that warns about unhandled enumerators can point out a new one.
int bitmapErrorText(BitmapError error) {
    switch (error) {
        case BitmapError::None:
            return 0;
        case BitmapError::NotBitmap:
            return text::kBitmapNotBitmap;
        case BitmapError::TruncatedHeader:
            return text::kBitmapTruncatedHeader;
        case BitmapError::UnknownHeader:
            return text::kBitmapUnknownHeader;
        case BitmapError::NotEightBit:
            return text::kNot256Colors;
        case BitmapError::BadPlanes:
            return text::kBitmapBadPlanes;
        case BitmapError::BadSize:
            return text::kBitmapBadSize;
        case BitmapError::TooLarge:
            return text::kBitmapTooLarge;
        case BitmapError::BadPixelOffset:
            return text::kBitmapBadPixelOffset;
        case BitmapError::BadPalette:
            return text::kBitmapBadPalette;
        case BitmapError::UnsupportedCompression:
            return text::kBitmapUnsupportedCompression;
        case BitmapError::CompressedTopDown:
            return text::kBitmapCompressedTopDown;
        case BitmapError::TruncatedPixels:
            return text::kBitmapTruncatedPixels;
        case BitmapError::IndexBeyondPalette:
            return text::kBitmapIndexBeyondPalette;
    }
    return 0;
}

std::vector<std::uint8_t> writeBitmap8(const Bitmap8& bitmap) {
    auto width = static_cast<std::size_t>(bitmap.width);
    std::vector<std::uint8_t> file;
    // Reserves the exact final size: a 5 by 3 picture with a full palette takes 14 + 40 + 1024 + 8
    // * 3 = 1102 bytes.
    file.reserve(kFileHeaderSize + kInfoHeaderSize + kInfoEntrySize * bitmap.palette.size() +
                 bitmapRowLength(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    writeBitmap8Rows(
        bitmap.width, bitmap.height, bitmap.palette,
        [&](int storedRow) {
            // Stored row 0 is the bottom row, and the pixels must hold width * height bytes for
            // this pointer to be valid in each row.
            return bitmap.pixels.data() + static_cast<std::size_t>(storedRow) * width;
        },
        common::appendTo(file));
    return file;
}

// Asks for one row at a time, so a caller need not hold the whole picture in one block. storedRow
// is called with 0 up to height - 1, bottom row first, and must return a pointer to at least
// `width` readable bytes.
void writeBitmap8Rows(int width, int height, const std::vector<PaletteEntry>& palette,
                      const std::function<const std::uint8_t*(int storedRow)>& storedRow,
                      const common::ByteSink& sink) {
    std::size_t rowLength = bitmapRowLength(width);
    auto rows = static_cast<std::size_t>(height);
    std::size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + kInfoEntrySize * palette.size();
    std::size_t fileSize = pixelOffset + rowLength * rows;
    // A full palette is written as 0, which readPalette takes as all 256; 16 entries are written
    // as 16.
    std::uint32_t colorsUsed =
        palette.size() == kBitmapPaletteSize ? 0 : static_cast<std::uint32_t>(palette.size());

    common::ByteWriter out(pixelOffset);
    out.u16At(kTypeOffset, kBitmapType);
    out.u32At(kFileSizeOffset, static_cast<std::uint32_t>(fileSize));
    out.u32At(kPixelOffsetOffset, static_cast<std::uint32_t>(pixelOffset));
    out.u32At(kInfoSizeOffset, kInfoHeaderSize);
    out.i32At(kInfoWidthOffset, width);
    // The positive height tells readers that the bottom row comes first, matching the order in
    // which the rows are requested below.
    out.i32At(kInfoHeightOffset, height);
    out.u16At(kInfoPlanesOffset, kOnePlane);
    out.u16At(kInfoBitCountOffset, kEightBits);
    out.u32At(kInfoCompressionOffset, kCompressionNone);
    // The format allows 0 here for uncompressed pixels.
    out.u32At(kInfoImageSizeOffset, 0);
    out.u32At(kInfoColorsUsedOffset, colorsUsed);
    out.u32At(kInfoColorsImportantOffset, 0);
    out.seek(kFileHeaderSize + kInfoHeaderSize);
    for (const PaletteEntry& entry : palette) {
        out.u8(entry.blue);
        out.u8(entry.green);
        out.u8(entry.red);
        out.u8(entry.reserved);
    }

    common::BlockWriter blocks(sink);
    blocks.write(out.data());
    const std::array<std::uint8_t, 3> padding{};
    // Between 0 and 3 bytes, so the array above suffices: a width of 5 needs 3, a width of 8 none,
    // and the span written after the row is then empty.
    const std::size_t paddingBytes = rowLength - static_cast<std::size_t>(width);
    for (std::size_t row = 0; row < rows; ++row) {
        blocks.write(std::span(storedRow(static_cast<int>(row)), static_cast<std::size_t>(width)));
        blocks.write(std::span(padding).first(paddingBytes));
    }
    blocks.flush();
}

}  // namespace knitgrid
