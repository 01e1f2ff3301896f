#pragma once

#include <cstddef>
#include <cstdint>

#include "knitgrid/document/colors.h"

namespace knitgrid::view {

// A frame pixel: 0xFFRRGGBB, the byte order of a 32-bit RGB image on screen.
using Pixel = std::uint32_t;

constexpr Pixel kOpaque = 0xFF000000u;

// The pixel of a colour-table colour (0x00BBGGRR, red in the low byte).
constexpr Pixel toPixel(Color c) {
    return kOpaque | Pixel{redOf(c)} << 16 | Pixel{greenOf(c)} << 8 | Pixel{blueOf(c)};
}
constexpr Pixel pixelRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return toPixel(rgb(r, g, b));
}

// A caller-owned 32-bit image the frame is composed into; stride in pixels.
struct FrameBuffer {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    Pixel* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    Pixel& at(int x, int y) const { return row(y)[x]; }
};

}  // namespace knitgrid::view
