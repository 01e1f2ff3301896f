#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/import_picture_model.h"

namespace knitgrid::picture {
namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

RgbaPicture pictureOf(int width, int height, const std::vector<Rgba>& pixels) {
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    for (const Rgba& p : pixels)
        picture.rgba.insert(picture.rgba.end(), {p.r, p.g, p.b, p.a});
    return picture;
}

// The colour of a pixel of the reduced picture, (row, column) from the top.
PaletteEntry colourAt(const Bitmap8& bitmap, int row, int column) {
    return bitmap.palette[bitmap.at(bitmap.height - 1 - row, column)];
}

TEST(ColourReduce, TransparentPixelsTakeTheMostCommonOpaqueColour) {
    const Rgba red{200, 0, 0, 255};
    const Rgba blue{0, 0, 200, 255};
    const Rgba clear{0, 255, 0, 0};  // its colour is never seen
    RgbaPicture picture = pictureOf(3, 2, {blue, clear, red, red, red, clear});
    Bitmap8 reduced = reducePicture(picture);
    ASSERT_EQ(reduced.palette.size(), 2u);
    EXPECT_EQ(colourAt(reduced, 0, 1), (PaletteEntry{0, 0, 200, 0}));
    EXPECT_EQ(colourAt(reduced, 1, 2), (PaletteEntry{0, 0, 200, 0}));
    EXPECT_EQ(colourAt(reduced, 0, 0), (PaletteEntry{200, 0, 0, 0}));

    // Nothing opaque at all: the picture is white.
    Bitmap8 blank = reducePicture(pictureOf(2, 1, {clear, clear}));
    ASSERT_EQ(blank.palette.size(), 1u);
    EXPECT_EQ(blank.palette[0], (PaletteEntry{255, 255, 255, 0}));
}

TEST(ColourReduce, HalfTransparentPixelsAreBlendedOverTheBackground) {
    const Rgba white{255, 255, 255, 255};
    const Rgba halfBlack{0, 0, 0, 128};
    Bitmap8 reduced = reducePicture(pictureOf(2, 1, {white, halfBlack}));
    EXPECT_EQ(colourAt(reduced, 0, 1), (PaletteEntry{127, 127, 127, 0}));
}

// A smooth ramp of 256 greys and reds: far more colours than any limit.
RgbaPicture ramp() {
    std::vector<Rgba> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 64; ++x) {
            auto v = static_cast<std::uint8_t>(x * 4 + y / 2);
            pixels.push_back({v, static_cast<std::uint8_t>(y * 32), v, 255});
        }
    }
    return pictureOf(64, 8, pixels);
}

std::set<std::uint8_t> usedIndices(const Bitmap8& bitmap) {
    return {bitmap.pixels.begin(), bitmap.pixels.end()};
}

TEST(ColourReduce, ManyColoursAreReducedToTheAskedCountEveryEntryUsed) {
    for (int colours : {2, 4, 16}) {
        for (bool dither : {false, true}) {
            SCOPED_TRACE(std::to_string(colours) + (dither ? " dithered" : ""));
            Bitmap8 reduced = reducePicture(ramp(), {colours, dither});
            EXPECT_EQ(reduced.width, 64);
            EXPECT_EQ(reduced.height, 8);
            EXPECT_GE(reduced.palette.size(), 2u);
            EXPECT_LE(reduced.palette.size(), static_cast<std::size_t>(colours));
            EXPECT_EQ(usedIndices(reduced).size(), reduced.palette.size());
        }
    }
}

// Without dithering each colour maps to one palette entry, so a column of
// one colour stays one colour; dithering mixes entries to come closer.
TEST(ColourReduce, DitheringOnlyWhenAsked) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            pixels.push_back({static_cast<std::uint8_t>(x * 16), 0, 0, 255});
    }
    RgbaPicture columns = pictureOf(16, 16, pixels);
    Bitmap8 flat = reducePicture(columns, {2, false});
    Bitmap8 dithered = reducePicture(columns, {2, true});
    bool flatColumnsUniform = true;
    bool ditheredColumnsUniform = true;
    for (int x = 0; x < 16; ++x) {
        for (int y = 1; y < 16; ++y) {
            flatColumnsUniform &= flat.at(y, x) == flat.at(0, x);
            ditheredColumnsUniform &= dithered.at(y, x) == dithered.at(0, x);
        }
    }
    EXPECT_TRUE(flatColumnsUniform);
    EXPECT_FALSE(ditheredColumnsUniform);
}

// Merging keeps the colour of the swatch clicked first, though the
// reduction listed the other one first, in the preview and in the pattern.
TEST(ImportPictureModel, AMergedSwatchKeepsTheColourOfTheOneKept) {
    const PaletteEntry red{.red = 200};
    const PaletteEntry blue{.blue = 200};
    ImportPictureModel model(
        pictureOf(3, 1, {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}}), 6, std::nullopt);
    ASSERT_EQ(model.preview().palette.size(), 3u);
    ASSERT_EQ(model.preview().palette[0], red);  // in reading order
    ASSERT_EQ(model.preview().palette[2], blue);

    model.mergeSwatches(2, 0);  // blue clicked first, then red
    const std::vector<PaletteEntry>& swatches = model.preview().palette;
    EXPECT_EQ(swatches.size(), 2u);
    EXPECT_NE(std::find(swatches.begin(), swatches.end(), blue), swatches.end());
    EXPECT_EQ(std::find(swatches.begin(), swatches.end(), red), swatches.end());
    const Bitmap8 made = model.result().reduced;
    EXPECT_NE(std::find(made.palette.begin(), made.palette.end(), blue), made.palette.end());
    EXPECT_EQ(std::find(made.palette.begin(), made.palette.end(), red), made.palette.end());
}

// A grid no pattern can have is refused before the picture is scaled to it.
TEST(ImportPictureModel, KnowsAGridTooLargeForAPattern) {
    RgbaPicture picture{2, 2, std::vector<std::uint8_t>(16, 255)};
    ImportPictureModel model(picture, 6, std::nullopt);
    model.setKeepProportions(false);
    model.setNeedles(kMaxSide);
    EXPECT_TRUE(model.gridFits());
    model.setCourses(kMaxSide);
    EXPECT_FALSE(model.gridFits());
}

}  // namespace
}  // namespace knitgrid::picture

namespace knitgrid::picture {
namespace {

// A picture import keeps no more colours than the machine type has pattern
// slots for (13 on 5F), whatever is asked; fewer may be asked for.
TEST(MachineColourLimit, HoldsTheImportToThePatternSlots) {
    EXPECT_EQ(machineColourLimit(5), 13);
    EXPECT_EQ(machineColourLimit(6), 16);
    EXPECT_EQ(machineColourLimit(7), 16);
    RgbaPicture picture{2, 2, std::vector<std::uint8_t>(16, 255)};
    ImportPictureModel model(picture, 5, std::nullopt);
    EXPECT_EQ(model.reduceOptions().colours, 13);
    model.setReduceOptions({16, false});
    EXPECT_EQ(model.reduceOptions().colours, 13);
    model.setReduceOptions({4, true});
    EXPECT_EQ(model.reduceOptions().colours, 4);
}

}  // namespace
}  // namespace knitgrid::picture
