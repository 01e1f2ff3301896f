/*
 * Reads from a picture's Exif data how it is to be turned and moves the pixels accordingly.
 * exifOrientation() searches the first TIFF directory and falls back to kUpright for data it
 * cannot follow; orientPicture() then writes each stored pixel to its shown place. TiffReader's
 * number reads check no bounds, so readByteOrder() and has() must come first.
 */
#include "knitgrid/picture/orientation.h"

#include <cstring>

namespace knitgrid::picture {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kHeaderBytes = 8;
// Two bytes of tag, two of type, four of count and four of value.
constexpr std::size_t kEntryBytes = 12;
constexpr std::size_t kEntryCountBytes = 2;

// TIFF data starts with "II" (little-endian numbers) or "MM" (big-endian).
class TiffReader {
  public:
    explicit TiffReader(std::span<const std::uint8_t> data) : m_data(data) {}
    bool bigEndian() const { return m_big; }
    bool readByteOrder() {
        if (m_data.size() < kHeaderBytes) return false;
        if (m_data[0] == 'I' && m_data[1] == 'I')
            m_big = false;
        else if (m_data[0] == 'M' && m_data[1] == 'M')
            m_big = true;
        else
            return false;
        return true;
    }
    // Compares with what is left after `at` instead of adding, since a sum could wrap around. Of
    // 20 bytes, 8 fit at 12 but not at 13.
    bool has(std::size_t at, std::size_t bytes) const {
        return at <= m_data.size() && bytes <= m_data.size() - at;
    }
    std::uint32_t u16(std::size_t at) const {
        return m_big ? (std::uint32_t{m_data[at]} << 8 | m_data[at + 1])
                     : (std::uint32_t{m_data[at + 1]} << 8 | m_data[at]);
    }
    std::uint32_t u32(std::size_t at) const {
        return m_big ? (u16(at) << 16 | u16(at + 2)) : (u16(at + 2) << 16 | u16(at));
    }

  private:
    std::span<const std::uint8_t> m_data;
    bool m_big = false;
};

}  // namespace

int exifOrientation(std::span<const std::uint8_t> tiff) {
    TiffReader in(tiff);
    if (!in.readByteOrder()) return kUpright;
    std::size_t directory = in.u32(4);
    if (!in.has(directory, kEntryCountBytes)) return kUpright;
    std::size_t entries = in.u16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        std::size_t entry = directory + kEntryCountBytes + i * kEntryBytes;
        // The count comes from the file and may promise more entries than there are; the search
        // ends at the first that does not fit.
        if (!in.has(entry, kEntryBytes)) break;
        if (in.u16(entry) != kOrientationTag) continue;
        if (in.u16(entry + 2) != kShortType) return kUpright;
        // A short fills the first two bytes of the four-byte value field in either byte order, so
        // it is read as 16 bits.
        auto value = static_cast<int>(in.u16(entry + 8));
        return value >= kUpright && value <= kLastOrientation ? value : kUpright;
    }
    return kUpright;
}

RgbaPicture orientPicture(const RgbaPicture& picture, int orientation) {
    if (orientation <= kUpright || orientation > kLastOrientation) return picture;
    // Must agree with the switch: cases 5 to 8 take tx from y, so the output needs the stored
    // height as its width.
    const bool swap = swapsSides(orientation);
    RgbaPicture out;
    out.width = swap ? picture.height : picture.width;
    out.height = swap ? picture.width : picture.height;
    out.rgba.resize(out.pixelCount() * RgbaPicture::kChannels);
    const int w = picture.width;
    const int h = picture.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Where stored pixel (x, y) is shown.
            int tx = x;
            int ty = y;
            switch (orientation) {
                case 2:
                    tx = w - 1 - x;
                    break;
                case 3:
                    tx = w - 1 - x;
                    ty = h - 1 - y;
                    break;
                case 4:
                    ty = h - 1 - y;
                    break;
                case 5:
                    tx = y;
                    ty = x;
                    break;
                case 6:
                    // A quarter turn clockwise: in a stored picture 3 wide and 2 high, (0, 0) goes
                    // to (1, 0), the top right of the output 2 wide and 3 high.
                    tx = h - 1 - y;
                    ty = x;
                    break;
                case 7:
                    tx = h - 1 - y;
                    ty = w - 1 - x;
                    break;
                case 8:
                    tx = y;
                    ty = w - 1 - x;
                    break;
                default:
                    break;
            }
            std::memcpy(
                &out.rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(out.width) +
                           static_cast<std::size_t>(tx)) *
                          RgbaPicture::kChannels],
                &picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)) *
                              RgbaPicture::kChannels],
                RgbaPicture::kChannels);
        }
    }
    return out;
}

}  // namespace knitgrid::picture
