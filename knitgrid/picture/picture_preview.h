#pragma once

#include <cstddef>

#include "knitgrid/picture/picture_decode.h"

namespace knitgrid::picture {

// The import dialog reduces a copy of at most this many pixels whenever a
// setting changes, so that a large photograph answers at once; the full
// picture is reduced once, on OK.
constexpr std::size_t kPreviewPixels = 320 * 320;

// A copy of `picture` scaled down, with its proportions, to at most
// `maxPixels` pixels (each side at least 1); the picture itself when it is no
// larger. Takes the nearest pixel, so the copy has no colour the picture
// lacks and flat areas stay flat.
RgbaPicture downscalePicture(const RgbaPicture& picture, std::size_t maxPixels = kPreviewPixels);

}  // namespace knitgrid::picture
