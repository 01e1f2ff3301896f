/*
 * Makes a smaller copy of an RGBA picture within a pixel budget: both sides shrink by one factor,
 * a side that had to be raised to 1 is paid for by the other, and each target pixel is then copied
 * from one source pixel.
 */
#include "knitgrid/picture/picture_preview.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace knitgrid::picture {

RgbaPicture downscalePicture(const RgbaPicture& picture, std::size_t maxPixels) {
    std::size_t pixels = picture.pixelCount();
    if (pixels <= maxPixels || pixels == 0) return picture;
    // The factor applies to both sides, hence the square root: 1280 x 1280 with a budget of 102400
    // gives 0.25, so 320 x 320.
    double scale = std::sqrt(static_cast<double>(maxPixels) / static_cast<double>(pixels));
    RgbaPicture small;
    small.width = std::max(1, static_cast<int>(picture.width * scale));
    small.height = std::max(1, static_cast<int>(picture.height * scale));
    // A very thin picture keeps one pixel across: the other side then takes
    // what the bound leaves.
    auto bound = [maxPixels](int other) {
        return static_cast<int>(
            std::max<std::size_t>(1, maxPixels / static_cast<std::size_t>(other)));
    };
    // With a budget of 100, a 10000 x 1 picture scales to 1000 x 1 and is cut here to 100 x 1.
    small.width = std::min(small.width, bound(small.height));
    small.height = std::min(small.height, bound(small.width));
    small.rgba.resize(small.pixelCount() * RgbaPicture::kChannels);
    for (int y = 0; y < small.height; ++y) {
        // The product is taken in 64 bits, and since y is below small.height the result stays
        // below picture.height.
        auto sourceY =
            static_cast<std::size_t>(static_cast<long long>(y) * picture.height / small.height);
        for (int x = 0; x < small.width; ++x) {
            auto sourceX =
                static_cast<std::size_t>(static_cast<long long>(x) * picture.width / small.width);
            std::size_t from = (sourceY * static_cast<std::size_t>(picture.width) + sourceX) *
                               RgbaPicture::kChannels;
            std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(small.width) +
                              static_cast<std::size_t>(x)) *
                             RgbaPicture::kChannels;
            std::memcpy(&small.rgba[to], &picture.rgba[from], RgbaPicture::kChannels);
        }
    }
    return small;
}

}  // namespace knitgrid::picture
