#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/progress.h"
#include "knitgrid/picture/picture_format.h"

namespace knitgrid::picture {

// A decoded picture: red, green, blue and alpha bytes per pixel, rows from
// the top, no padding.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static constexpr std::size_t kChannels = 4;
    std::size_t pixelCount() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

// Why a file was refused; each reason has a text of both languages.
enum class PictureError {
    None,
    Empty,          // a file of no bytes
    UnknownFormat,  // none of PNG, JPEG, GIF, BMP, TGA
    TooLarge,       // beyond what a pattern can hold; found before decoding
    Incomplete,     // the file ends before its picture data
    Damaged,        // the decoder refused the data, or a size of zero or less
    Cancelled,      // the caller asked to stop; no message
};

// The largest picture accepted: by default the sizes a pattern grid can hold
// (each side 1 .. 32767, (width + 16) × height cells within the grid budget).
// A caller may ask for less, never for more.
struct PictureLimits {
    std::size_t maxPixels = SIZE_MAX;
    // Asked now and then during a long decode; true stops it (Cancelled).
    std::function<bool()> cancelled;
    // Moved on as the rows are decoded where the format's decoder can say so
    // (JPEG); a sink asking to stop stops the decode as `cancelled` does.
    common::ProgressMeter progress;
};

struct DecodedPicture {
    RgbaPicture picture;  // valid only when error is None
    PictureFormat format = PictureFormat::TgaOrOther;
    PictureError error = PictureError::None;
    std::string detail;  // the decoder's own word on a refusal, for the curious
    bool ok() const { return error == PictureError::None; }
};

// Decodes a PNG, JPEG, GIF (its first frame), BMP of any depth or TGA file,
// turned upright as its Exif orientation (JPEG, PNG) says.
// The size is read from the headers first, and a picture beyond the limits is
// refused before any pixel is decoded. Never reads outside `file`.
DecodedPicture decodePicture(std::span<const std::uint8_t> file, const PictureLimits& limits = {});

// The base text id of the message for a refusal.
int pictureErrorText(PictureError error);

}  // namespace knitgrid::picture
