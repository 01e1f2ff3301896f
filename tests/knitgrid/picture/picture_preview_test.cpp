/*
 * Checks that downscalePicture brings a picture under a pixel bound without distorting it or
 * inventing colours. Striped pictures built in memory go through it, and the results are compared
 * by size, proportions and set of distinct colours.
 */
#include "knitgrid/picture/picture_preview.h"

#include <gtest/gtest.h>

#include <set>

namespace knitgrid::picture {
namespace {

// Vertical stripes of three colours, each `stripe` pixels wide.
RgbaPicture stripes(int width, int height, int stripe) {
    RgbaPicture picture{width, height, {}};
    static constexpr std::uint8_t kColours[3][3] = {{255, 0, 0}, {0, 128, 0}, {10, 20, 200}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* c = kColours[(x / stripe) % 3];
            picture.rgba.insert(picture.rgba.end(), {c[0], c[1], c[2], 255});
        }
    }
    return picture;
}

std::set<std::uint32_t> coloursOf(const RgbaPicture& picture) {
    std::set<std::uint32_t> colours;
    // Alpha is left out of the key, so only red, green and blue tell colours apart.
    for (std::size_t i = 0; i < picture.rgba.size(); i += RgbaPicture::kChannels)
        colours.insert(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
    return colours;
}

TEST(PicturePreviewTest, LargePictureShrinksWithItsProportionsAndColours) {
    RgbaPicture big = stripes(1200, 600, 40);
    RgbaPicture small = downscalePicture(big, 200 * 100);
    EXPECT_LE(small.pixelCount(), std::size_t{200 * 100});
    EXPECT_NEAR(static_cast<double>(small.width) / small.height, 2.0, 0.05);
    EXPECT_EQ(small.rgba.size(), small.pixelCount() * RgbaPicture::kChannels);
    // Equal sets rule out blending: averaging across a stripe edge would add a fourth colour.
    EXPECT_EQ(coloursOf(small), coloursOf(big));
}

TEST(PicturePreviewTest, SmallAndThinPicturesStayWithinTheBound) {
    RgbaPicture small = stripes(30, 20, 5);
    EXPECT_EQ(downscalePicture(small, 1000).rgba, small.rgba);

    // Scaling both sides by sqrt(100 / 5000) gives about 707 × 0.14; with the height held at 1,
    // the width must shrink further to meet the bound.
    RgbaPicture thin = stripes(5000, 1, 7);
    RgbaPicture shrunk = downscalePicture(thin, 100);
    EXPECT_EQ(shrunk.height, 1);
    EXPECT_LE(shrunk.pixelCount(), std::size_t{100});
    EXPECT_GE(shrunk.width, 1);
}

}  // namespace
}  // namespace knitgrid::picture
