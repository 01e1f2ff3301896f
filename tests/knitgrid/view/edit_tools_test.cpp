/*
 * Drives the editing tools through presses, moves and releases on the engine, then looks at the
 * layers and at the number of undo snapshots. Most of the picture is one plain colour, so whatever
 * a tool writes stands out. A mode or a set of control flags is handed to the tools first, which
 * also chooses the tool, and the drag then goes through the engine. The snapshot counts check that
 * a finished action is recorded once and a refused one not at all.
 */
#include "knitgrid/view/edit/edit_tools.h"

#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "knitgrid/commands/view_commands.h"

namespace knitgrid::view {
namespace {

class EditToolsTest : public EditFixture {
  protected:
    void SetUp() override {
        makePicture(10, 8);
        // Replaces the varied colours from makePicture in the pattern layer with a single one,
        // which also gives the mould fill one connected area to spread over.
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 10; ++column)
                pattern(column, row) = kAreaColour;
        }
        // Cells set in a mode are painted with the current feeder, so the tests expect kTuckIndex
        // there.
        bar.currentFeeder = kTuckIndex;
    }
    // Sends one move between press and release; a test that needs several moves, or has to look in
    // between, calls the engine itself.
    void drag(Point from, Point to) {
        engine->leftPress(from);
        engine->pointerMove(to);
        engine->leftRelease(to);
    }
};

TEST_F(EditToolsTest, MoldDragTilesFromTheTopLeftAndRecordsASnapshot) {
    tools->takeMode(TakenMode{kChecker, 3}, Tool::Mold);
    EXPECT_EQ(engine->chosenTool(), Tool::Mold);
    EXPECT_EQ(tools->modeListPosition(), 3);
    // From the bottom-right corner up to the top-left, passing further out first.
    engine->leftPress(at(6, 3));
    // This overshoot covers columns 0 to 6 and rows 0 to 3. The next move shrinks the area, so
    // column 0, column 1 and row 0 have to get their old colour back.
    engine->pointerMove(at(0, 0));
    engine->pointerMove(at(2, 1));
    engine->leftRelease(at(2, 1));
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 10; ++column) {
            bool inside = column >= 2 && column <= 6 && row >= 1 && row <= 3;
            // The mode is laid from the top-left corner (2, 1) of the final area, not from the
            // press at (6, 3). So (2, 1) is painted, (3, 1) is cleared and (3, 2) is painted
            // again.
            std::uint8_t expected = !inside                             ? kAreaColour
                                    : (column - 2) % 2 == (row - 1) % 2 ? kTuckIndex
                                                                        : kBaseIndex;
            EXPECT_EQ(pattern(column, row), expected) << column << "," << row;
        }
    }
}

TEST_F(EditToolsTest, TransparentMoldLeavesClearCellsAlone) {
    tools->takeMode(TakenMode{kChecker, 0}, Tool::Mold);
    engine->command(command::kTransparent);
    drag(at(0, 0), at(1, 1));
    EXPECT_EQ(pattern(0, 0), kTuckIndex);
    // The checker has a 0 here; without the transparent setting the cell would become kBaseIndex.
    EXPECT_EQ(pattern(1, 0), kAreaColour);
    EXPECT_EQ(pattern(1, 1), kTuckIndex);
}

TEST_F(EditToolsTest, WithoutAModeTheMoldToolsDoNothingAndAnEmptyOkKeepsTheMode) {
    std::vector<std::uint8_t> before = doc.m_pattern;
    tools->takeMode(std::nullopt, Tool::Mold);
    drag(at(0, 0), at(4, 4));
    tools->takeMode(std::nullopt, Tool::MoldFill);
    drag(at(0, 0), at(0, 0));
    EXPECT_EQ(doc.m_pattern, before);

    tools->takeMode(TakenMode{kChecker, 1}, Tool::Mold);
    // Confirming without a mode still switches to the other tool but leaves the earlier mode and
    // its list position in force.
    tools->takeMode(std::nullopt, Tool::MoldFill);
    EXPECT_EQ(tools->mode(), kChecker);
    EXPECT_EQ(tools->modeListPosition(), 1);
    EXPECT_EQ(engine->chosenTool(), Tool::MoldFill);
}

TEST_F(EditToolsTest, MoldFillPaintsFromThePressAndRecordsAtTheRelease) {
    tools->takeMode(TakenMode{Mode{3, 1, {1, 0, 1}}, 0}, Tool::MoldFill);
    engine->leftPress(at(5, 2));
    EXPECT_EQ(pattern(5, 2), kTuckIndex);
    // The mode repeats in both directions from the seed: one cell to the left is offset -1, which
    // wraps to column 2 of the three.
    EXPECT_EQ(pattern(4, 2), kTuckIndex);  // mode column 2, left of the seed
    EXPECT_EQ(pattern(3, 2), kBaseIndex);
    // The picture has already changed, but the snapshot waits for the release.
    EXPECT_EQ(int(doc.m_history.undoCount()), 0);
    engine->leftRelease(at(5, 2));
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
}

TEST_F(EditToolsTest, ControlAreaDragSetsTheRowsInAllLayers) {
    ControlAreaFlags flags;
    flags.set(control::kR1, true);
    flags.set(control::kSlow2, true);
    tools->takeControlFlags(flags);
    EXPECT_EQ(engine->chosenTool(), Tool::ControlArea);
    // A drag that scrolling cancels leaves its last preview and no guide lines.
    engine->leftPress(at(2, 3));
    engine->pointerMove(at(2, 4));
    EXPECT_TRUE(tools->controlGuideLines().has_value());
    // A wheel call during the drag ends it, and the guide lines go with it.
    engine->wheel(0);
    EXPECT_FALSE(tools->controlGuideLines().has_value());
    engine->leftPress(at(2, 3));
    engine->pointerMove(at(2, 7));
    engine->pointerMove(at(2, 5));  // rows 6 and 7 are taken back
    engine->leftRelease(at(2, 5));
    EXPECT_FALSE(tools->controlGuideLines().has_value());
    // One snapshot in total for the cancelled drag and the finished one.
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
    for (std::vector<std::uint8_t>* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        for (int row = 0; row < 8; ++row) {
            for (int k = 0; k < kControlColumns; ++k) {
                bool on = row >= 3 && row <= 5 && (k == control::kR1 || k == control::kSlow2);
                EXPECT_EQ(cell(*layer, 10 + k, row), on ? kRubberIndex : kBaseIndex)
                    << "row " << row << " control " << k;
            }
        }
    }
}

TEST_F(EditToolsTest, AddAndDeleteLineWithBothButtonsRecordSnapshots) {
    engine->command(command::kAddDeleteLine);
    // Marks the last row so that its loss can be seen once the rows below the new line have moved
    // down.
    pattern(0, 7) = kTuckIndex;
    engine->leftPress(at(3, 2));
    engine->leftRelease(at(3, 2));
    // The left button inserts an empty line at the pressed row and pushes the old row 2 to row 3;
    // the right button below removes it again and the last row is filled with kBaseIndex, so the
    // marked row does not come back.
    EXPECT_EQ(pattern(0, 2), kBaseIndex);
    EXPECT_EQ(pattern(0, 3), kAreaColour);
    EXPECT_EQ(pattern(0, 7), kAreaColour);  // the last row was lost
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
    engine->rightPress(at(3, 2));
    engine->rightRelease(at(3, 2));
    EXPECT_EQ(pattern(0, 2), kAreaColour);
    EXPECT_EQ(pattern(0, 7), kBaseIndex);
    EXPECT_EQ(int(doc.m_history.undoCount()), 2);
}

TEST_F(EditToolsTest, ColourCommandsRecordASnapshotOnlyWhenTheyRan) {
    pattern(0, 0) = 4;
    EXPECT_TRUE(tools->swapColours(2, 7));  // colours 4 and 9
    EXPECT_EQ(pattern(0, 0), kAreaColour);
    // All other cells held colour 9, so the swap turns them into 4, and the final replacement then
    // changes them to 5.
    EXPECT_EQ(pattern(1, 0), 4);
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
    // Position 40 is out of range, so the call is refused and the count of snapshots stays at 1.
    EXPECT_FALSE(tools->replaceColour(2, 40));
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
    EXPECT_TRUE(tools->replaceColour(2, 3));
    EXPECT_EQ(pattern(1, 0), 5);
    EXPECT_EQ(int(doc.m_history.undoCount()), 2);
}

}  // namespace
}  // namespace knitgrid::view
