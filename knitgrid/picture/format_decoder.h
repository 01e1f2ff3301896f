#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "knitgrid/picture/picture_decode.h"

namespace knitgrid::picture {

// What one step of a format's decoder came to: nothing wrong, or a refusal
// with the library's own word on it.
struct DecodeStep {
    PictureError error = PictureError::None;
    std::string detail;
    bool ok() const { return error == PictureError::None; }
};

// One picture format's decoder over the bytes of one file, used in two
// steps: the headers first, so that a picture beyond the limits is refused
// before a pixel is decoded, then the pixels. The file outlives the decoder.
class FormatDecoder {
  public:
    virtual ~FormatDecoder() = default;
    // Reads the headers up to the picture's size.
    virtual DecodeStep readSize(int& width, int& height) = 0;
    // Decodes the pixels as RGBA into a picture whose width and height are
    // those readSize gave; only after readSize succeeded.
    virtual DecodeStep decodePixels(RgbaPicture& picture) = 0;
    // A question the decoder asks now and then while it decodes; true stops
    // it with PictureError::Cancelled. Decoders of small formats never ask.
    virtual void setCancel(std::function<bool()> /*cancel*/) {}
    // Where the decoder tells how far it has come while it decodes the
    // pixels; decoders that decode in one call never tell. The meter
    // outlives the decoder.
    virtual void setProgress(const common::ProgressMeter* /*meter*/) {}
};

std::unique_ptr<FormatDecoder> makeJpegDecoder(std::span<const std::uint8_t> file);
std::unique_ptr<FormatDecoder> makePngDecoder(std::span<const std::uint8_t> file);
// GIF (its first frame), BMP and TGA.
std::unique_ptr<FormatDecoder> makeSmallFormatDecoder(std::span<const std::uint8_t> file,
                                                      PictureFormat format);

}  // namespace knitgrid::picture
