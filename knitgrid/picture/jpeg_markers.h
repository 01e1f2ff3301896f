#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace knitgrid::picture {

// What a walk over a JPEG file's segments finds before any pixel is decoded.
// The walk follows the segment lengths, so a marker-like pair of bytes inside
// a segment (an embedded thumbnail, a colour profile) is not taken for one of
// the picture's own markers; inside a scan's compressed data a 0xFF byte is
// always followed by 0 (a stuffed byte) or a restart marker.
struct JpegLayout {
    int scans = 0;                       // start-of-scan markers of the picture
    bool progressive = false;            // a frame of the progressive kinds
    bool endsInsideScan = false;         // the file ends before a scan is closed
    std::span<const std::uint8_t> exif;  // the TIFF data of the first Exif segment
};

// Walks the segments of a file that starts with the start-of-image marker.
// Never reads outside `file`; a damaged layout ends the walk where it is.
JpegLayout walkJpeg(std::span<const std::uint8_t> file);

// A progressive picture is refined by one scan after another; a few hundred
// bytes of empty scans could keep the decoder busy for seconds. Real
// encoders write about ten; more than this refuses the file unread.
constexpr int kMaxJpegScans = 100;

}  // namespace knitgrid::picture
