/*
 * Tells what a file is from its first bytes, and falls back on the suffix only when no known magic
 * matches, so a PNG named "a.hly" is still a picture.
 */
#include "knitgrid/document/open_kind.h"

#include <algorithm>
#include <array>

namespace knitgrid {
namespace {

// Offset of the bits-per-pixel field of a bitmap's information header.
constexpr std::size_t kBmpBitCountOffset = 28;
constexpr std::uint16_t kEightBits = 8;

// The size is tested first, so that the comparison cannot run past a short head.
bool startsWith(std::span<const std::uint8_t> head, std::initializer_list<std::uint8_t> magic) {
    return head.size() >= magic.size() && std::equal(magic.begin(), magic.end(), head.begin());
}

constexpr std::array<std::string_view, 5> kPictureSuffixes = {"png", "jpg", "jpeg", "gif", "tga"};

}  // namespace

OpenKind openKindOf(std::string_view suffix, std::span<const std::uint8_t> head) {
    if (startsWith(head, {'B', 'M'})) {
        // Bytes 28 and 29 are both read below, so a bitmap head needs at least 30 bytes.
        if (head.size() < kBmpBitCountOffset + 2) return OpenKind::Unknown;
        // Low byte first: 08 00 gives 8 and Bitmap8, 18 00 gives 24 and Picture.
        auto bits = static_cast<std::uint16_t>(head[kBmpBitCountOffset] |
                                               head[kBmpBitCountOffset + 1] << 8);
        return bits == kEightBits ? OpenKind::Bitmap8 : OpenKind::Picture;
    }
    bool pictureMagic = startsWith(head, {0x89, 'P', 'N', 'G'}) ||
                        startsWith(head, {0xFF, 0xD8, 0xFF}) ||
                        startsWith(head, {'G', 'I', 'F', '8'});
    if (pictureMagic) return OpenKind::Picture;
    if (suffix == "hly") return OpenKind::Hly;
    // A bitmap that cannot be read is opened as one, so that the read says why.
    if (suffix == "bmp" && head.empty()) return OpenKind::Bitmap8;
    // A TGA gets here by its suffix alone, since no magic above covers it.
    if (std::find(kPictureSuffixes.begin(), kPictureSuffixes.end(), suffix) !=
        kPictureSuffixes.end()) {
        return OpenKind::Picture;
    }
    return OpenKind::Unknown;
}

}  // namespace knitgrid
