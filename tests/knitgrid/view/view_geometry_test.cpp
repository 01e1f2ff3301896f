#include "knitgrid/view/frame/view_geometry.h"

#include <gtest/gtest.h>

namespace knitgrid::view {
namespace {

constexpr PictureSize kPicture{100, 200};  // 116 columns with the control area

TEST(ViewGeometry, ZoomSequence) {
    ViewGeometry g;
    EXPECT_EQ(g.cellSize(), 1);
    int expectedIn[] = {4, 6, 8, 10, 10};
    for (int expected : expectedIn) {
        g.zoomIn();
        EXPECT_EQ(g.cellSize(), expected);
    }
    int expectedOut[] = {8, 6, 4, 1, 1};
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
    EXPECT_EQ(g.clientWidth(), 798);
    EXPECT_EQ(g.clientHeight(), 594);
}

TEST(ViewGeometry, SizeChangeIgnoredWithoutWidthOrBelow46Pixels) {
    ViewGeometry g;
    ASSERT_TRUE(g.resize(400, 300, kPicture));
    EXPECT_FALSE(g.resize(400, 45, kPicture));
    EXPECT_FALSE(g.resize(0, 300, kPicture));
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
    g.setScrollPosition(16, 150);
    EXPECT_EQ(g.drawnArea(kPicture), (DrawnArea{100 * 4, 50 * 4}));
}

TEST(ViewGeometry, PixelsToCells) {
    ViewGeometry g;
    g.resize(400, 400, kPicture);
    g.zoomIn();
    g.zoomIn();  // 6
    g.setScrollPosition(10, 20);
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
    EXPECT_EQ(changed, c.expected != c.start);
}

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

INSTANTIATE_TEST_SUITE_P(Cases, WheelTest,
                         ::testing::Values(WheelCase{0, 120, 0}, WheelCase{30, 120, 20},
                                           WheelCase{30, -240, 50}, WheelCase{95, -120, 100},
                                           WheelCase{30, 119, 30}, WheelCase{5, 360, 0}));

TEST(ViewGeometry, KeepInsideAfterASmallerPicture) {
    ViewGeometry g;
    g.resize(400, 400, kPicture);
    g.setScrollPosition(100, 180);
    EXPECT_TRUE(g.keepInside({10, 20}));
    EXPECT_LT(g.firstColumn(), 26);
    EXPECT_LT(g.firstRow(), 20);
    EXPECT_FALSE(g.keepInside({10, 20}));
}

}  // namespace
}  // namespace knitgrid::view
