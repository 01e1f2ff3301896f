#include <gtest/gtest.h>

#include <vector>

#include "knitgrid/document/color_config.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/picture_colours.h"
#include "knitgrid/picture/picture_import.h"
#include "knitgrid/picture/picture_scale.h"

namespace knitgrid::picture {
namespace {

struct SizeCase {
    int width, height;
    std::optional<int> needles, courses;
    StitchRatio ratio;
    GridSize expected;
};

class TargetSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TargetSize, FollowsThePictureAndTheStitchShape) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(targetGridSize(c.width, c.height, c.needles, c.courses, c.ratio), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetSize,
                         ::testing::Values(
                             // 12.5 pixels a stitch across, 10 down: 120 courses.
                             SizeCase{1800, 1200, 144, std::nullopt, {}, {144, 120}},
                             SizeCase{1800, 1200, std::nullopt, 120, {}, {144, 120}},
                             // Square stitches keep the pixel proportions.
                             SizeCase{1800, 1200, 144, std::nullopt, {1, 1}, {144, 96}},
                             // 1000 × 1000 on 84 needles: 105 courses exactly; on 85, 106.25 → 106;
                             // on 86, 107.5 → 108 (halves up).
                             SizeCase{1000, 1000, 84, std::nullopt, {}, {84, 105}},
                             SizeCase{1000, 1000, 85, std::nullopt, {}, {85, 106}},
                             SizeCase{1000, 1000, 86, std::nullopt, {}, {86, 108}},
                             // Both given: stretched; neither: a cell for each pixel.
                             SizeCase{1800, 1200, 100, 50, {}, {100, 50}},
                             SizeCase{1800, 1200, std::nullopt, std::nullopt, {}, {1800, 1200}},
                             // A long strip stays at least one course and at most 32767.
                             SizeCase{20000, 10, 84, std::nullopt, {}, {84, 1}},
                             SizeCase{10, 20000, 200, std::nullopt, {}, {200, 32767}}));

TEST(StitchRatio, ParsesTwoPositiveNumbers) {
    EXPECT_EQ(parseStitchRatio("1:0.8"), (StitchRatio{1, 0.8}));
    EXPECT_EQ(parseStitchRatio("5:4"), (StitchRatio{5, 4}));
    for (const char* bad : {"", "1", "1:", ":1", "0:1", "1:-1", "1:x", "1:0.8:2", "1e9:1"})
        EXPECT_FALSE(parseStitchRatio(bad)) << bad;
}

RgbaPicture flatPicture(int width, int height, const std::vector<std::uint32_t>& rgb) {
    RgbaPicture p;
    p.width = width;
    p.height = height;
    for (std::uint32_t c : rgb)
        p.rgba.insert(p.rgba.end(),
                      {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255});
    return p;
}

TEST(ScalePicture, AveragesWhenShrinkingAndRepeatsWhenGrowing) {
    // A 4 × 2 picture: left half black and white columns, right half red.
    RgbaPicture p = flatPicture(
        4, 2, {0x000000, 0xFFFFFF, 0xFF0000, 0xFF0000, 0x000000, 0xFFFFFF, 0xFF0000, 0xFF0000});
    RgbaPicture half = scalePicture(p, 2, 1);
    EXPECT_EQ(half.rgba, (std::vector<std::uint8_t>{128, 128, 128, 255, 255, 0, 0, 255}));
    RgbaPicture grown = scalePicture(flatPicture(2, 1, {0x000000, 0xFFFFFF}), 4, 1);
    EXPECT_EQ(grown.rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255,
                                                     255, 255, 255, 255}));
}

// A 3 × 2 picture of three flat colours, reduced (exactly) to them.
Bitmap8 threeColours() {
    return reducePicture(flatPicture(3, 2,
                                     {0xFF0000, 0x00FF00, 0x00FF00,  //
                                      0x0000FF, 0x0000FF, 0xFF0000}));
}

TEST(PictureColours, AreNumberedInReadingOrderAndMergeIntoTheFirst) {
    Bitmap8 reduced = threeColours();
    ASSERT_EQ(reduced.palette.size(), 3u);
    EXPECT_EQ(colorOf(reduced.palette[0]), rgb(255, 0, 0));  // the top-left pixel's
    EXPECT_EQ(colorOf(reduced.palette[1]), rgb(0, 255, 0));
    EXPECT_EQ(colorOf(reduced.palette[2]), rgb(0, 0, 255));

    mergeColours(reduced, 2, 0);  // red into blue
    ASSERT_EQ(reduced.palette.size(), 2u);
    EXPECT_EQ(colorOf(reduced.palette[0]), rgb(0, 255, 0));
    EXPECT_EQ(colorOf(reduced.palette[1]), rgb(0, 0, 255));
    // Stored bottom row first: blue blue blue, then blue green green.
    EXPECT_EQ(reduced.pixels, (std::vector<std::uint8_t>{1, 1, 1, 1, 0, 0}));
    Bitmap8 unchanged = reduced;
    mergeColours(reduced, 1, 1);
    mergeColours(reduced, 0, 5);
    EXPECT_EQ(reduced.pixels, unchanged.pixels);
}

// Red to 2C1, green to rubber, blue given no slot: as dialog 130 converts a
// picture whose colours were picked and put in those slots, blue taking the
// first free feeder.
TEST(PictureColours, FeedersAreAppliedAsDialog130ConvertsThem) {
    AppState app;
    CKnitgridDoc doc(app);
    Bitmap8 reduced = threeColours();
    importReducedPicture(doc, "three.png", reduced);
    constexpr int k2C1 = 4;
    FeederAssignment slots = {k2C1, ColorConfigModel::kRubberSlot, kNoSlot};
    auto remembered = applyFeeders(doc, reduced, slots);

    EXPECT_EQ(app.color(kBaseIndex + k2C1), rgb(255, 0, 0));
    EXPECT_EQ(app.color(kBaseIndex), rgb(0, 0, 255));
    // Row 0: red green green; row 1: blue blue red.
    const std::vector<std::uint8_t> expected = {7, 3, 3, 3, 3, 7};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            std::size_t at = doc.cellIndex(r, c);
            EXPECT_EQ(doc.m_pattern[at], expected[static_cast<std::size_t>(r * 3 + c)]);
            const bool green = r == 0 && c > 0;
            EXPECT_EQ(doc.m_rubber[at] == kRubberIndex, green) << r << "," << c;
        }
    EXPECT_EQ(remembered[k2C1], kBaseIndex + k2C1);
    EXPECT_EQ(remembered[0], kBaseIndex);
    EXPECT_EQ(remembered[1], ColorConfigModel::kNoColor);
}

// Two colours on one feeder knit as one, in the first one's colour; the
// colour given nothing takes the next free feeder and keeps its own colour.
TEST(PictureColours, ColoursSharingAFeederMergeAndNoColourIsLeftUnfed) {
    AppState app;
    CKnitgridDoc doc(app);
    Bitmap8 reduced = threeColours();
    importReducedPicture(doc, "three.png", reduced);
    applyFeeders(doc, reduced, {0, 0, kNoSlot});

    EXPECT_EQ(app.color(kBaseIndex), rgb(255, 0, 0));
    EXPECT_EQ(app.color(kBaseIndex + 1), rgb(0, 0, 255));
    const std::vector<std::uint8_t> expected = {3, 3, 3, 4, 4, 3};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(doc.m_pattern[doc.cellIndex(r, c)],
                      expected[static_cast<std::size_t>(r * 3 + c)])
                << r << "," << c;
}

// A placed colour without a feeder knits with a feeder the machine has: not
// the tuck index, though its colour is the tuck entry's, and not an index
// past the machine's feeders when those are all in use.
TEST(PictureColours, PlacedColoursKnitOnlyWithTheMachinesFeeders) {
    AppState app;
    CKnitgridDoc doc(app);
    doc.ApplyMachineType(5);  // 13 feeders
    ASSERT_EQ(doc.NewFile(kColorIndexCount, 1), SizeCheck::Ok);
    const Color tuck = app.color(kTuckIndex);
    const std::uint32_t tuckRgb =
        std::uint32_t{redOf(tuck)} << 16 | std::uint32_t{greenOf(tuck)} << 8 | blueOf(tuck);
    ASSERT_TRUE(
        placeReducedPicture(doc, reducePicture(flatPicture(1, 1, {tuckRgb})), 0, 0, {kNoSlot}));
    const std::uint8_t placed = doc.m_pattern[doc.cellIndex(0, 0)];
    EXPECT_GE(placed, kBaseIndex);

    const ColorConfigModel shown(doc);
    int feeders = 0;
    while (feeders < ColorConfigModel::kFeederSlotCount && shown.slotShown(feeders))
        ++feeders;
    ASSERT_LT(feeders, ColorConfigModel::kFeederSlotCount);
    for (int c = 0; c < feeders; ++c)
        doc.m_pattern[doc.cellIndex(0, c)] = static_cast<std::uint8_t>(kBaseIndex + c);
    const std::vector<std::uint8_t> before = doc.m_pattern;
    EXPECT_FALSE(placeReducedPicture(doc, reducePicture(flatPicture(1, 1, {0x123456})), 0,
                                     kColorIndexCount - 1, {kNoSlot}));
    EXPECT_EQ(doc.m_pattern, before);
}

TEST(PictureColours, PlacingIntoAPatternCutsAtTheEdgeAndKeepsItsColours) {
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(4, 3), SizeCheck::Ok);
    const std::uint8_t white = doc.m_pattern[0];
    Bitmap8 reduced = threeColours();
    // Red knits with 1F; green and blue find colour indices of their own.
    ASSERT_TRUE(placeReducedPicture(doc, reduced, 2, 2, {0, kNoSlot, kNoSlot}));
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(2, 2)], kBaseIndex);
    const std::uint8_t green = doc.m_pattern[doc.cellIndex(2, 3)];
    EXPECT_EQ(app.color(green), rgb(0, 255, 0));
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(1, 3)], white);  // above the placed picture
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(2, 1)], white);  // left of it
}

}  // namespace
}  // namespace knitgrid::picture
