#include "knitgrid/picture/picture_format.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "common/byte_reader.h"
#include "common/errors.h"
#include "common/word_bytes.h"
#include "knitgrid/picture/jpeg_markers.h"

namespace knitgrid::picture {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 6> kGif87 = {'G', 'I', 'F', '8', '7', 'a'};
constexpr std::array<std::uint8_t, 6> kGif89 = {'G', 'I', 'F', '8', '9', 'a'};
constexpr std::array<std::uint8_t, 2> kBmpMark = {'B', 'M'};
// A JPEG file starts with its start-of-image marker.
constexpr std::array<std::uint8_t, 2> kJpegStart = {0xFF, 0xD8};

template <std::size_t N>
bool startsWith(std::span<const std::uint8_t> file, const std::array<std::uint8_t, N>& mark) {
    return file.size() >= N && std::equal(mark.begin(), mark.end(), file.begin());
}

// Rows of 1 .. 32 bits per pixel padded to whole 32-bit words.
std::uint64_t paddedRowBytes(std::uint64_t width, std::uint64_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// BMP: the file header names where the pixels start; uncompressed rows (and
// rows with bit-field masks) have a fixed length.
namespace bmp {
constexpr std::size_t kPixelOffset = 10;
constexpr std::size_t kInfoSize = 14;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kBitCount = 28;
constexpr std::size_t kCompression = 30;
constexpr std::size_t kCoreWidth = 18;
constexpr std::size_t kCoreHeight = 20;
constexpr std::size_t kCoreBitCount = 24;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kHeaderSizeWithCompression = 20;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
}  // namespace bmp

// Run-length coded rows (RLE8, RLE4): pairs of a count and a value; a
// count of 0 is an escape: end of line, end of picture, a move, or a literal
// run padded to an even length. The picture is whole when its end marker
// comes, or when every row has been given, before the file ends.
namespace rle {
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kMove = 2;
}  // namespace rle

bool bmpRunsEndEarly(const common::ByteReader& in, std::uint64_t at, std::uint64_t width,
                     std::uint64_t rows, bool fourBits) {
    std::uint64_t row = 0;
    std::uint64_t column = 0;
    while (row < rows) {
        if (at + 2 > in.size()) return true;
        std::uint8_t count = in.u8At(static_cast<std::size_t>(at));
        std::uint8_t value = in.u8At(static_cast<std::size_t>(at + 1));
        at += 2;
        if (count != 0) {
            column += count;
        } else if (value == rle::kEndOfLine) {
            ++row;
            column = 0;
        } else if (value == rle::kEndOfPicture) {
            return false;
        } else if (value == rle::kMove) {
            if (at + 2 > in.size()) return true;
            column += in.u8At(static_cast<std::size_t>(at));
            row += in.u8At(static_cast<std::size_t>(at + 1));
            at += 2;
        } else {
            std::uint64_t bytes = fourBits ? (value + 1u) / 2 : value;
            at += bytes + (bytes & 1);
            if (at > in.size()) return true;
            column += value;
        }
        // A last row filled to its end needs no end-of-line.
        if (row + 1 == rows && column >= width) return false;
    }
    return false;
}

bool bmpEndsEarly(const common::ByteReader& in) {
    using namespace bmp;
    std::uint64_t pixelOffset = in.u32At(kPixelOffset);
    std::uint32_t infoSize = in.u32At(kInfoSize);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kUncompressed;
    if (infoSize == kCoreHeaderSize) {
        width = in.u16At(kCoreWidth);
        height = in.u16At(kCoreHeight);
        bits = in.u16At(kCoreBitCount);
    } else {
        width = in.i32At(kWidth);
        height = in.i32At(kHeight);
        bits = in.u16At(kBitCount);
        if (infoSize >= kHeaderSizeWithCompression) compression = in.u32At(kCompression);
    }
    if (width <= 0 || height == 0 || bits == 0) return false;
    std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(height));
    if (compression == kRle8 || compression == kRle4)
        return bmpRunsEndEarly(in, pixelOffset, static_cast<std::uint64_t>(width), rows,
                               compression == kRle4);
    bool fixedRows =
        compression == kUncompressed || compression == kBitFields || compression == kAlphaBitFields;
    if (!fixedRows) return false;
    std::uint64_t needed =
        pixelOffset + paddedRowBytes(static_cast<std::uint64_t>(width), bits) * rows;
    return in.size() < needed;
}

// TGA: an 18-byte header, the image id, the colour map, then the pixels;
// image types 1, 2 and 3 store them uncompressed.
namespace tga {
constexpr std::size_t kHeaderSize = 18;
constexpr std::size_t kIdLength = 0;
constexpr std::size_t kColorMapType = 1;
constexpr std::size_t kImageType = 2;
constexpr std::size_t kColorMapLength = 5;
constexpr std::size_t kColorMapEntryBits = 7;
constexpr std::size_t kWidth = 12;
constexpr std::size_t kHeight = 14;
constexpr std::size_t kPixelBits = 16;
constexpr std::uint8_t kLastUncompressedType = 3;
}  // namespace tga

std::uint64_t bytesOfBits(std::uint64_t bits) {
    return (bits + 7) / 8;
}

// Types 9, 10 and 11 store them in packets: a byte whose high bit marks a
// run of one pixel repeated, or else a raw run, of (its low 7 bits + 1)
// pixels.
constexpr std::uint8_t kFirstRunLengthType = 9;
constexpr std::uint8_t kLastRunLengthType = 11;
constexpr std::uint8_t kRunPacket = 0x80;
constexpr std::uint8_t kPacketCount = 0x7F;

bool tgaPacketsEndEarly(const common::ByteReader& in, std::uint64_t at, std::uint64_t pixels,
                        std::uint64_t pixelBytes) {
    std::uint64_t done = 0;
    while (done < pixels) {
        if (at >= in.size()) return true;
        std::uint8_t packet = in.u8At(static_cast<std::size_t>(at));
        std::uint64_t count = (packet & kPacketCount) + 1u;
        at += 1 + ((packet & kRunPacket) ? pixelBytes : count * pixelBytes);
        done += count;
    }
    return at > in.size();
}

bool tgaEndsEarly(const common::ByteReader& in) {
    using namespace tga;
    std::uint8_t type = in.u8At(kImageType);
    const bool runLength = type >= kFirstRunLengthType && type <= kLastRunLengthType;
    if ((type == 0 || type > kLastUncompressedType) && !runLength) return false;
    std::uint64_t colorMap =
        in.u8At(kColorMapType) == 1
            ? std::uint64_t{in.u16At(kColorMapLength)} * bytesOfBits(in.u8At(kColorMapEntryBits))
            : 0;
    std::uint64_t pixelCount = std::uint64_t{in.u16At(kWidth)} * in.u16At(kHeight);
    std::uint64_t pixelBytes = bytesOfBits(in.u8At(kPixelBits));
    std::uint64_t start = kHeaderSize + in.u8At(kIdLength) + colorMap;
    if (runLength)
        return tgaPacketsEndEarly(in, start, pixelCount, std::max<std::uint64_t>(pixelBytes, 1));
    return in.size() < start + pixelCount * pixelBytes;
}

// GIF: the header, the logical screen with its global colour table, then
// extension blocks until the first image, whose compressed data is a chain of
// sub-blocks closed by one of length 0.
namespace gif {
constexpr std::size_t kScreenFlags = 10;
constexpr std::size_t kFirstBlock = 13;
constexpr std::uint8_t kHasColorTable = 0x80;
constexpr std::uint8_t kColorTableSizeBits = 0x07;
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::size_t kImageDescriptorSize = 9;  // after the 0x2C
constexpr std::size_t kImageFlags = 8;           // within the descriptor
}  // namespace gif

std::size_t colorTableBytes(std::uint8_t flags) {
    if ((flags & gif::kHasColorTable) == 0) return 0;
    return std::size_t{3} << (1 + (flags & gif::kColorTableSizeBits));
}

// Skips a chain of sub-blocks starting at `at`; returns the offset after its
// closing block. Throws FormatError when the file ends first.
std::size_t skipSubBlocks(const common::ByteReader& in, std::size_t at) {
    while (std::uint8_t length = in.u8At(at))
        at += 1 + std::size_t{length};
    return at + 1;
}

bool gifEndsEarly(const common::ByteReader& in) {
    using namespace gif;
    std::size_t at = kFirstBlock + colorTableBytes(in.u8At(kScreenFlags));
    while (true) {
        std::uint8_t block = in.u8At(at);
        if (block == kExtension) {
            at = skipSubBlocks(in, at + 2);
        } else if (block == kImage) {
            std::uint8_t flags = in.u8At(at + 1 + kImageFlags);
            at += 1 + kImageDescriptorSize + colorTableBytes(flags) + 1;  // + LZW code size
            skipSubBlocks(in, at);
            return false;
        } else {
            return false;  // a trailer or a stray byte: the decoder refuses that itself
        }
    }
}

// JPEG: every scan is followed, at the end of the picture, by the
// end-of-image marker.
bool jpegEndsEarly(std::span<const std::uint8_t> file) {
    return walkJpeg(file).endsInsideScan;
}

// PNG: after the signature, chunks of a 4-byte big-endian length, a 4-byte
// type, the data and a 4-byte check, up to the closing IEND chunk.
constexpr std::size_t kPngChunkOverhead = 12;
constexpr std::array<std::uint8_t, 4> kPngEnd = {'I', 'E', 'N', 'D'};

bool pngEndsEarly(std::span<const std::uint8_t> file) {
    std::uint64_t at = kPngSignature.size();
    while (at + kPngChunkOverhead <= file.size()) {
        auto offset = static_cast<std::size_t>(at);
        std::uint64_t length = common::bigEndian32(file, offset);
        bool last = std::equal(kPngEnd.begin(), kPngEnd.end(), file.begin() + offset + 4);
        at += kPngChunkOverhead + length;
        if (last) return at > file.size();
    }
    return true;
}

}  // namespace

PictureFormat sniffFormat(std::span<const std::uint8_t> file) {
    if (startsWith(file, kPngSignature)) return PictureFormat::Png;
    if (startsWith(file, kJpegStart)) return PictureFormat::Jpeg;
    if (startsWith(file, kGif87) || startsWith(file, kGif89)) return PictureFormat::Gif;
    if (startsWith(file, kBmpMark)) return PictureFormat::Bmp;
    return PictureFormat::TgaOrOther;
}

const char* formatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return "PNG";
        case PictureFormat::Jpeg:
            return "JPEG";
        case PictureFormat::Gif:
            return "GIF";
        case PictureFormat::Bmp:
            return "BMP";
        case PictureFormat::TgaOrOther:
            return "TGA";
    }
    return "";
}

bool endsBeforeItsData(PictureFormat format, std::span<const std::uint8_t> file) {
    common::ByteReader in(file);
    try {
        switch (format) {
            case PictureFormat::Bmp:
                return bmpEndsEarly(in);
            case PictureFormat::TgaOrOther:
                return tgaEndsEarly(in);
            case PictureFormat::Gif:
                return gifEndsEarly(in);
            case PictureFormat::Jpeg:
                return jpegEndsEarly(file);
            case PictureFormat::Png:
                return pngEndsEarly(file);
        }
    } catch (const common::FormatError&) {
        return true;  // a header or block reaches past the end
    }
    return false;
}

}  // namespace knitgrid::picture
