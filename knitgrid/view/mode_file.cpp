/*
 * Converts a mode picture to and from an uncompressed 8-bit bitmap file, and reduces such a
 * picture to a stencil of set and unset cells. Pictures are held top row first, while written
 * files are bottom row first, so both directions flip the rows. Reading checks the header, then
 * the dimensions, then the extent of the pixel data before it allocates or copies anything, and
 * reports a refusal through a text id. Pixel bytes are taken as they stand, without consulting the
 * file's palette.
 */
#include "knitgrid/view/mode_file.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "knitgrid/view/edit_text_ids.h"

namespace knitgrid::view {
namespace {

// Bitmap file and information header, offsets from the start of the file.
constexpr std::size_t kTypeOffset = 0;
constexpr std::size_t kFileSizeOffset = 2;
constexpr std::size_t kPixelOffsetOffset = 10;
constexpr std::size_t kInfoSizeOffset = 14;
constexpr std::size_t kWidthOffset = 18;
constexpr std::size_t kHeightOffset = 22;
constexpr std::size_t kPlanesOffset = 26;
constexpr std::size_t kBitCountOffset = 28;
constexpr std::size_t kCompressionOffset = 30;
constexpr std::size_t kPaletteOffset = 54;

constexpr std::uint16_t kBitmapType = 0x4D42;  // "BM"
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kEightBits = 8;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::size_t kPaletteEntries = 256;
constexpr std::size_t kPaletteEntrySize = 4;
// 54 + 256 * 4 = 1078, the place where writeModeFile puts the pixels; readModeFile takes the
// offset from the file instead.
constexpr std::size_t kPixelRowsOffset = kPaletteOffset + kPaletteEntries * kPaletteEntrySize;

// A mode is a small stencil; this bounds what a file may make us hold.
constexpr std::int64_t kMaxModeFileSide = 4096;

// Bitmap rows are padded to a multiple of four bytes: a width of 5 takes 40 bits, which round up
// to two 32-bit units, or 8 bytes.
std::size_t rowLength(int width) {
    return (static_cast<std::size_t>(width) * 8 + 31) / 32 * 4;
}

ModeReadResult refused(int textId) {
    ModeReadResult result;
    result.textId = textId;
    return result;
}

}  // namespace

Mode modeOf(const ModePicture& picture) {
    Mode mode;
    if (picture.empty()) return mode;
    mode.width = picture.width;
    mode.height = picture.height;
    mode.cells.resize(picture.pixels.size());
    // A cell becomes 1 only where the pixel equals kModeSetPixel; any other value becomes 0.
    std::transform(picture.pixels.begin(), picture.pixels.end(), mode.cells.begin(),
                   [](std::uint8_t p) { return std::uint8_t{p == kModeSetPixel}; });
    return mode;
}

// The picture must hold width * height pixels, as each row is cut from them without a further
// check.
std::vector<std::uint8_t> writeModeFile(const ModePicture& picture) {
    std::size_t length = rowLength(picture.width);
    auto rows = static_cast<std::size_t>(picture.height);
    std::size_t fileSize = kPixelRowsOffset + length * rows;
    common::ByteWriter out(fileSize);
    out.u16At(kTypeOffset, kBitmapType);
    out.u32At(kFileSizeOffset, static_cast<std::uint32_t>(fileSize));
    out.u32At(kPixelOffsetOffset, static_cast<std::uint32_t>(kPixelRowsOffset));
    out.u32At(kInfoSizeOffset, kInfoHeaderSize);
    out.i32At(kWidthOffset, picture.width);
    // A positive height declares the rows to be stored from the bottom up, which the copying loop
    // below must match.
    out.i32At(kHeightOffset, picture.height);
    out.u16At(kPlanesOffset, 1);
    out.u16At(kBitCountOffset, kEightBits);
    // Compression, image size, resolutions and colour counts stay 0.
    for (std::size_t i = 0; i < kPaletteEntries; ++i) {
        // A grey ramp makes each pixel value its own brightness in other programs.
        auto grey = static_cast<std::uint8_t>(i);
        std::size_t at = kPaletteOffset + i * kPaletteEntrySize;
        out.u8At(at, grey);
        out.u8At(at + 1, grey);
        out.u8At(at + 2, grey);
    }
    auto width = static_cast<std::size_t>(picture.width);
    for (std::size_t r = 0; r < rows; ++r) {
        // With 3 rows, file row 0 takes picture row 2.
        std::size_t fromTop = rows - 1 - r;
        out.bytesAt(kPixelRowsOffset + r * length,
                    std::span(picture.pixels).subspan(fromTop * width, width));
    }
    return out.release();
}

ModeReadResult readModeFile(std::span<const std::uint8_t> file) {
    common::ByteReader in(file);
    // The length test has to come first, because the header fields are read at fixed offsets below
    // 54.
    if (!in.has(0, kPaletteOffset) || in.u16At(kTypeOffset) != kBitmapType) {
        return refused(text::kModeFileDamaged);
    }
    // Tested ahead of the other fields so that a bitmap of another colour depth gets its own
    // message and not the one for damage.
    if (in.u16At(kBitCountOffset) != kEightBits) return refused(text::kNot256ColorPicture);
    std::uint32_t infoSize = in.u32At(kInfoSizeOffset);
    // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
    std::int64_t width = in.i32At(kWidthOffset);
    std::int64_t height = in.i32At(kHeightOffset);
    bool topDown = height < 0;
    std::int64_t rows = topDown ? -height : height;
    // A longer information header is accepted. The side limits must hold before the casts to int
    // and the resize below.
    if (infoSize < kInfoHeaderSize || in.u16At(kPlanesOffset) != 1 ||
        in.u32At(kCompressionOffset) != kUncompressed || width < 1 || rows < 1 ||
        width > kMaxModeFileSide || rows > kMaxModeFileSide) {
        return refused(text::kModeFileDamaged);
    }
    ModeReadResult result;
    ModePicture& picture = result.picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(rows);
    std::size_t length = rowLength(picture.width);
    std::size_t pixelOffset = in.u32At(kPixelOffsetOffset);
    // Requires complete padded rows, the last one included, so no read in the copying loop passes
    // the end of the file.
    if (pixelOffset < kPaletteOffset || !in.has(pixelOffset, length * picture.height)) {
        return refused(text::kModeFileDamaged);
    }
    auto w = static_cast<std::size_t>(picture.width);
    auto h = static_cast<std::size_t>(picture.height);
    picture.pixels.resize(w * h);
    for (std::size_t r = 0; r < h; ++r) {
        std::size_t fromTop = topDown ? r : h - 1 - r;
        // Steps by the padded length but takes only w bytes, which leaves the padding out of the
        // picture.
        auto source = in.bytesAt(pixelOffset + r * length, w);
        std::copy(source.begin(), source.end(), picture.pixels.begin() + fromTop * w);
    }
    return result;
}

}  // namespace knitgrid::view
