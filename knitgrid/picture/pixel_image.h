#pragma once

#include <cstddef>
#include <vector>

#include "knitgrid/view/frame/frame_buffer.h"

namespace knitgrid::picture {

// A 32-bit picture that owns its pixels (0xFFRRGGBB, rows from the top, no
// padding), for frames composed off screen.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<view::Pixel> pixels;

    PixelImage() = default;
    PixelImage(int w, int h)
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), view::kOpaque) {}

    view::FrameBuffer frame() { return {pixels.data(), width, height, width}; }
    view::Pixel at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

}  // namespace knitgrid::picture
