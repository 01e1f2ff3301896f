#include "knitgrid/picture/jpeg_markers.h"

#include <algorithm>
#include <array>

namespace knitgrid::picture {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStuffed = 0x00;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;
constexpr std::uint8_t kTemporary = 0x01;
constexpr std::uint8_t kExifApp = 0xE1;
// Frames: SOF0 .. SOF15 less DHT (C4), JPG (C8) and DAC (CC). The
// progressive ones are SOF2, SOF6, SOF10 and SOF14.
constexpr std::uint8_t kFirstFrame = 0xC0;
constexpr std::uint8_t kLastFrame = 0xCF;
constexpr std::array<std::uint8_t, 3> kNotFrames = {0xC4, 0xC8, 0xCC};
constexpr std::array<std::uint8_t, 4> kProgressiveFrames = {0xC2, 0xC6, 0xCA, 0xCE};
constexpr std::array<std::uint8_t, 6> kExifMark = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::size_t kLengthBytes = 2;

bool isFrame(std::uint8_t marker) {
    return marker >= kFirstFrame && marker <= kLastFrame &&
           std::find(kNotFrames.begin(), kNotFrames.end(), marker) == kNotFrames.end();
}

bool isRestart(std::uint8_t marker) {
    return marker >= kFirstRestart && marker <= kLastRestart;
}

// The offset of the marker that ends the compressed data starting at `at`,
// or the file's length when none does.
std::size_t skipScanData(std::span<const std::uint8_t> file, std::size_t at) {
    for (; at + 1 < file.size(); ++at) {
        if (file[at] != kMarker) continue;
        std::uint8_t next = file[at + 1];
        if (next != kStuffed && next != kMarker && !isRestart(next)) return at;
    }
    return file.size();
}

}  // namespace

JpegLayout walkJpeg(std::span<const std::uint8_t> file) {
    JpegLayout layout;
    std::size_t at = 2;  // after the start-of-image marker
    bool scanOpen = false;
    while (at + 1 < file.size()) {
        if (file[at] != kMarker) {
            // Stray bytes between segments: the decoder skips to the next
            // marker, and so does the walk.
            ++at;
            continue;
        }
        std::uint8_t marker = file[at + 1];
        at += 2;
        if (marker == kMarker) {  // a fill byte before a marker
            --at;
            continue;
        }
        if (marker == kEndOfImage) {
            scanOpen = false;
            break;
        }
        if (marker == kStartOfImage || marker == kTemporary || isRestart(marker)) continue;
        if (at + kLengthBytes > file.size()) break;
        std::size_t length = std::size_t{file[at]} << 8 | file[at + 1];
        if (length < kLengthBytes) break;
        std::size_t end = at + length;
        if (end > file.size()) {
            scanOpen = scanOpen || marker == kStartOfScan;
            break;
        }
        if (isFrame(marker))
            layout.progressive = std::find(kProgressiveFrames.begin(), kProgressiveFrames.end(),
                                           marker) != kProgressiveFrames.end();
        if (marker == kExifApp && layout.exif.empty() &&
            length >= kLengthBytes + kExifMark.size() &&
            std::equal(kExifMark.begin(), kExifMark.end(),
                       file.begin() + static_cast<std::ptrdiff_t>(at + kLengthBytes)))
            layout.exif = file.subspan(at + kLengthBytes + kExifMark.size(),
                                       length - kLengthBytes - kExifMark.size());
        at = end;
        if (marker == kStartOfScan) {
            ++layout.scans;
            scanOpen = true;
            at = skipScanData(file, at);
        }
    }
    layout.endsInsideScan = scanOpen;
    return layout;
}

}  // namespace knitgrid::picture
