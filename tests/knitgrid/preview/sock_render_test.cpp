#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/knitting_order.h"
#include "knitgrid/preview/sock_render.h"

namespace knitgrid::preview {
namespace {

struct Frame {
    int width;
    int height;
    std::vector<Pixel> pixels;
    Frame(int w, int h, Pixel fill = 0xFF123456u)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    view::FrameBuffer buffer() { return {pixels.data(), width, height, width}; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

int red(Pixel p) {
    return (p >> 16) & 0xFF;
}
int green(Pixel p) {
    return (p >> 8) & 0xFF;
}
int blue(Pixel p) {
    return p & 0xFF;
}

// A document of W needles by H rows, all 1F (white), a cycle table of its own.
struct Doc {
    AppState app;
    CKnitgridDoc doc{app};
    Doc(int width, int height) { EXPECT_EQ(doc.NewFile(width, height), SizeCheck::Ok); }
    void paint(int row, int column, std::uint8_t yarn) {
        doc.m_pattern[doc.cellIndex(row, column)] = yarn;
    }
    void cycles(std::vector<CycleRecord> records) {
        doc.m_cycleCount = static_cast<std::int32_t>(records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            doc.m_cycles[i] = records[i];
    }
};

constexpr std::uint8_t kRed = 4;   // 1C1: red by default
constexpr std::uint8_t kBlue = 6;  // 1C3: blue by default

TEST(UnrolledFabric, EachCourseShowsItsRowAndScrollingShowsLaterCourses) {
    Doc d(3, 4);
    d.paint(1, 0, kRed);
    d.paint(2, 2, kBlue);
    d.cycles({{1, 2, 4}, {0, 0, 1}});  // rows 1 2 1 2, then 0
    KnittingOrder order = knittingOrder(d.doc);
    SockSource sock{d.doc, order};
    const StitchSize stitch{10, 8};
    StitchTiles tiles(stitch);
    EXPECT_EQ(unrolledSize(sock, stitch).width, 30);
    EXPECT_EQ(unrolledSize(sock, stitch).height, 5 * 8);

    Frame frame(40, 48);
    drawUnrolled(sock, tiles, {}, frame.buffer());
    // The middle of the V of needle 0 in courses 0 and 2 (row 1) is red;
    // in courses 1 and 3 (row 2) and 4 (row 0) it is white.
    auto vMiddle = [&](int needle, int course) {
        return frame.at(needle * 10 + 5, course * 8 + 6);
    };
    for (int course : {0, 2}) {
        EXPECT_GT(red(vMiddle(0, course)), 150);
        EXPECT_LT(green(vMiddle(0, course)), 60);
    }
    for (int course : {1, 3, 4})
        EXPECT_GT(green(vMiddle(0, course)), 150);
    EXPECT_GT(blue(vMiddle(2, 1)), 150);
    EXPECT_LT(red(vMiddle(2, 1)), 60);
    // Beyond the fabric: the background, right of it and below it.
    EXPECT_EQ(frame.at(35, 3), kPreviewBackground);
    EXPECT_EQ(frame.at(3, 45), kPreviewBackground);

    // Scrolled by two courses and one needle: course 2 at the top, needle 1 at the left.
    Frame scrolled(40, 48);
    drawUnrolled(sock, tiles, {10, 16}, scrolled.buffer());
    for (int y = 0; y < 3 * 8; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(scrolled.at(x, y), frame.at(x + 10, y + 16)) << x << "," << y;
}

TEST(TubeView, TheFacingNeedleIsInTheMiddleAndTheBackHalfIsHidden) {
    Doc d(16, 2);
    for (int r = 0; r < 2; ++r) {
        d.paint(r, 0, kRed);
        d.paint(r, 8, kBlue);  // opposite needle 0
    }
    KnittingOrder order = knittingOrder(d.doc);
    SockSource sock{d.doc, order};
    const StitchSize stitch{20, 16};
    StitchTiles tiles(stitch);
    const double diameter = tubeDiameter(16, stitch);
    EXPECT_NEAR(diameter, 16 * 20 / std::numbers::pi, 1e-9);

    auto countColour = [](const Frame& f, auto isColour) {
        int n = 0;
        for (Pixel p : f.pixels)
            n += isColour(p) ? 1 : 0;
        return n;
    };
    auto isRed = [](Pixel p) { return red(p) > 2 * green(p) + 20 && red(p) > 2 * blue(p) + 20; };
    auto isBlue = [](Pixel p) { return blue(p) > 2 * green(p) + 20 && blue(p) > 2 * red(p) + 20; };

    for (double turn : {0.0, std::numbers::pi}) {
        SCOPED_TRACE(turn);
        Frame frame(200, 40);
        drawTube(sock, tiles, {turn, 0}, frame.buffer());
        // The needle facing the viewer takes the middle columns, the one
        // behind the tube is not seen at all.
        Pixel middle = frame.at(100, 12);
        EXPECT_TRUE(turn == 0 ? isRed(middle) : isBlue(middle));
        EXPECT_EQ(countColour(frame, turn == 0 ? isBlue : isRed), 0);
        // Outside the tube's width and below its last course: background.
        const int edge = static_cast<int>(std::ceil(100 + diameter / 2));
        EXPECT_EQ(frame.at(edge + 1, 5), kPreviewBackground);
        EXPECT_EQ(frame.at(100, 35), kPreviewBackground);
    }

    // A stitch facing the viewer is shown its full width; one near the edge
    // shrinks with the cosine of its angle.
    Frame frame(200, 16);
    drawTube(sock, tiles, {0, 0}, frame.buffer());
    int facing = 0;
    for (int x = 0; x < 200; ++x)
        facing += isRed(frame.at(x, 12)) ? 1 : 0;
    EXPECT_GE(facing, 16);
    EXPECT_LE(facing, 21);
    // Needle 3 of 16 lies 67.5° to the right: blue among red ones.
    const double angle = 2 * std::numbers::pi * 3 / 16;
    for (int c = 0; c < 16; ++c)
        d.paint(0, c, c == 3 ? kBlue : kRed);
    drawTube(sock, tiles, {0, 0}, frame.buffer());
    const int rightEdge = static_cast<int>(100 + diameter / 2);  // the background beyond
    int side = 0;
    for (int x = 100; x < rightEdge; ++x)
        side += blue(frame.at(x, 12)) > red(frame.at(x, 12)) ? 1 : 0;
    EXPECT_NEAR(side, 20 * std::cos(angle), 1.5);
    // Its middle lies where the sine of its angle puts it.
    int first = 200;
    for (int x = 100; x < rightEdge; ++x)
        if (blue(frame.at(x, 12)) > red(frame.at(x, 12))) first = std::min(first, x);
    EXPECT_NEAR(first + side / 2.0, 100 + diameter / 2 * std::sin(angle), 1.5);
}

TEST(TubeView, TheLeftIsLitAndTheRightFallsIntoShade) {
    Doc d(32, 1);
    KnittingOrder order = knittingOrder(d.doc);
    SockSource sock{d.doc, order};
    StitchTiles tiles({10, 8});
    Frame frame(120, 8);
    drawTube(sock, tiles, {0, 0}, frame.buffer());
    const int diameter = static_cast<int>(tubeDiameter(32, {10, 8}));
    const int left = 60 - diameter / 2 + 3;
    const int right = 60 + diameter / 2 - 3;
    // The same white stitch, at the same place of its V, left and right.
    auto brightest = [&](int from, int to) {
        int best = 0;
        for (int x = from; x < to; ++x)
            best = std::max(best, green(frame.at(x, 5)));
        return best;
    };
    EXPECT_GT(brightest(left, left + 12), brightest(right - 12, right) + 30);
}

TEST(PartialRedraw, OnlyTheCoursesOfFlaggedRowsAreDrawnAgain) {
    Doc d(6, 5);
    d.cycles({{0, 4, 5}, {1, 2, 6}});
    KnittingOrder order = knittingOrder(d.doc);
    SockSource sock{d.doc, order};
    StitchTiles tiles({8, 6});
    for (bool tube : {false, true}) {
        SCOPED_TRACE(tube);
        auto draw = [&](Frame& f, const RowFilter& filter) {
            if (tube) {
                drawTube(sock, tiles, {0.3, 4}, f.buffer(), filter);
            } else {
                drawUnrolled(sock, tiles, {3, 4}, f.buffer(), filter);
            }
        };
        d.paint(2, 1, 3);
        Frame before(60, 80);
        draw(before, {});
        d.paint(2, 1, kRed);
        Frame whole(60, 80);
        draw(whole, {});
        RowFilter onlyRow2(5, false);
        onlyRow2[2] = true;
        Frame partial = before;
        draw(partial, onlyRow2);
        EXPECT_EQ(partial.pixels, whole.pixels);
        EXPECT_NE(before.pixels, whole.pixels);

        // With a flag on a row that is not knitted there, nothing is written.
        Frame sentinel(60, 80, 0xFF010203u);
        RowFilter onlyRow4(5, false);
        onlyRow4[4] = true;
        Frame drawnOnly4 = sentinel;
        draw(drawnOnly4, onlyRow4);
        for (int y = 0; y < 80; ++y) {
            std::int64_t course = (y + 4) / 6;
            bool row4 = course < static_cast<std::int64_t>(order.courseCount()) &&
                        order.rows[static_cast<std::size_t>(course)] == 4;
            if (!row4) {
                EXPECT_EQ(drawnOnly4.at(10, y), 0xFF010203u) << y;
            }
        }
    }
}

TEST(SockRender, NothingToKnitShowsOnlyTheBackground) {
    AppState app;
    CKnitgridDoc empty(app);
    KnittingOrder none = knittingOrder(empty);
    StitchTiles tiles({8, 6});
    Frame frame(30, 20);
    drawTube({empty, none}, tiles, {0, 0}, frame.buffer());
    for (Pixel p : frame.pixels)
        ASSERT_EQ(p, kPreviewBackground);
    Doc d(4, 4);
    d.cycles({});
    KnittingOrder noCourse = knittingOrder(d.doc);
    Frame unrolled(30, 20);
    drawUnrolled({d.doc, noCourse}, tiles, {}, unrolled.buffer());
    for (Pixel p : unrolled.pixels)
        ASSERT_EQ(p, kPreviewBackground);
}

TEST(SockRender, AnOrderOfALargerPatternDrawsOnlyTheRowsThatRemain) {
    // The window may paint before it has read the new pattern's order.
    Doc d(5, 10);
    KnittingOrder stale = knittingOrder(d.doc);  // rows 0 .. 9
    ASSERT_EQ(d.doc.NewFile(5, 4), SizeCheck::Ok);
    StitchTiles tiles({6, 5});
    Frame tube(40, 60);
    drawTube({d.doc, stale}, tiles, {0, 0}, tube.buffer());
    Frame flat(40, 60);
    drawUnrolled({d.doc, stale}, tiles, {}, flat.buffer());
    for (const Frame* f : {&tube, &flat}) {
        EXPECT_NE(f->at(20, 4 * 5 - 2), kPreviewBackground);  // row 3
        EXPECT_EQ(f->at(20, 4 * 5 + 2), kPreviewBackground);  // row 4 is gone
    }
}

}  // namespace
}  // namespace knitgrid::preview
