#pragma once

#include <cstdint>
#include <span>

#include "knitgrid/picture/picture_decode.h"

namespace knitgrid::picture {

// How a camera says its picture is to be turned for showing (the TIFF
// orientation tag): 1 upright, 2 mirrored, 3 turned half way, 4 flipped,
// 5 transposed, 6 turned a quarter clockwise, 7 transversed, 8 turned a
// quarter anticlockwise. A phone held upright stores its picture on its
// side with 6 or 8.
constexpr int kUpright = 1;
constexpr int kLastOrientation = 8;

// The orientation tag of the first directory of Exif (TIFF) data; kUpright
// when there is none or the data is damaged. Never reads outside `tiff`.
int exifOrientation(std::span<const std::uint8_t> tiff);

// Whether the orientation swaps width and height.
constexpr bool swapsSides(int orientation) {
    return orientation >= 5 && orientation <= kLastOrientation;
}

// The picture turned and mirrored upright.
RgbaPicture orientPicture(const RgbaPicture& picture, int orientation);

}  // namespace knitgrid::picture
