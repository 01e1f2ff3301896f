/*
 * Pins down the arithmetic of ViewGeometry, which ties a client size in pixels, a cell size and a
 * scroll position to the picture cells on screen. A test usually starts from a fresh geometry,
 * gives it a size, then a cell size, then a scroll position, and ends with the call it is about.
 * The expected numbers rest on whole-number division of the client by the cell size, and on a
 * column count 16 above the picture's width. Scrolling, the wheel and zooming about a point run
 * from tables of cases.
 */
#include "knitgrid/view/frame/view_geometry.h"

#include <gtest/gtest.h>

namespace knitgrid::view {
namespace {

constexpr PictureSize kPicture{100, 200};  // 116 columns with the control area

TEST(ViewGeometry, ZoomSequence) {
    ViewGeometry g;
    EXPECT_EQ(g.cellSize(), 1);
    // Beyond 10 the sizes for large screens, up to 32.
    int expectedIn[] = {4, 6, 8, 10, 12, 16, 20, 24, 32, 32};
    // The table ends in 32 twice: a further zoom in at the top level changes nothing. The way out
    // ends in 1 twice for the same reason.
    for (int expected : expectedIn) {
        g.zoomIn();
        EXPECT_EQ(g.cellSize(), expected);
    }
    int expectedOut[] = {24, 20, 16, 12, 10, 8, 6, 4, 1, 1};
    for (int expected : expectedOut) {
        g.zoomOut(kPicture);
        EXPECT_EQ(g.cellSize(), expected);
    }
}

TEST(ViewGeometry, ClientIsRoundedToTheCellSize) {
    ViewGeometry g;
    ASSERT_TRUE(g.resize(803, 597, kPicture));
    EXPECT_EQ(g.clientWidth(), 803);
    g.zoomIn();
    g.zoomIn();  // 6
    // 803 / 6 gives 133 whole cells, so 798 pixels; 597 / 6 gives 99, so 594. At cell size 1
    // nothing was cut off.
    EXPECT_EQ(g.clientWidth(), 798);
    EXPECT_EQ(g.clientHeight(), 594);
}

TEST(ViewGeometry, SizeChangeIgnoredWithoutWidthOrBelow46Pixels) {
    ViewGeometry g;
    ASSERT_TRUE(g.resize(400, 300, kPicture));
    EXPECT_FALSE(g.resize(400, 45, kPicture));
    EXPECT_FALSE(g.resize(0, 300, kPicture));
    // Both refused calls must leave the earlier size in place, so the height is still 300 and not
    // 45.
    EXPECT_EQ(g.clientHeight(), 300);
    EXPECT_TRUE(g.resize(400, 46, kPicture));
}

TEST(ViewGeometry, ZoomOutPullsTheScrollPositionBack) {
    ViewGeometry g;
    g.resize(400, 400, kPicture);
    g.zoomIn();  // 4: 100 × 100 cells fit
    g.setScrollPosition(60, 150);
    g.zoomOut(kPicture);  // 1: 400 columns wanted, 116 available
    EXPECT_EQ(g.firstColumn(), 0);
    EXPECT_EQ(g.firstRow(), 0);

    g.zoomIn();
    g.zoomIn();
    g.zoomIn();  // 8: 50 × 50 cells
    // Lies past the last page at 8, which starts at column 116 - 50 = 66 and row 150. The zoom out
    // has to bring both values back into range.
    g.setScrollPosition(100, 190);
    g.zoomOut(kPicture);  // 6: 66 cells
    EXPECT_EQ(g.firstColumn(), 116 - 66);
    EXPECT_EQ(g.firstRow(), 200 - 66);
}

TEST(ViewGeometry, DrawnAreaEndsAtThePicture) {
    ViewGeometry g;
    g.resize(1000, 1000, kPicture);
    g.zoomIn();
    EXPECT_EQ(g.drawnArea(kPicture), (DrawnArea{116 * 4, 800}));
    // With 1000 / 4 = 250 cells in view the whole picture fits, yet the position is kept as given.
    // What is left to draw is 116 - 16 = 100 columns and 200 - 150 = 50 rows.
    g.setScrollPosition(16, 150);
    EXPECT_EQ(g.drawnArea(kPicture), (DrawnArea{100 * 4, 50 * 4}));
}

TEST(ViewGeometry, PixelsToCells) {
    ViewGeometry g;
    g.resize(400, 400, kPicture);
    g.zoomIn();
    g.zoomIn();  // 6
    g.setScrollPosition(10, 20);
    // 13 / 6 = 2 and 5 / 6 = 0 count from the view's corner; the picture cell adds the scroll
    // position, giving 10 + 2 and 20 + 0.
    EXPECT_EQ(g.viewCellAt({13, 5}), (ViewCell{2, 0}));
    EXPECT_EQ(g.pictureCellAt({13, 5}), (ViewCell{12, 20}));
}

struct ScrollCase {
    ScrollRequest request;
    int thumb;
    int start;
    int expected;
};

class ScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTest, VerticalRequestsAreClamped) {
    const ScrollCase& c = GetParam();
    ViewGeometry g;
    g.resize(400, 400, kPicture);  // page 400 rows > 200: scale down the client
    g.zoomIn();                    // 4: page of 100 rows, last top row 100
    g.setScrollPosition(0, c.start);
    bool changed = g.scrollVertically(c.request, c.thumb, kPicture);
    EXPECT_EQ(g.firstRow(), c.expected);
    // The return value tells whether the position moved, so a request stopped at the end it
    // already stands on must give false.
    EXPECT_EQ(changed, c.expected != c.start);
}

// A line is 8 rows: 10 becomes 18, and 5 - 8 stops at 0. Thumb takes the row it is handed, with
// 170 cut to the last top row, 100. The last case starts at 0 and stays there, which covers the
// unchanged result.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollTest,
                         ::testing::Values(ScrollCase{ScrollRequest::LineForward, 0, 10, 18},
                                           ScrollCase{ScrollRequest::LineBack, 0, 5, 0},
                                           ScrollCase{ScrollRequest::PageForward, 0, 10, 100},
                                           ScrollCase{ScrollRequest::PageBack, 0, 100, 0},
                                           ScrollCase{ScrollRequest::Thumb, 42, 10, 42},
                                           ScrollCase{ScrollRequest::Thumb, 170, 10, 100},
                                           ScrollCase{ScrollRequest::LineBack, 0, 0, 0}));

TEST(ViewGeometry, ScrollBarsShowRangePageAndPosition) {
    ViewGeometry g;
    g.resize(400, 300, kPicture);
    g.zoomIn();
    g.setScrollPosition(3, 7);
    // The range ends at the last index, 116 - 1 = 115, and the page is 400 / 4 = 100 cells. The
    // vertical bar follows the same way with 199 and 300 / 4 = 75.
    EXPECT_EQ(g.horizontalBar(kPicture), (ScrollBarInfo{115, 100, 3}));
    EXPECT_EQ(g.verticalBar(kPicture), (ScrollBarInfo{199, 75, 7}));
}

struct WheelCase {
    int start;
    int delta;
    int expected;
};

class WheelTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelTest, TenRowsANotchClamped) {
    const WheelCase& c = GetParam();
    ViewGeometry g;
    g.resize(400, 400, kPicture);
    g.zoomIn();  // 100 rows in view; the last top row is 100
    g.setScrollPosition(0, c.start);
    g.wheel(c.delta, kPicture);
    EXPECT_EQ(g.firstRow(), c.expected);
}

// A positive delta moves toward row 0, 10 rows for each 120. A delta of 119 is short of a notch
// and moves nothing; 95 + 10 is cut to 100 and 5 - 30 to 0.
INSTANTIATE_TEST_SUITE_P(Cases, WheelTest,
                         ::testing::Values(WheelCase{0, 120, 0}, WheelCase{30, 120, 20},
                                           WheelCase{30, -240, 50}, WheelCase{95, -120, 100},
                                           WheelCase{30, 119, 30}, WheelCase{5, 360, 0}));

TEST(ViewGeometry, KeepInsideAfterASmallerPicture) {
    ViewGeometry g;
    g.resize(400, 400, kPicture);
    g.setScrollPosition(100, 180);
    // The new picture has 10 + 16 = 26 columns and 20 rows, so column 100 and row 180 both lie
    // outside. The second call finds the position already inside and reports no change.
    EXPECT_TRUE(g.keepInside({10, 20}));
    EXPECT_LT(g.firstColumn(), 26);
    EXPECT_LT(g.firstRow(), 20);
    EXPECT_FALSE(g.keepInside({10, 20}));
}

}  // namespace
}  // namespace knitgrid::view

namespace knitgrid::view {
namespace {

struct ZoomAboutCase {
    int from;
    int to;
    Point anchor;
    int firstColumn;
    int firstRow;
};

class ZoomAbout : public ::testing::TestWithParam<ZoomAboutCase> {};

// The picture cell under the anchor stays under it, in and out, wherever the
// scroll range allows.
TEST_P(ZoomAbout, KeepsTheCellUnderTheAnchor) {
    const ZoomAboutCase& c = GetParam();
    constexpr PictureSize kLarge{1000, 1000};
    ViewGeometry g;
    g.resize(800, 600, kLarge);
    g.setCellSize(c.from);
    g.setScrollPosition(c.firstColumn, c.firstRow);
    ViewCell before = g.pictureCellAt(c.anchor);
    g.zoomAbout(c.to, c.anchor, kLarge);
    EXPECT_EQ(g.cellSize(), c.to);
    EXPECT_EQ(g.pictureCellAt(c.anchor), before);
}

// First case: pixel 401 at size 4 is view column 100, so picture column 200; at 6 it is view
// column 66, so the first column must become 134. The last case just fits: column 612 under pixel
// 400 needs first column 212, and the range ends at 1016 - 800 = 216.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomAbout,
                         ::testing::Values(ZoomAboutCase{4, 6, {401, 299}, 100, 200},
                                           ZoomAboutCase{10, 8, {13, 587}, 500, 300},
                                           ZoomAboutCase{1, 32, {799, 0}, 0, 0},
                                           ZoomAboutCase{32, 1, {400, 300}, 600, 600}));

TEST(ViewGeometry, ZoomAboutStaysInsideTheScrollRange) {
    ViewGeometry g;
    g.resize(800, 600, kPicture);  // 116 columns, 200 rows
    g.setCellSize(4);
    g.zoomAbout(1, {0, 0}, kPicture);  // everything fits at 1
    EXPECT_EQ(g.firstColumn(), 0);
    EXPECT_EQ(g.firstRow(), 0);
    g.setCellSize(10);
    g.setScrollPosition(36, 140);  // the last page: 80 × 60 cells
    // The pointer is over column 36 + 79 = 115 and row 140 + 59 = 199. At 12 it falls in view
    // column 66 and row 49, which puts the corner at 49 and 150.
    g.zoomAbout(12, {799, 599}, kPicture);
    // Cell (115, 199) stays under the pointer: the last page at 12 ends there.
    EXPECT_EQ(g.firstColumn(), 115 - 799 / 12);
    EXPECT_EQ(g.firstRow(), 200 - 600 / 12);
    g.zoomAbout(7, {0, 0}, kPicture);  // not a zoom level
    EXPECT_EQ(g.cellSize(), 12);
}

struct FitCase {
    PictureSize picture;
    int width;
    int height;
    int cellSize;
};

TEST(ViewGeometry, FitPicksTheLargestLevelThatShowsEverything) {
    // Width and height must both fit. At 696 × 400 the columns would allow 6, but 100 rows × 6 =
    // 600 is too high, so 4 wins. A picture too large for any level falls back to 1.
    for (const FitCase& c :
         {FitCase{{60, 40}, 1500, 900, 10},  // 76 columns: 10 at most
          FitCase{{144, 500}, 1500, 900, 1}, FitCase{{144, 100}, 1500, 900, 8},  // 160 × 8 = 1280
          FitCase{{100, 100}, 696, 400, 4},  // 116 × 6 = 696, 100 × 4
          FitCase{{5000, 5000}, 1500, 900, 1}}) {
        SCOPED_TRACE(c.cellSize);
        ViewGeometry g;
        g.resize(c.width, c.height, c.picture);
        EXPECT_EQ(g.fitCellSize(c.picture), c.cellSize);
    }
    ViewGeometry g;
    g.resize(1500, 900, {60, 40});
    // The second argument raises the default limit of 10. The next level, 20, would need 76 × 20 =
    // 1520 of the 1500 pixels.
    EXPECT_EQ(g.fitCellSize({60, 40}, kLargestCellSize), 16);  // 76 × 16 = 1216
}

TEST(ViewGeometry, SidewaysWheelAndPanAreClampedLikeTheBars) {
    ViewGeometry g;
    g.resize(400, 400, kPicture);
    g.setCellSize(4);  // 100 × 100 cells in view of 116 × 200
    g.wheelSideways(-120, kPicture);
    EXPECT_EQ(g.firstColumn(), 10);
    // 10 + 30 = 40 is cut to the last first column, 116 - 100 = 16.
    g.wheelSideways(-360, kPicture);
    EXPECT_EQ(g.firstColumn(), 16);
    g.wheelSideways(240, kPicture);
    EXPECT_EQ(g.firstColumn(), 0);

    ViewGeometry::PanStart start = g.panStart({200, 200});
    EXPECT_TRUE(g.panTo(start, {190, 161}, kPicture));  // dragged 10 left, 39 up
    EXPECT_EQ(g.firstColumn(), 2);
    EXPECT_EQ(g.firstRow(), 9);
    // Pan distances count from the start point, not from the previous move: 9 / 4 and 38 / 4 still
    // give 2 and 9, so nothing changes.
    EXPECT_FALSE(g.panTo(start, {191, 162}, kPicture));  // same cells
    EXPECT_TRUE(g.panTo(start, {0, -1000}, kPicture));
    EXPECT_EQ(g.firstColumn(), 16);
    EXPECT_EQ(g.firstRow(), 100);
}

}  // namespace
}  // namespace knitgrid::view
