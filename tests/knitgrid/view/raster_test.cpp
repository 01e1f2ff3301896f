/*
 * Checks how lines, rectangles, ellipses and S-curves become cell entries appended to a list.
 * Shapes are given in view cells; the target shifts them by its first column and row, limits them
 * to the picture and supplies the drawing and base colours. Results are compared as exact entries,
 * as ordered positions through cellsOf, or as sets where order is not under test. Outlined shapes
 * also yield base-colour entries for their inside, unless the transparent flag is set.
 */
#include "knitgrid/view/tools/raster.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace knitgrid::view {
namespace {

// The two values differ so that an entry shows whether it belongs to the shape or to its emptied
// inside.
constexpr std::uint8_t kColour = 7;
constexpr std::uint8_t kBase = 3;

// The defaults leave the view unscrolled, so view cells and picture cells have the same
// coordinates.
RasterTarget target(int width = 50, int height = 50, int firstColumn = 0, int firstRow = 0) {
    return {firstColumn, firstRow, {width, height}, kColour, kBase};
}

std::vector<std::pair<int, int>> cellsOf(const CellList& list) {
    std::vector<std::pair<int, int>> cells;
    for (const CellEntry& e : list)
        cells.emplace_back(e.column, e.row);
    return cells;
}

using Cells = std::vector<std::pair<int, int>>;

struct LineCase {
    ViewCell a;
    ViewCell b;
    Cells expected;
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, AppendsTheCellsInOrder) {
    const LineCase& c = GetParam();
    CellList out;
    appendLine(out, target(), c.a, c.b);
    EXPECT_EQ(cellsOf(out), c.expected);
    for (const CellEntry& e : out)
        EXPECT_EQ(e.colour, kColour);
}

// Flat lines run by ascending column and steep ones by ascending row, whichever end the drag began
// at. In the first case the row at column 1 is 1/3, rounded to 0, and at column 2 it is 2/3,
// rounded to 1. A line from a cell to itself yields nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LineTest,
                         ::testing::Values(
                             // Not rising, slope 1/3: from the left end.
                             LineCase{{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
                             // Dragged the other way, the same cells in the same order.
                             LineCase{{3, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
                             // Rising, steep: from the top end.
                             LineCase{{0, 3}, {1, 0}, {{1, 0}, {1, 1}, {0, 2}, {0, 3}}},
                             // Rising, flat.
                             LineCase{{0, 1}, {3, 0}, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
                             LineCase{{4, 4}, {5, 4}, {{4, 4}, {5, 4}}},
                             LineCase{{2, 5}, {2, 2}, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
                             LineCase{{0, 0}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
                             // Halves round up: 1 × 1 ÷ 2 = 0.5 gives 1.
                             LineCase{{0, 0}, {2, 1}, {{0, 0}, {1, 1}, {2, 1}}},
                             LineCase{{6, 6}, {6, 6}, {}}));

TEST(Raster, LineCellsOutsideThePictureAreDroppedAndScrollingShifts) {
    CellList out;
    appendLine(out, target(3, 50, 1, 2), {0, 0}, {4, 0});
    // View cells 0 .. 4 are picture columns 1 .. 5; columns 3 .. 5 lie beyond W.
    EXPECT_EQ(cellsOf(out), (Cells{{1, 2}, {2, 2}}));
}

// Unlike a line, a rectangle whose corners coincide yields its cell. That cell counts as edge, so
// it gets the drawing colour even when unfilled.
TEST(Raster, OneCellRectangleIsThatCellFilledOrNot) {
    for (bool filled : {false, true}) {
        CellList out;
        appendRectangle(out, target(), {4, 4}, {4, 4}, {filled, false});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], (CellEntry{4, 4, kColour}));
    }
}

TEST(Raster, OutlineRectangleEmptiesItsInsideUnlessTransparent) {
    CellList opaque;
    appendRectangle(opaque, target(), {3, 3}, {1, 1}, {false, false});
    // Entries run row by row from the top-left corner although the drag began at the bottom right,
    // so index 4 of the 3 × 3 block is its centre (2, 2).
    ASSERT_EQ(opaque.size(), 9u);
    EXPECT_EQ(opaque[0], (CellEntry{1, 1, kColour}));
    EXPECT_EQ(opaque[4], (CellEntry{2, 2, kBase}));
    EXPECT_EQ(opaque[8], (CellEntry{3, 3, kColour}));

    CellList transparent;
    appendRectangle(transparent, target(), {1, 1}, {3, 3}, {false, true});
    EXPECT_EQ(transparent.size(), 8u);
    for (const CellEntry& e : transparent)
        EXPECT_FALSE(e.column == 2 && e.row == 2);
}

// Clipping drops cells without shrinking the shape. If the far corner were pulled in to (3, 3),
// that cell would be edge and get the drawing colour.
TEST(Raster, RectanglePartlyOutsideKeepsItsGeometry) {
    CellList out;
    appendRectangle(out, target(4, 4), {2, 2}, {5, 5}, {false, false});
    // Only the top-left 2 × 2 cells lie inside; (3, 3) is inner, hence base.
    EXPECT_EQ(out, (CellList{{2, 2, kColour}, {3, 2, kColour}, {2, 3, kColour}, {3, 3, kBase}}));
}

TEST(Raster, FilledEllipseOfFiveByFive) {
    CellList out;
    appendEllipse(out, target(), {10, 10}, {14, 14}, {true, false});
    // Half-heights 1, 2, 2, 2, 1 around the centre row 12.
    Cells expected;
    // One half-height for each of the columns 10 to 14: column 10 spans rows 11 to 13, column 11
    // rows 10 to 14. The comparison also fixes the order, column by column and top to bottom.
    int halves[] = {1, 2, 2, 2, 1};
    for (int i = 0; i < 5; ++i) {
        for (int y = 12 - halves[i]; y <= 12 + halves[i]; ++y)
            expected.emplace_back(10 + i, y);
    }
    EXPECT_EQ(cellsOf(out), expected);
}

TEST(Raster, EllipseOutlineTakesOneColumnMore) {
    CellList out;
    appendEllipse(out, target(), {10, 10}, {14, 14}, {false, true});
    std::set<std::pair<int, int>> cells;
    for (const CellEntry& e : out) {
        EXPECT_EQ(e.colour, kColour);
        cells.insert({e.column, e.row});
    }
    std::set<std::pair<int, int>> expected = {
        {10, 11}, {10, 12}, {10, 13},                      // first column: a full segment
        {11, 10}, {11, 14}, {12, 10}, {12, 14}, {13, 10},  // top and bottom
        {13, 14}, {14, 11}, {14, 13},                      // last column of the box
        {15, 12}};                                         // the extra column
    EXPECT_EQ(cells, expected);
}

TEST(Raster, EllipseOutlineEmptiesItsInsideUnlessTransparent) {
    CellList out;
    appendEllipse(out, target(), {10, 10}, {14, 14}, {false, false});
    std::set<std::pair<int, int>> base;
    for (const CellEntry& e : out) {
        if (e.colour == kBase) base.insert({e.column, e.row});
    }
    // Column 14 has its outline at rows 11 and 13, so (14, 12) is still inside; the outline closes
    // only in column 15.
    std::set<std::pair<int, int>> expected = {{11, 11}, {11, 12}, {11, 13}, {12, 11}, {12, 12},
                                              {12, 13}, {13, 11}, {13, 12}, {13, 13}, {14, 12}};
    EXPECT_EQ(base, expected);
}

TEST(Raster, SCurveWithPointerOnTheEndIsTheStraightLine) {
    CellList out;
    appendSCurve(out, target(), {0, 0}, {8, 0}, {8, 0});
    Cells expected;
    for (int x = 0; x <= 8; ++x)
        expected.emplace_back(x, 0);
    EXPECT_EQ(cellsOf(out), expected);
}

TEST(Raster, SCurveRunsThroughStartMidpointAndEndRowByRow) {
    CellList out;
    appendSCurve(out, target(), {2, 10}, {22, 10}, {17, 4});
    std::set<std::pair<int, int>> cells;
    for (const CellEntry& e : out)
        cells.insert({e.column, e.row});
    EXPECT_TRUE(cells.count({2, 10}));
    EXPECT_TRUE(cells.count({12, 10}));
    EXPECT_TRUE(cells.count({22, 10}));
    // Bulges up towards the pointer and down towards its mirror image.
    EXPECT_LT(out.front().row, 10);
    EXPECT_GT(out.back().row, 10);
    // Strictly rising (row, column) pairs also mean that no cell occurs twice, and they make the
    // front and back entries the topmost and bottommost rows.
    for (std::size_t i = 1; i < out.size(); ++i) {
        bool ordered = out[i - 1].row < out[i].row ||
                       (out[i - 1].row == out[i].row && out[i - 1].column < out[i].column);
        EXPECT_TRUE(ordered) << i;
    }
}

TEST(Raster, SCurveOutsideThePictureIsDropped) {
    CellList out;
    // The pointer's negative column and large row pull the curve past both the lower and the upper
    // bounds of the 5 × 5 picture.
    appendSCurve(out, target(5, 5), {0, 0}, {100, 100}, {-400, 900});
    for (const CellEntry& e : out) {
        EXPECT_LT(e.column, 5);
        EXPECT_LT(e.row, 5);
        EXPECT_GE(e.column, 0);
        EXPECT_GE(e.row, 0);
    }
}

}  // namespace
}  // namespace knitgrid::view
