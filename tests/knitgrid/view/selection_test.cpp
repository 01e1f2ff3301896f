#include "knitgrid/view/selection.h"

#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace knitgrid::view {
namespace {

class SelectionTest : public EditFixture {
  protected:
    void SetUp() override { makePicture(10, 8); }
    SelectionContext ctx() { return {doc, geometry, transparent}; }
    // A select gesture from one view cell to another at the current cell size.
    void select(ViewCell from, ViewCell to) {
        int s = geometry.cellSize();
        sel.beginSelect(from, ctx());
        sel.finishSelect({to.x * s, to.y * s}, ctx());
    }
    // What a press elsewhere does with a floating block.
    void commitAndDrop() {
        sel.commit(ctx());
        sel.clearRect();
    }
    Block blockOfPattern(int column, int row, int width, int height) {
        Block b{width, height, {}};
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c)
                b.cells.push_back(pattern(column + c, row + r));
        }
        return b;
    }

    Selection sel;
    bool transparent = false;
};

TEST_F(SelectionTest, SelectLiftsTheBlockAndAClickElsewherePutsItBack) {
    std::vector<std::uint8_t> before = doc.m_pattern;
    Block expected = blockOfPattern(2, 1, 3, 3);
    select({2, 1}, {5, 4});
    EXPECT_EQ(sel.rect(), (CellRect{2, 1, 5, 4}));
    EXPECT_EQ(sel.block(), expected);
    EXPECT_EQ(pattern(2, 1), kBaseIndex);
    EXPECT_EQ(pattern(4, 3), kBaseIndex);
    EXPECT_EQ(pattern(5, 4), before[doc.cellIndex(4, 5)]);
    commitAndDrop();
    EXPECT_EQ(doc.m_pattern, before);
}

struct ReleaseCase {
    ViewCell press;
    Point release;
    CellRect expected;
};

class SelectReleaseTest : public SelectionTest,
                          public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(SelectReleaseTest, FarCornerIsClampedAndTheRectangleNormalised) {
    const ReleaseCase& c = GetParam();
    sel.beginSelect(c.press, ctx());
    sel.finishSelect(c.release, ctx());
    EXPECT_EQ(sel.rect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, SelectReleaseTest,
    ::testing::Values(
        // Dragged up and left.
        ReleaseCase{{6, 5}, {2, 1}, {2, 1, 6, 5}},
        // Past the picture's right and bottom: the last picture column and row.
        ReleaseCase{{3, 2}, {200, 200}, {3, 2, 10, 8}},
        // Past the left and top edges of the view.
        ReleaseCase{{3, 2}, {-20, -5}, {0, 0, 3, 2}},
        // A press in the control columns selects from the last picture column.
        ReleaseCase{{13, 2}, {7, 4}, {7, 2, 10, 4}},
        // No width: nothing floats.
        ReleaseCase{{4, 2}, {4, 6}, {0, 0, 0, 0}}));

TEST_F(SelectionTest, ScrolledViewLiftsThePictureCellsUnderTheSelection) {
    geometry.setScrollPosition(2, 3);
    Block expected = blockOfPattern(3, 4, 2, 2);
    select({1, 1}, {3, 3});
    EXPECT_EQ(sel.block(), expected);
    EXPECT_EQ(pattern(3, 4), kBaseIndex);
}

TEST_F(SelectionTest, BlockMovedHalfOutLosesItsOutsideCellsAndSparesTheControlArea) {
    cell(doc.m_pattern, 10 + control::kR1, 0) = kRubberIndex;
    std::vector<std::uint8_t> before = doc.m_pattern;
    select({6, 0}, {10, 2});
    sel.moveBy(3, 0);
    commitAndDrop();
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(pattern(9, row), before[doc.cellIndex(row, 6)]);
        for (int column = 6; column < 9; ++column)
            EXPECT_EQ(pattern(column, row), kBaseIndex);
        for (int k = 0; k < kControlColumns; ++k) {
            EXPECT_EQ(pattern(10 + k, row), before[doc.cellIndex(row, 10 + k)]);
        }
    }
}

TEST_F(SelectionTest, TransparentCommitKeepsThePictureUnderBaseCells) {
    for (bool see : {false, true}) {
        makePicture(10, 8);
        sel = Selection{};
        transparent = see;
        std::uint8_t under = pattern(5, 5);
        // A block whose only cell holds the base index, moved over (5, 5).
        pattern(1, 1) = kBaseIndex;
        select({1, 1}, {2, 2});
        sel.moveBy(4, 4);
        commitAndDrop();
        EXPECT_EQ(pattern(5, 5), see ? under : kBaseIndex) << "transparent " << see;
    }
}

TEST_F(SelectionTest, PasteFloatsTheCopyAtItsOldPlaceAfterCommittingTheBlock) {
    Block copied = blockOfPattern(0, 0, 2, 2);
    select({0, 0}, {2, 2});
    ASSERT_TRUE(sel.copy());
    commitAndDrop();
    Block other = blockOfPattern(5, 5, 3, 1);
    select({5, 5}, {8, 6});
    ASSERT_TRUE(sel.paste(ctx()));
    EXPECT_EQ(sel.rect(), (CellRect{0, 0, 2, 2}));
    EXPECT_EQ(sel.block(), copied);
    // The block lifted from (5, 5) went back in when the paste committed it.
    EXPECT_EQ(blockOfPattern(5, 5, 3, 1), other);
}

TEST_F(SelectionTest, CommandsWithoutSelectionOrClipboardDoNothing) {
    EXPECT_FALSE(sel.paste(ctx()));
    EXPECT_FALSE(sel.copy());
    EXPECT_FALSE(sel.cut());
    EXPECT_FALSE(sel.flipLeftRight());
    EXPECT_FALSE(sel.flipUpDown());
    EXPECT_FALSE(sel.transpose());
}

TEST_F(SelectionTest, FlipTwiceRestoresAndAPasteAfterAFlipPastesTheFlippedBlock) {
    select({1, 1}, {4, 3});
    Block original = sel.block();
    ASSERT_TRUE(sel.flipLeftRight());
    Block flipped = sel.block();
    EXPECT_EQ(flipped, flippedLeftRight(original));
    EXPECT_EQ(sel.clipboard(), flipped);
    ASSERT_TRUE(sel.copy());
    ASSERT_TRUE(sel.flipLeftRight());
    EXPECT_EQ(sel.block(), original);
    ASSERT_TRUE(sel.flipUpDown());
    ASSERT_TRUE(sel.flipUpDown());
    EXPECT_EQ(sel.block(), original);

    ASSERT_TRUE(sel.flipLeftRight());
    ASSERT_TRUE(sel.paste(ctx()));
    EXPECT_EQ(sel.block(), flipped);
}

TEST_F(SelectionTest, TransposeKeepsTheTopLeftCorner) {
    select({2, 3}, {5, 4});
    Block row = sel.block();
    ASSERT_TRUE(sel.transpose());
    EXPECT_EQ(sel.rect(), (CellRect{2, 3, 3, 6}));
    EXPECT_EQ(sel.block(), transposed(row));
    EXPECT_EQ(sel.clipboard(), transposed(row));
}

TEST_F(SelectionTest, ResizeFirstStoresTheSourceThenScalesFromIt) {
    select({0, 0}, {2, 2});
    Block source = sel.block();
    ViewCell press{1, 1};
    EXPECT_FALSE(sel.resizeTo({3, 2}, press));
    EXPECT_TRUE(sel.resized());
    EXPECT_EQ(sel.clipboard(), source);
    EXPECT_EQ(sel.rect(), (CellRect{0, 0, 2, 2}));

    EXPECT_TRUE(sel.resizeTo({3, 2}, press));
    EXPECT_EQ(sel.rect(), (CellRect{0, 0, 4, 3}));
    EXPECT_EQ(sel.block(), scaledNearest(source, 4, 3));

    // A second drag measures from the source again, and never below 1 × 1.
    EXPECT_TRUE(sel.resizeTo({1, 1}, {3, 2}));
    EXPECT_EQ(sel.rect(), (CellRect{0, 0, 1, 1}));
    // At or left of the block's left edge nothing happens.
    EXPECT_FALSE(sel.resizeTo({0, 5}, press));
    EXPECT_EQ(sel.rect(), (CellRect{0, 0, 1, 1}));
}

TEST_F(SelectionTest, CutDropsTheBlockAndKeepsItInTheClipboard) {
    Block expected = blockOfPattern(1, 1, 2, 2);
    select({1, 1}, {3, 3});
    ASSERT_TRUE(sel.cut());
    EXPECT_FALSE(sel.active());
    EXPECT_EQ(sel.clipboard(), expected);
    EXPECT_EQ(pattern(1, 1), kBaseIndex);
}

TEST_F(SelectionTest, MultiCopyFollowsThePointerAndStampsWhereCommitted) {
    Block copied = blockOfPattern(0, 0, 2, 1);
    select({0, 0}, {2, 1});
    sel.startMultiCopy(ctx());
    // The block went back where it lay and now follows as a copy.
    EXPECT_FALSE(sel.active());
    EXPECT_EQ(blockOfPattern(0, 0, 2, 1), copied);
    EXPECT_EQ(sel.block(), copied);

    EXPECT_TRUE(sel.multiCopyFollow({6, 4}, ctx()));
    EXPECT_EQ(sel.rect(), (CellRect{6, 4, 8, 5}));
    EXPECT_FALSE(sel.multiCopyFollow({-1, 4}, ctx()));
    sel.multiCopyPress({3, 5});
    EXPECT_EQ(sel.rect(), (CellRect{3, 5, 5, 6}));
    commitAndDrop();  // the next press stamps it
    EXPECT_EQ(blockOfPattern(3, 5, 2, 1), copied);

    std::vector<std::uint8_t> stamped = doc.m_pattern;
    sel.multiCopyPress({7, 7});
    sel.endMultiCopy();
    EXPECT_FALSE(sel.active());
    EXPECT_EQ(doc.m_pattern, stamped);
}

TEST_F(SelectionTest, PlacingABlockCommitsTheFloatingOne) {
    std::vector<std::uint8_t> before = doc.m_pattern;
    SelectionContext c = ctx();
    EXPECT_FALSE(sel.place(Block{1, 1, {kTuckIndex}}, {0, 0}, c));
    select({4, 4}, {6, 6});
    EXPECT_TRUE(sel.place(Block{2, 1, {kTuckIndex, kTuckIndex}}, {0, 0}, c));
    EXPECT_EQ(doc.m_pattern, before);
    EXPECT_EQ(sel.rect(), (CellRect{0, 0, 2, 1}));
}

TEST_F(SelectionTest, ResizeZoneIsTheBottomRightTwoByTwoCells) {
    zoomTo(4);
    select({1, 1}, {6, 5});
    struct Case {
        Point p;
        bool inside;
        bool zone;
    };
    for (Case c :
         {Case{{4, 4}, true, false}, Case{{23, 19}, true, true}, Case{{17, 13}, true, true},
          Case{{16, 13}, true, false}, Case{{24, 19}, false, false}}) {
        EXPECT_EQ(sel.contains(c.p, 4), c.inside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(sel.inResizeZone(c.p, 4), c.zone) << c.p.x << "," << c.p.y;
    }
}

}  // namespace
}  // namespace knitgrid::view
