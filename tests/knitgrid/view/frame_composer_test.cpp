#include "knitgrid/view/frame/frame_composer.h"

#include <gtest/gtest.h>

#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {
namespace {

constexpr std::uint8_t kRed = 4;  // 1C1
constexpr std::uint8_t kGreen = 5;

class ComposeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(doc.NewFile(20, 30), SizeCheck::Ok);
        geometry.resize(kWidth, kHeight, picture());
    }
    PictureSize picture() const { return {doc.m_width, doc.m_height}; }
    void zoomTo(int cellSize) {
        while (geometry.cellSize() < cellSize)
            geometry.zoomIn();
    }
    DrawnArea compose(FrameOverlay overlay = {}) {
        return composeFrame(doc, geometry, overlay, frame());
    }
    FrameBuffer frame() { return {pixels.data(), kWidth, kHeight, kWidth}; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
    Pixel colourOf(std::uint8_t index) const { return toPixel(app.color(index)); }
    void set(std::vector<std::uint8_t>& layer, int column, int row, std::uint8_t v) {
        layer[doc.cellIndex(row, column)] = v;
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;
    AppState app;
    CKnitgridDoc doc{app};
    ViewGeometry geometry;
    std::vector<Pixel> pixels = std::vector<Pixel>(kWidth * kHeight, 0);
};

TEST_F(ComposeTest, WithoutAPictureEverythingIsGrey) {
    doc.m_activeLayer = kNoPicture;
    compose();
    for (Pixel p : pixels)
        ASSERT_EQ(p, kBackgroundPixel);
}

TEST_F(ComposeTest, CellSizeOneHasNoGridAndGreyBeyondThePicture) {
    set(doc.m_pattern, 0, 0, kRed);
    DrawnArea drawn = compose();
    EXPECT_EQ(drawn, (DrawnArea{36, 30}));
    EXPECT_EQ(at(0, 0), colourOf(kRed));
    EXPECT_EQ(at(1, 0), colourOf(kBaseIndex));
    EXPECT_EQ(at(10, 10), colourOf(kBaseIndex));
    EXPECT_EQ(at(36, 0), kBackgroundPixel);
    EXPECT_EQ(at(0, 30), kBackgroundPixel);
}

TEST_F(ComposeTest, SmallCellsShowOneColourByLayerPriority) {
    // Pattern layer active: the rubber mark shows through an empty pattern cell.
    set(doc.m_rubber, 2, 1, kRubberIndex);
    set(doc.m_combo, 2, 1, kComboIndex);
    set(doc.m_combo, 3, 1, kComboIndex);
    set(doc.m_pattern, 4, 1, kRed);
    set(doc.m_rubber, 4, 1, kRubberIndex);
    for (int size : {4, 6, 8}) {
        zoomTo(size);
        compose();
        for (int py = 1; py < size; ++py) {
            for (int px = 1; px < size; ++px) {
                ASSERT_EQ(at(2 * size + px, size + py), colourOf(kRubberIndex)) << size;
                ASSERT_EQ(at(3 * size + px, size + py), colourOf(kComboIndex)) << size;
                ASSERT_EQ(at(4 * size + px, size + py), colourOf(kRed)) << size;
            }
        }
    }
    doc.m_activeLayer = kComboLayer;  // combo first, then rubber
    compose();
    EXPECT_EQ(at(2 * 8 + 4, 8 + 4), colourOf(kComboIndex));
    EXPECT_EQ(at(4 * 8 + 4, 8 + 4), colourOf(kRubberIndex));
}

TEST_F(ComposeTest, LargestCellsShowCrossAndRing) {
    set(doc.m_pattern, 1, 1, kGreen);
    set(doc.m_rubber, 1, 1, kRubberIndex);
    set(doc.m_pattern, 2, 1, kGreen);
    set(doc.m_combo, 2, 1, kComboIndex);
    zoomTo(10);
    compose();
    const int x = 10;
    const int y = 10;
    EXPECT_EQ(at(x + 5, y + 5), colourOf(kRubberIndex));  // cross centre
    EXPECT_EQ(at(x + 2, y + 8), colourOf(kRubberIndex));  // px + py = s
    EXPECT_EQ(at(x + 3, y + 5), colourOf(kGreen));
    EXPECT_EQ(at(x + 1, y + 1), colourOf(kGreen));        // cross stops at 2
    EXPECT_EQ(at(20 + 1, y + 5), colourOf(kComboIndex));  // ring
    EXPECT_EQ(at(20 + 9, y + 9), colourOf(kComboIndex));
    EXPECT_EQ(at(20 + 5, y + 5), colourOf(kGreen));
}

TEST_F(ComposeTest, CrossAndRingOnlyAtTheLargestSize) {
    set(doc.m_pattern, 1, 1, kGreen);
    set(doc.m_rubber, 1, 1, kRubberIndex);
    zoomTo(8);
    compose();
    EXPECT_EQ(at(8 + 4, 8 + 4), colourOf(kGreen));
}

// Vertical grid lines along a cell row at cell size 4 for W = 20: quarter
// lines every 5 columns up to the control area's left edge, reddish every ten
// picture columns, light grey elsewhere, and none of them reddish in the
// control columns.
TEST_F(ComposeTest, GridLinesNearTheControlArea) {
    zoomTo(4);
    compose();
    auto vertical = [&](int column) { return at(column * 4, 2); };
    EXPECT_EQ(vertical(0), kQuarterLinePixel);
    EXPECT_EQ(vertical(1), kGridPixel);
    EXPECT_EQ(vertical(5), kQuarterLinePixel);
    EXPECT_EQ(vertical(10), kQuarterLinePixel);
    EXPECT_EQ(vertical(20), kQuarterLinePixel);  // the edge of the needle circle
    EXPECT_EQ(vertical(25), kGridPixel);
    EXPECT_EQ(vertical(30), kGridPixel);  // a control column: no reddish line

    // Row 10 is a reddish row up to the last picture column only.
    EXPECT_EQ(at(1 * 4 + 2, 40), kTenLinePixel);
    EXPECT_EQ(at(19 * 4 + 3, 40), kTenLinePixel);
    EXPECT_EQ(at(20 * 4 + 2, 40), kGridPixel);
    EXPECT_EQ(at(1 * 4 + 2, 44), kGridPixel);
    EXPECT_EQ(at(1 * 4 + 2, 42), colourOf(kBaseIndex));
}

// The grid closes the drawn area: its last vertical line lies at x = drawn
// width and its last horizontal one at y = drawn height, over the grey beyond.
// Row 30 of a 30-row picture is a tenth row: reddish up to the control area.
TEST_F(ComposeTest, GridLinesCloseTheDrawnArea) {
    zoomTo(4);
    DrawnArea drawn = compose();
    ASSERT_EQ(drawn, (DrawnArea{144, 120}));
    for (int y : {0, 2, 119})
        EXPECT_EQ(at(144, y), kGridPixel) << y;
    EXPECT_EQ(at(2, 120), kTenLinePixel);
    EXPECT_EQ(at(79, 120), kTenLinePixel);
    EXPECT_EQ(at(80, 120), kGridPixel);
    EXPECT_EQ(at(143, 120), kGridPixel);
    EXPECT_EQ(at(144, 120), kBackgroundPixel);
    EXPECT_EQ(at(145, 2), kBackgroundPixel);
    EXPECT_EQ(at(2, 121), kBackgroundPixel);

    ASSERT_EQ(doc.NewFile(20, 25), SizeCheck::Ok);  // row 25: a plain closing line
    compose();
    EXPECT_EQ(at(2, 100), kGridPixel);
}

TEST_F(ComposeTest, TenLinesFollowPictureColumnsWhenScrolled) {
    ASSERT_EQ(doc.NewFile(40, 30), SizeCheck::Ok);
    zoomTo(4);
    geometry.setScrollPosition(3, 0);
    compose();
    EXPECT_EQ(at((10 - 3) * 4, 2), kQuarterLinePixel);  // column 10 = W / 4
    EXPECT_EQ(at((20 - 3) * 4, 2), kQuarterLinePixel);
    EXPECT_EQ(at((30 - 3) * 4, 2), kQuarterLinePixel);
    EXPECT_EQ(at((11 - 3) * 4, 2), kGridPixel);
    ASSERT_EQ(doc.NewFile(80, 30), SizeCheck::Ok);
    compose();
    EXPECT_EQ(at((10 - 3) * 4, 2), kTenLinePixel);
}

TEST_F(ComposeTest, NoQuarterLinesForNarrowPictures) {
    ASSERT_EQ(doc.NewFile(3, 30), SizeCheck::Ok);
    zoomTo(4);
    compose();
    EXPECT_EQ(at(0, 2), kTenLinePixel);
    for (int column = 1; column < 19; ++column)
        EXPECT_EQ(at(column * 4, 2), kGridPixel);
}

TEST_F(ComposeTest, ScrollPositionOfALargerPictureReadsNothingOutside) {
    ASSERT_EQ(doc.NewFile(4, 5), SizeCheck::Ok);
    geometry.setScrollPosition(500, 900);
    DrawnArea drawn = compose();
    EXPECT_EQ(drawn, (DrawnArea{0, 0}));
    for (Pixel p : pixels)
        ASSERT_EQ(p, kBackgroundPixel);
}

TEST_F(ComposeTest, SelectionMarkersAndBlockHook) {
    zoomTo(4);
    bool drawn = false;
    FrameOverlay overlay{{2, 2, 4, 3}, [&](const FrameBuffer& f, DrawnArea) {
                             drawn = true;
                             f.at(9, 9) = colourOf(kRed);
                         }};
    compose(overlay);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(at(9, 9), colourOf(kRed));
    // Top line at y = 8 − 2 from x = 8: 4 drawn, 4 skipped.
    EXPECT_EQ(at(9, 6), kSelectionPixel);
    EXPECT_EQ(at(11, 6), kSelectionPixel);
    EXPECT_NE(at(13, 6), kSelectionPixel);
    // Bottom line at 12 + 2; left at 8 − 2; right at 16 + 2.
    EXPECT_EQ(at(9, 14), kSelectionPixel);
    EXPECT_EQ(at(6, 9), kSelectionPixel);
    EXPECT_EQ(at(18, 9), kSelectionPixel);
    // Corner squares 1 .. 3 pixels off the corners; the grid is drawn over them.
    EXPECT_EQ(at(5, 5), kSelectionPixel);
    EXPECT_EQ(at(19, 15), kSelectionPixel);
    EXPECT_EQ(at(16, 6), kGridPixel);
}

}  // namespace
}  // namespace knitgrid::view
