#include "knitgrid/view/edit/selection.h"

#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"

namespace knitgrid::view {
namespace {

class SelectionTest : public EditFixture {
  protected:
    void SetUp() override { makePicture(10, 8); }
    Selection& sel() { return tools->selection(); }
    // A select gesture from one view cell to another.
    void select(ViewCell from, ViewCell to) {
        engine->command(command::kSelect);
        int s = geometry().cellSize();
        engine->leftPress(at(from.x, from.y));
        engine->pointerMove(at(to.x, to.y));
        engine->leftRelease({to.x * s, to.y * s});
    }
    // A click with the pen outside the picture commits a floating block.
    void clickElsewhere() {
        engine->command(command::kPen);
        engine->leftPress(at(20, 20));
        engine->leftRelease(at(20, 20));
    }
};

TEST_F(SelectionTest, SelectLiftsTheBlockAndAClickElsewherePutsItBack) {
    std::vector<std::uint8_t> before = doc.m_pattern;
    Block expected = blockOfPattern(2, 1, 3, 3);
    select({2, 1}, {5, 4});
    EXPECT_EQ(sel().rect(), (CellRect{2, 1, 5, 4}));
    EXPECT_EQ(sel().block(), expected);
    EXPECT_EQ(pattern(2, 1), kBaseIndex);
    EXPECT_EQ(pattern(4, 3), kBaseIndex);
    EXPECT_EQ(pattern(5, 4), before[doc.cellIndex(4, 5)]);
    clickElsewhere();
    EXPECT_FALSE(sel().active());
    EXPECT_EQ(doc.m_pattern, before);
}

TEST_F(SelectionTest, TheOutlineFollowsThePointerSnappedToCellCorners) {
    zoomTo(4);
    engine->command(command::kSelect);
    engine->leftPress({9, 6});
    engine->pointerMove({23, 17});
    ASSERT_TRUE(tools->selectOutline().has_value());
    EXPECT_EQ(tools->selectOutline()->from, (Point{8, 4}));
    EXPECT_EQ(tools->selectOutline()->to, (Point{20, 16}));
    // Beyond the picture the corner stops at its last column and row.
    engine->pointerMove({399, 299});
    EXPECT_EQ(tools->selectOutline()->to, (Point{40, 31}));
    engine->leftRelease({399, 299});
    EXPECT_FALSE(tools->selectOutline().has_value());
    EXPECT_EQ(sel().rect(), (CellRect{2, 1, 10, 8}));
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
    engine->command(command::kSelect);
    engine->leftPress(at(c.press.x, c.press.y));
    engine->leftRelease(c.release);
    EXPECT_EQ(sel().rect(), c.expected);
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
    geometry().setScrollPosition(2, 3);
    Block expected = blockOfPattern(3, 4, 2, 2);
    select({1, 1}, {3, 3});
    EXPECT_EQ(sel().block(), expected);
    EXPECT_EQ(pattern(3, 4), kBaseIndex);
}

TEST_F(SelectionTest, BlockMovedHalfOutLosesItsOutsideCellsAndSparesTheControlArea) {
    cell(doc.m_pattern, 10 + control::kR1, 0) = kRubberIndex;
    std::vector<std::uint8_t> before = doc.m_pattern;
    select({6, 0}, {10, 2});
    // Drag the block three cells right.
    engine->leftPress(at(7, 1));
    EXPECT_EQ(engine->activeTool(), Tool::MoveSelection);
    engine->pointerMove(at(10, 1));
    engine->leftRelease(at(10, 1));
    EXPECT_EQ(sel().rect(), (CellRect{9, 0, 13, 2}));
    clickElsewhere();
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(pattern(9, row), before[doc.cellIndex(row, 6)]);
        for (int column = 6; column < 9; ++column)
            EXPECT_EQ(pattern(column, row), kBaseIndex);
        for (int k = 0; k < kControlColumns; ++k) {
            EXPECT_EQ(pattern(10 + k, row), before[doc.cellIndex(row, 10 + k)]);
        }
    }
}

TEST_F(SelectionTest, ArrowKeysMoveTheBlock) {
    select({1, 1}, {3, 3});
    engine->keyPress(Key::Right, engine->lastPointer());
    engine->keyPress(Key::Down, engine->lastPointer());
    EXPECT_EQ(sel().rect(), (CellRect{2, 2, 4, 4}));
}

TEST_F(SelectionTest, TransparentCommitKeepsThePictureUnderBaseCells) {
    for (bool see : {false, true}) {
        makePicture(10, 8);
        if (see) engine->command(command::kTransparent);
        std::uint8_t under = pattern(5, 5);
        // A 2 × 2 block of base-index cells, dragged over (5, 5).
        for (int i = 0; i < 4; ++i)
            pattern(1 + i % 2, 1 + i / 2) = kBaseIndex;
        select({1, 1}, {3, 3});
        engine->leftPress(at(1, 1));
        engine->pointerMove(at(5, 5));
        engine->leftRelease(at(5, 5));
        EXPECT_EQ(sel().rect(), (CellRect{5, 5, 7, 7}));
        clickElsewhere();
        EXPECT_EQ(pattern(5, 5), see ? under : kBaseIndex) << "transparent " << see;
    }
}

TEST_F(SelectionTest, PasteFloatsTheCopyAtItsOldPlaceAfterCommittingTheBlock) {
    Block copied = blockOfPattern(0, 0, 2, 2);
    select({0, 0}, {2, 2});
    ASSERT_TRUE(tools->command(command::kCopy));
    clickElsewhere();
    Block other = blockOfPattern(5, 5, 3, 1);
    select({5, 5}, {8, 6});
    int snapshots = int(doc.m_history.undoCount());
    ASSERT_TRUE(tools->command(command::kPaste));
    // The block went back where it was lifted: nothing changed, no step.
    EXPECT_EQ(int(doc.m_history.undoCount()), snapshots);
    EXPECT_EQ(sel().rect(), (CellRect{0, 0, 2, 2}));
    EXPECT_EQ(sel().block(), copied);
    // The block lifted from (5, 5) went back in when the paste committed it.
    EXPECT_EQ(blockOfPattern(5, 5, 3, 1), other);
}

TEST_F(SelectionTest, CommandsWithoutSelectionOrClipboardDoNothing) {
    std::vector<std::uint8_t> before = doc.m_pattern;
    for (int id : {command::kPaste, command::kCopy, command::kCut, command::kFlipLeftRight,
                   command::kFlipUpDown, command::kTranspose}) {
        EXPECT_TRUE(tools->command(id));
    }
    EXPECT_FALSE(sel().active());
    EXPECT_EQ(int(doc.m_history.undoCount()), 0);
    EXPECT_EQ(doc.m_pattern, before);
    EXPECT_FALSE(tools->command(command::kZoomIn));
}

TEST_F(SelectionTest, FlipTwiceRestoresAndAPasteAfterAFlipPastesTheFlippedBlock) {
    select({1, 1}, {4, 3});
    Block original = sel().block();
    tools->command(command::kFlipLeftRight);
    Block flipped = sel().block();
    EXPECT_EQ(flipped, flippedLeftRight(original));
    EXPECT_EQ(sel().clipboard(), flipped);
    tools->command(command::kCopy);
    tools->command(command::kFlipLeftRight);
    EXPECT_EQ(sel().block(), original);
    tools->command(command::kFlipUpDown);
    tools->command(command::kFlipUpDown);
    EXPECT_EQ(sel().block(), original);

    tools->command(command::kFlipLeftRight);
    tools->command(command::kPaste);
    EXPECT_EQ(sel().block(), flipped);
}

TEST_F(SelectionTest, TransposeKeepsTheTopLeftCorner) {
    select({2, 3}, {5, 4});
    Block row = sel().block();
    tools->command(command::kTranspose);
    EXPECT_EQ(sel().rect(), (CellRect{2, 3, 3, 6}));
    EXPECT_EQ(sel().block(), transposed(row));
    EXPECT_EQ(sel().clipboard(), transposed(row));
}

TEST_F(SelectionTest, ResizeDragFirstStoresTheSourceThenScalesFromIt) {
    zoomTo(4);
    select({0, 0}, {2, 2});
    Block source = sel().block();
    engine->leftPress(at(1, 1));
    EXPECT_EQ(engine->activeTool(), Tool::ResizeSelection);
    engine->pointerMove(at(3, 2));
    EXPECT_TRUE(engine->blockResized());
    EXPECT_EQ(sel().clipboard(), source);
    EXPECT_EQ(sel().rect(), (CellRect{0, 0, 2, 2}));
    engine->pointerMove(at(3, 2));
    engine->leftRelease(at(3, 2));
    EXPECT_EQ(sel().rect(), (CellRect{0, 0, 4, 3}));
    EXPECT_EQ(sel().block(), scaledNearest(source, 4, 3));

    // A second drag measures from the source again, and never below 1 × 1.
    engine->leftPress(at(3, 2));
    engine->pointerMove(at(1, 1));
    EXPECT_EQ(sel().rect(), (CellRect{0, 0, 1, 1}));
    // At or left of the block's left edge nothing happens.
    engine->pointerMove(at(0, 5));
    EXPECT_EQ(sel().rect(), (CellRect{0, 0, 1, 1}));
    engine->leftRelease(at(0, 5));
}

// An arrow key pressed while the mouse resizes or moves the block leaves the
// block to the mouse: it ends where the drag puts it, at the size it drew.
TEST_F(SelectionTest, ArrowKeysWaitForTheMouseDraggingTheBlock) {
    zoomTo(4);
    select({0, 0}, {2, 2});
    const Block source = sel().block();
    engine->leftPress(at(1, 1));
    ASSERT_EQ(engine->activeTool(), Tool::ResizeSelection);
    engine->pointerMove(at(3, 2));
    engine->keyPress(Key::Right, at(3, 2));
    engine->keyRelease(Key::Right);
    engine->pointerMove(at(3, 2));
    engine->leftRelease(at(3, 2));
    EXPECT_EQ(sel().rect(), (CellRect{0, 0, 4, 3}));
    EXPECT_EQ(sel().block(), scaledNearest(source, 4, 3));
}

// A flip after a resize turns the unscaled source too: shrunk, flipped and
// grown back, the block is the flipped original, not an enlarged shrunk copy.
TEST_F(SelectionTest, AFlipAfterAResizeKeepsTheSourceForTheNextResize) {
    zoomTo(4);
    select({0, 0}, {4, 4});
    const Block source = sel().block();
    engine->leftPress(at(3, 3));
    ASSERT_EQ(engine->activeTool(), Tool::ResizeSelection);
    engine->pointerMove(at(1, 1));
    engine->pointerMove(at(1, 1));
    engine->leftRelease(at(1, 1));
    ASSERT_EQ(sel().rect(), (CellRect{0, 0, 2, 2}));
    tools->command(command::kFlipLeftRight);
    engine->leftPress(at(1, 1));
    ASSERT_EQ(engine->activeTool(), Tool::ResizeSelection);
    engine->pointerMove(at(2, 1));
    engine->pointerMove(at(1, 1));
    engine->leftRelease(at(1, 1));
    EXPECT_EQ(sel().block(), flippedLeftRight(source));
}

// A block that was resized and then cut or replaced by text never becomes the
// source of the next block's resize: that block scales its own cells.
TEST_F(SelectionTest, ResizeOfANewBlockScalesItsOwnCells) {
    zoomTo(4);
    select({0, 0}, {2, 2});
    engine->leftPress(at(1, 1));
    engine->pointerMove(at(3, 2));
    engine->pointerMove(at(3, 2));
    engine->leftRelease(at(3, 2));
    tools->command(command::kCut);

    Block lifted = blockOfPattern(5, 4, 2, 2);
    select({5, 4}, {7, 6});
    engine->leftPress(at(6, 5));
    ASSERT_EQ(engine->activeTool(), Tool::ResizeSelection);
    engine->pointerMove(at(7, 5));
    engine->pointerMove(at(7, 5));
    engine->leftRelease(at(7, 5));
    EXPECT_EQ(sel().block(), scaledNearest(lifted, 3, 2));

    const std::uint8_t mask[] = {1, 0, 0, 1};
    tools->placeText({2, 2, mask});
    Block text = sel().block();
    engine->leftPress(at(1, 1));
    ASSERT_EQ(engine->activeTool(), Tool::ResizeSelection);
    engine->pointerMove(at(2, 1));
    engine->pointerMove(at(2, 1));
    engine->leftRelease(at(2, 1));
    EXPECT_EQ(sel().block(), scaledNearest(text, 3, 2));
}

TEST_F(SelectionTest, CutThenUndoKeepsTheClipboard) {
    Block expected = blockOfPattern(1, 1, 2, 2);
    std::vector<std::uint8_t> before = doc.m_pattern;
    engine->recordUndo();
    select({1, 1}, {3, 3});
    tools->command(command::kCut);
    EXPECT_FALSE(sel().active());
    EXPECT_EQ(pattern(1, 1), kBaseIndex);
    clickElsewhere();
    engine->command(command::kUndo);
    EXPECT_EQ(doc.m_pattern, before);
    EXPECT_EQ(sel().clipboard(), expected);
}

TEST_F(SelectionTest, MultiCopyStampsOneCopyAndOneSnapshotPerClick) {
    Block copied = blockOfPattern(0, 0, 3, 1);
    select({0, 0}, {3, 1});
    tools->command(command::kMultiCopy);
    // The block went back where it lay and now follows as a copy.
    EXPECT_FALSE(sel().active());
    EXPECT_EQ(blockOfPattern(0, 0, 3, 1), copied);
    EXPECT_TRUE(engine->isChecked(command::kMultiCopy));

    int snapshots = int(doc.m_history.undoCount());
    // The first click stamps too, though the copy was not showing yet (the
    // pointer had not been over the view).
    engine->leftPress(at(2, 4));
    engine->leftRelease(at(2, 4));
    EXPECT_EQ(sel().rect(), (CellRect{2, 4, 5, 5}));
    EXPECT_EQ(blockOfPattern(2, 4, 3, 1), copied);
    EXPECT_EQ(int(doc.m_history.undoCount()), snapshots + 1);
    // Without a button the copy follows the pointer.
    engine->pointerMove(at(5, 6));
    EXPECT_EQ(sel().rect(), (CellRect{5, 6, 8, 7}));
    EXPECT_EQ(int(doc.m_history.undoCount()), snapshots + 1);
    engine->leftPress(at(5, 6));  // stamps the copy at (5, 6)
    engine->leftRelease(at(5, 6));
    EXPECT_EQ(blockOfPattern(5, 6, 3, 1), copied);
    EXPECT_EQ(int(doc.m_history.undoCount()), snapshots + 2);
    engine->pointerMove(at(1, 2));
    engine->leftPress(at(1, 2));
    engine->leftRelease(at(1, 2));
    EXPECT_EQ(blockOfPattern(5, 6, 3, 1), copied);
    EXPECT_EQ(int(doc.m_history.undoCount()), snapshots + 3);

    // A right click drops the following copy.
    std::vector<std::uint8_t> stamped = doc.m_pattern;
    engine->rightPress(at(1, 2));
    engine->rightRelease(at(1, 2));
    EXPECT_FALSE(sel().active());
    EXPECT_EQ(doc.m_pattern, stamped);
    EXPECT_EQ(engine->chosenTool(), Tool::MultiCopy);
}

TEST_F(SelectionTest, TheWheelHidesTheFollowingCopyUntilTheNextMove) {
    select({0, 0}, {3, 1});
    tools->command(command::kMultiCopy);
    engine->leftPress(at(2, 4));
    engine->leftRelease(at(2, 4));
    engine->wheel(-120);
    EXPECT_FALSE(sel().active());
    engine->pointerMove(at(5, 6));
    EXPECT_EQ(sel().rect(), (CellRect{5, 6, 8, 7}));
}

TEST_F(SelectionTest, TextFloatsAtTheTopLeftAfterCommittingTheBlock) {
    std::vector<std::uint8_t> before = doc.m_pattern;
    select({4, 4}, {6, 6});
    const std::uint8_t mask[] = {1, 0, 0, 1};
    bar.currentFeeder = kTuckIndex;
    engine->leftPress(at(30, 30));  // takes the colour, commits the block
    engine->leftRelease(at(30, 30));
    select({4, 4}, {6, 6});
    int snapshots = int(doc.m_history.undoCount());
    tools->placeText({2, 2, mask});
    EXPECT_EQ(doc.m_pattern, before);
    // The block went back where it was lifted: nothing changed, no step.
    EXPECT_EQ(int(doc.m_history.undoCount()), snapshots);
    EXPECT_EQ(sel().rect(), (CellRect{0, 0, 2, 2}));
    EXPECT_EQ(sel().block(), (Block{2, 2, {kTuckIndex, kBaseIndex, kBaseIndex, kTuckIndex}}));
}

// Text takes the colour bar's feeder as it is now, not the colour of the
// last stroke (the right button's 1F).
TEST_F(SelectionTest, TextTakesTheColourBarsFeederAfterAnErasingStroke) {
    bar.currentFeeder = kTuckIndex;
    engine->rightPress(at(10, 10));
    engine->rightRelease(at(10, 10));
    const std::uint8_t mask[] = {1, 0};
    tools->placeText({2, 1, mask});
    EXPECT_EQ(sel().block(), (Block{2, 1, {kTuckIndex, kBaseIndex}}));
}

}  // namespace
}  // namespace knitgrid::view
