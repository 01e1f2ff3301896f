/*
 * Tests two ways of drawing with a mode, a small stencil of set and clear cells. appendMold tiles
 * a dragged rectangle and only collects the cells to draw, while moldFill writes straight into a
 * layer, spreading from a seed cell. Set cells take the drawing colour; clear ones take the base
 * colour, or are left alone when transparent. The tests differ mainly in where the tiling starts:
 * the rectangle's top left for one, the seed for the other.
 */
#include "knitgrid/view/molds/mold.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "edit_fixture.h"

namespace knitgrid::view {
namespace {

constexpr std::uint8_t kColour = 7;
class MoldTest : public EditFixture {
  protected:
    void SetUp() override {
        makePicture(10, 6);
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 10; ++column)
                pattern(column, row) = kAreaColour;
        }
    }
    RasterTarget target() const { return {0, 0, picture(), kColour, kBaseIndex}; }
};

TEST_F(MoldTest, TilesFromTheRectanglesTopLeftWhateverCornerTheDragStartedFrom) {
    const ViewCell topLeft{2, 1}, bottomRight{6, 3};
    const std::pair<ViewCell, ViewCell> drags[] = {
        {topLeft, bottomRight}, {bottomRight, topLeft}, {{6, 1}, {2, 3}}, {{2, 3}, {6, 1}}};
    for (auto [from, to] : drags) {
        CellList cells;
        appendMold(cells, target(), from, to, kChecker, false);
        // Columns 2 to 6 and rows 1 to 3 give 5 × 3 = 15 cells, both corners included.
        ASSERT_EQ(cells.size(), 15u) << from.x << "," << from.y;
        for (const CellEntry& e : cells) {
            bool set = (e.column - 2) % 2 == (e.row - 1) % 2;
            EXPECT_EQ(e.colour, set ? kColour : kBaseIndex) << e.column << "," << e.row;
        }
        EXPECT_EQ(cells.front(), (CellEntry{2, 1, kColour}));
    }
}

TEST_F(MoldTest, ClickUnusableModeTransparencyAndEdgesLimitTheCells) {
    CellList cells;
    // Start and end in the same cell is a click, not a drag, and adds nothing.
    appendMold(cells, target(), {3, 3}, {3, 3}, kChecker, false);
    EXPECT_TRUE(cells.empty());
    appendMold(cells, target(), {0, 0}, {3, 3}, Mode{}, false);
    EXPECT_TRUE(cells.empty());

    // Transparent leaves the clear cells out of the list: 4 of the 8 cells remain.
    appendMold(cells, target(), {0, 0}, {3, 1}, kChecker, true);
    EXPECT_EQ(cells,
              (CellList{{0, 0, kColour}, {2, 0, kColour}, {1, 1, kColour}, {3, 1, kColour}}));

    cells.clear();
    appendMold(cells, target(), {8, 4}, {12, 9}, kChecker, false);
    EXPECT_EQ(cells.size(), 4u);  // columns 8, 9 and rows 4, 5 only
    EXPECT_TRUE(std::all_of(cells.begin(), cells.end(),
                            [](const CellEntry& e) { return e.column < 10 && e.row < 6; }));
}

TEST_F(MoldTest, MoldFillTakesItsPhaseFromTheSeedAlsoLeftOfAndAboveIt) {
    // Row 0: set, clear, clear; row 1: clear, clear, set.
    Mode mode{3, 2, {1, 0, 0, 0, 0, 1}};
    for (bool transparent : {false, true}) {
        // The picture is painted afresh because the pass before has already filled it.
        SetUp();
        ASSERT_TRUE(moldFill(doc, doc.m_pattern, 5, 2, {mode, kColour, transparent}));
        std::uint8_t clear = transparent ? kAreaColour : kBaseIndex;
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 10; ++column) {
                // In C++ the remainder of a negative number is not positive, so the size is added
                // before a second remainder. Column 4 with the seed at 5 gives -1 % 3 = -1, then
                // 2.
                int my = ((row - 2) % 2 + 2) % 2;
                int mx = ((column - 5) % 3 + 3) % 3;
                EXPECT_EQ(pattern(column, row), mode.isSet(my, mx) ? kColour : clear)
                    << column << "," << row << " transparent " << transparent;
            }
        }
        // The left neighbour follows mode column 2, the one above mode row 1.
        EXPECT_EQ(pattern(4, 1), kColour);
        // The control columns right of the picture keep the base colour: the fill must not spread
        // into them.
        for (int k = 0; k < kControlColumns; ++k)
            EXPECT_EQ(pattern(10 + k, 2), kBaseIndex);
    }
}

TEST_F(MoldTest, MoldFillEndsWhenTheTargetIsTheColourAndRefusesBadSeeds) {
    Mode solid{1, 1, {1}};
    // Filled cells look just like unfilled ones here, so a fill that told them apart by colour
    // alone might not end.
    ASSERT_TRUE(moldFill(doc, doc.m_pattern, 0, 0, {solid, kAreaColour, false}));
    EXPECT_EQ(pattern(9, 5), kAreaColour);
    // A seed in the control columns or outside, or no mode: nothing runs.
    EXPECT_FALSE(moldFill(doc, doc.m_pattern, 10, 0, {solid, kColour, false}));
    EXPECT_FALSE(moldFill(doc, doc.m_pattern, 0, 6, {solid, kColour, false}));
    EXPECT_FALSE(moldFill(doc, doc.m_pattern, 0, 0, {Mode{}, kColour, false}));
    EXPECT_EQ(pattern(10, 0), kBaseIndex);
}

TEST_F(MoldTest, MoldFillStaysInsideTheConnectedArea) {
    // The wall spans the full height, so the area right of it cannot be reached from the seed.
    for (int row = 0; row < 6; ++row)
        pattern(4, row) = kTuckIndex;  // a wall
    ASSERT_TRUE(moldFill(doc, doc.m_pattern, 0, 0, {Mode{1, 1, {1}}, kColour, false}));
    EXPECT_EQ(pattern(3, 5), kColour);
    EXPECT_EQ(pattern(4, 0), kTuckIndex);
    EXPECT_EQ(pattern(5, 0), kAreaColour);
}

}  // namespace
}  // namespace knitgrid::view
