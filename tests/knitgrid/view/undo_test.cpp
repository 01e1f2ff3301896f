#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "knitgrid/view/edit/undo_history.h"

namespace knitgrid::view {
namespace {

// Edits are pen clicks in successive cells of row 0; `edits` of them have been
// made when cells 0 .. edits − 1 are painted.
class UndoTest : public EngineTest {
  protected:
    void edit(int n) { click(at(n, 0)); }
    int shownEdits() {
        int n = 0;
        while (n < doc.m_width && pattern(n, 0) == kRed)
            ++n;
        return n;
    }
};

TEST_F(UndoTest, FirstEditOfTheRunCanBeUndoneToTheUntouchedPicture) {
    edit(0);
    EXPECT_EQ(doc.m_undoCount, 2);
    engine->command(command::kUndo);
    EXPECT_EQ(shownEdits(), 0);
    engine->command(command::kUndo);
    EXPECT_EQ(shownEdits(), 0);
    engine->command(command::kRedo);
    EXPECT_EQ(shownEdits(), 1);
    engine->command(command::kRedo);
    EXPECT_EQ(shownEdits(), 1);
}

TEST_F(UndoTest, ANewGridStartsItsOwnHistory) {
    edit(0);
    edit(1);
    ASSERT_EQ(doc.NewFile(10, 6), SizeCheck::Ok);
    engine->command(command::kUndo);  // nothing recorded for this grid yet
    EXPECT_EQ(paintedCells(), 0);
    edit(2);
    edit(3);
    EXPECT_EQ(doc.m_undoCount, 2);
    EXPECT_EQ(doc.m_undo[1].pattern.size(), doc.layerSize());
    engine->command(command::kUndo);
    engine->command(command::kUndo);  // the oldest state of this grid, not one of the old grid
    EXPECT_EQ(paintedCells(), 1);
    EXPECT_EQ(pattern(2, 0), kRed);
    engine->command(command::kRedo);
    EXPECT_EQ(pattern(3, 0), kRed);
}

TEST_F(UndoTest, FiveEditsKeepFourStates) {
    for (int i = 0; i < 5; ++i)
        edit(i);
    EXPECT_EQ(doc.m_undoCount, 4);
    int expected[] = {4, 3, 2, 2};
    for (int shown : expected) {
        engine->command(command::kUndo);
        EXPECT_EQ(shownEdits(), shown);
    }
}

TEST_F(UndoTest, DrawingAfterUndoDropsTheRedoStates) {
    for (int i = 0; i < 3; ++i)
        edit(i);
    engine->command(command::kUndo);
    engine->command(command::kUndo);
    ASSERT_EQ(shownEdits(), 1);
    click(at(5, 5));
    engine->command(command::kRedo);
    EXPECT_EQ(shownEdits(), 1);
    EXPECT_EQ(pattern(5, 5), kRed);
    engine->command(command::kUndo);
    EXPECT_EQ(shownEdits(), 1);
    EXPECT_EQ(pattern(5, 5), kBaseIndex);
    engine->command(command::kUndo);
    EXPECT_EQ(shownEdits(), 0);
}

TEST_F(UndoTest, NewFileAfterTheFirstEditEmptiesTheHistory) {
    edit(0);
    ASSERT_EQ(doc.NewFile(20, 12), SizeCheck::Ok);
    pattern(3, 3) = kGreen;
    engine->command(command::kUndo);
    EXPECT_EQ(pattern(3, 3), kGreen);
    // The first-click snapshot is taken once per run, not per picture.
    edit(0);
    EXPECT_EQ(doc.m_undoCount, 1);
}

TEST_F(UndoTest, RecordingAtEachUndoPosition) {
    // Slots hold the number of edits shown; record after undoing p times.
    struct Case {
        int undos;
        int countAfter;
        std::vector<int> slots;  // edits shown by slots 0 .. countAfter − 1
    };
    const Case cases[] = {
        {0, 4, {5, 5, 4, 3}}, {1, 4, {4, 4, 3, 2}}, {2, 3, {3, 3, 2}}, {3, 2, {2, 2}}};
    for (const Case& c : cases) {
        ASSERT_EQ(doc.NewFile(20, 12), SizeCheck::Ok);
        for (int i = 0; i < 5; ++i)
            edit(i);
        for (int u = 0; u < c.undos; ++u)
            engine->command(command::kUndo);
        recordSnapshot(doc);
        EXPECT_EQ(doc.m_undoCount, c.countAfter) << c.undos;
        EXPECT_EQ(doc.m_undoPos, 0);
        for (std::size_t slot = 0; slot < c.slots.size(); ++slot) {
            const std::vector<std::uint8_t>& layer = doc.m_undo[slot].pattern;
            int shown = 0;
            while (shown < 20 && layer[static_cast<std::size_t>(shown)] == kRed)
                ++shown;
            EXPECT_EQ(shown, c.slots[slot]) << c.undos << " slot " << slot;
        }
    }
}

TEST_F(UndoTest, UndoLeavesAFloatingBlockFloating) {
    edit(0);
    engine->selection() = {4, 4, 5, 5};
    engine->floatingBlock() = {1, 1, {kGreen}};
    engine->command(command::kUndo);
    EXPECT_FALSE(engine->selection().empty());
    click(at(10, 10));
    EXPECT_EQ(pattern(4, 4), kGreen);
    EXPECT_EQ(shownEdits(), 0);
}

}  // namespace
}  // namespace knitgrid::view
