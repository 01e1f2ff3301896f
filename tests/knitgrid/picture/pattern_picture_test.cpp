#include <gtest/gtest.h>

#include <set>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/pattern_picture.h"
#include "knitgrid/picture/picture_decode.h"
#include "knitgrid/picture/png_writer.h"
#include "knitgrid/view/frame/frame_composer.h"
#include "knitgrid/view/frame/knitted_look.h"

namespace knitgrid::picture {
namespace {

using view::Pixel;
using view::pixelRgb;

// A 6 × 4 pattern: red (1C1) everywhere, a tuck cell at (1, 1), a rubber
// mark at (1, 2) and a combo mark at (1, 3).
struct Pattern {
    AppState app;
    CKnitgridDoc doc{app};
    Pattern() {
        EXPECT_EQ(doc.NewFile(6, 4), SizeCheck::Ok);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 6; ++c)
                doc.m_pattern[doc.cellIndex(r, c)] = kBaseIndex + 1;
        }
        doc.m_pattern[doc.cellIndex(1, 1)] = kTuckIndex;
        doc.m_rubber[doc.cellIndex(1, 2)] = kRubberIndex;
        doc.m_combo[doc.cellIndex(1, 3)] = kComboIndex;
    }
};

TEST(PatternPicture, TheViewFrameHasTheSizeOfTheWholePatternWithItsClosingLines) {
    Pattern p;
    for (int cell : {1, 4, 6, 8, 10}) {
        SCOPED_TRACE(cell);
        PatternPicture picture = renderPatternView(p.doc, cell);
        ASSERT_TRUE(picture.ok());
        int closing = cell > 1 ? 1 : 0;
        EXPECT_EQ(picture.image.width, (6 + 16) * cell + closing);
        EXPECT_EQ(picture.image.height, 4 * cell + closing);
        if (cell > 1) {
            // The last row and column hold the closing grid lines, not grey.
            EXPECT_EQ(picture.image.at(1, 4 * cell), view::kGridPixel);
            EXPECT_NE(picture.image.at(22 * cell, 1), view::kBackgroundPixel);
        }
    }
    EXPECT_EQ(renderPatternView(p.doc, 1).image.at(0, 0), pixelRgb(255, 0, 0));
    EXPECT_EQ(renderPatternView(p.doc, 5).refusal, PatternPictureRefusal::BadCellSize);
    AppState app;
    CKnitgridDoc empty(app);
    EXPECT_EQ(renderPatternView(empty, 1).refusal, PatternPictureRefusal::NoPicture);
}

TEST(PatternPicture, TheSameFrameAsTheViewComposesForTheActiveLayer) {
    Pattern p;
    p.doc.m_activeLayer = kRubberLayer;
    PatternPicture picture = renderPatternView(p.doc, 4);
    ASSERT_TRUE(picture.ok());
    // The rubber layer first: its mark shows black, the empty cells show the
    // pattern through.
    EXPECT_EQ(picture.image.at(2 * 4 + 2, 1 * 4 + 2), pixelRgb(0, 0, 0));
    EXPECT_EQ(picture.image.at(4 * 4 + 2, 1 * 4 + 2), pixelRgb(255, 0, 0));
}

TEST(PngWriter, WritesTheFramePixelsAsAnEightBitRgbPng) {
    Pattern p;
    PatternPicture picture = renderPatternView(p.doc, 10);
    std::vector<std::uint8_t> png = encodePng(picture.image);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 2);  // colour type: RGB

    DecodedPicture back = decodePicture(png);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.picture.width, picture.image.width);
    ASSERT_EQ(back.picture.height, picture.image.height);
    for (int y = 0; y < back.picture.height; ++y) {
        for (int x = 0; x < back.picture.width; ++x) {
            const std::uint8_t* px =
                &back.picture.rgba[(static_cast<std::size_t>(y) *
                                        static_cast<std::size_t>(back.picture.width) +
                                    static_cast<std::size_t>(x)) *
                                   4];
            ASSERT_EQ(pixelRgb(px[0], px[1], px[2]), picture.image.at(x, y)) << x << "," << y;
            ASSERT_EQ(px[3], 255);
        }
    }
}

// The pixels of one cell of a knitted picture.
std::vector<Pixel> cellPixels(const PixelImage& image, int column, int row, int cell) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x)
            pixels.push_back(image.at(column * cell + x, row * cell + y));
    }
    return pixels;
}

TEST(KnittedLook, EachCellIsAShadedStitchOfItsYarnWithItsMarksVisible) {
    Pattern p;
    for (int cell : {6, 8, 10}) {
        SCOPED_TRACE(cell);
        PatternPicture knitted = renderKnittedPattern(p.doc, cell);
        ASSERT_TRUE(knitted.ok());
        EXPECT_EQ(knitted.image.width, 6 * cell);
        EXPECT_EQ(knitted.image.height, 4 * cell);

        // Every plain stitch looks alike, so rows of them read as knitting.
        std::vector<Pixel> plain = cellPixels(knitted.image, 0, 0, cell);
        EXPECT_EQ(cellPixels(knitted.image, 5, 3, cell), plain);
        // A stitch is shaded, not flat, and it is a red yarn's: red leads in
        // every pixel, and some pixels are lit, others in shadow.
        std::set<Pixel> shades(plain.begin(), plain.end());
        EXPECT_GT(shades.size(), 4u);
        for (Pixel px : plain) {
            EXPECT_GE((px >> 16) & 0xFF, (px >> 8) & 0xFF);
            EXPECT_GE((px >> 16) & 0xFF, px & 0xFF);
        }
        // Tuck, rubber and combo marks each change their cell.
        EXPECT_NE(cellPixels(knitted.image, 1, 1, cell), plain);
        EXPECT_NE(cellPixels(knitted.image, 2, 1, cell), plain);
        EXPECT_NE(cellPixels(knitted.image, 3, 1, cell), plain);
        EXPECT_EQ(cellPixels(knitted.image, 4, 1, cell), plain);
    }
    EXPECT_EQ(renderKnittedPattern(p.doc, 4).refusal, PatternPictureRefusal::BadCellSize);
}

// The view can show the knitted look with its own geometry: the control area,
// the grey and everything below the smallest knitted cell size stay as in the
// plain frame.
TEST(KnittedLook, TheKnittedFrameKeepsThePlainFrameOutsideThePictureCells) {
    Pattern p;
    for (int cell : {4, 10}) {
        SCOPED_TRACE(cell);
        view::ViewGeometry geometry;
        geometry.setCellSize(cell);
        geometry.setOffscreenClient(30 * cell, 6 * cell);
        PixelImage plain(30 * cell, 6 * cell);
        PixelImage knitted(30 * cell, 6 * cell);
        view::composeFrame(p.doc, geometry, {}, plain.frame());
        composeKnittedFrame(p.doc, geometry, {}, knitted.frame());
        int pictureRight = cell >= kMinKnittedCellSize ? 6 * cell : 0;
        for (int y = 0; y < knitted.height; ++y) {
            for (int x = pictureRight; x < knitted.width; ++x)
                ASSERT_EQ(knitted.at(x, y), plain.at(x, y)) << x << "," << y;
        }
        if (cell >= kMinKnittedCellSize) {
            EXPECT_NE(knitted.pixels, plain.pixels);
        }
    }
}

}  // namespace
}  // namespace knitgrid::picture
