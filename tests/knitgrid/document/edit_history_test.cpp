/*
 * Tests undo and redo on a document's own history. A cell edit goes through three steps that must
 * keep their order: capture the rows, change the layers, commit; the commit compares the rows with
 * the captured ones and makes a step only of those that differ. Larger commands run inside
 * runRecorded, which saves the parts of the document named by StateParts and records one step if
 * the command succeeds and changes something. Limits on step count and on bytes discard old steps,
 * and a listener is told what each step touched.
 */
#include <gtest/gtest.h>

#include "knitgrid/document/document_state.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/resize.h"

namespace knitgrid {
namespace {

class EditHistoryTest : public ::testing::Test {
  protected:
    void grid(int width, int height) { ASSERT_EQ(doc.NewFile(width, height), SizeCheck::Ok); }
    // One edit: cell (column, row) of the pattern layer becomes `value`.
    void paint(int column, int row, std::uint8_t value) {
        // Must precede the write, since it keeps the old cells that undo brings back. The value
        // painted must also differ from the old one, or the commit records no step.
        doc.m_history.captureRows(doc, row, row);
        doc.m_pattern[doc.cellIndex(row, column)] = value;
        doc.m_history.commitRows(doc, text::kStepPen);
    }
    std::uint8_t at(int column, int row) const { return doc.m_pattern[doc.cellIndex(row, column)]; }

    AppState app;
    CKnitgridDoc doc{app};
};

TEST_F(EditHistoryTest, KeepsAHundredStepsAndDropsTheOldestFirst) {
    grid(200, 4);
    // Edit i goes to column i, so no edit covers another and each can be checked by itself after
    // the undo.
    for (int i = 0; i < 105; ++i)
        paint(i, i % 4, 4);
    EXPECT_EQ(doc.m_history.undoCount(), EditHistory::kMaxSteps);
    while (doc.m_history.canUndo())
        doc.m_history.undo(doc);
    // The first five edits can no longer be undone; the sixth can.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(at(i, i % 4), 4) << i;
    // Edit 5 sits in row 5 % 4 = 1 and is the oldest of the hundred steps kept, so undoing
    // everything returns its cell to the base value.
    EXPECT_EQ(at(5, 1), kBaseIndex);
}

TEST_F(EditHistoryTest, TheBudgetDropsTheOldestStepsButNeverTheNewest) {
    grid(1000, 50);
    const std::size_t rowStep = doc.m_history.bytes();  // nothing yet
    EXPECT_EQ(rowStep, 0u);
    paint(0, 0, 4);
    const std::size_t oneStep = doc.m_history.bytes();
    // Room for three and a half steps of this size: three are kept and a fourth pushes out the
    // oldest.
    doc.m_history.setBudget(oneStep * 3 + oneStep / 2);
    for (int i = 1; i < 10; ++i)
        paint(i, i, 4);
    EXPECT_EQ(doc.m_history.undoCount(), 3u);
    EXPECT_LE(doc.m_history.bytes(), doc.m_history.budget());
    // A step larger than the whole budget is still kept, alone.
    doc.m_history.setBudget(16);
    doc.m_history.captureAllRows(doc);
    std::fill(doc.m_pattern.begin(), doc.m_pattern.end(), 5);
    doc.m_history.commitRows(doc, text::kStepFill);
    EXPECT_EQ(doc.m_history.undoCount(), 1u);
    doc.m_history.undo(doc);
    // The paint step for this cell was dropped with the others, so undoing the fill goes back to
    // the painted 4 and no further.
    EXPECT_EQ(at(9, 9), 4);
}

TEST_F(EditHistoryTest, AOneRowEditOfALargePatternKeepsAboutOneRowPerLayer) {
    grid(2000, 10000);
    doc.m_history.captureRows(doc, 5000, 5000);
    for (int c = 0; c < 2000; ++c)
        doc.m_pattern[doc.cellIndex(5000, c)] = 7;
    doc.m_history.commitRows(doc, text::kStepPen);
    const std::size_t row = static_cast<std::size_t>(doc.m_stride);
    EXPECT_GE(doc.m_history.bytes(), 3 * row);
    // One row is 2016 bytes per layer, 2000 needles and 16 control columns, so three layers take
    // 6048. The limit of 7072 leaves no room for separate full copies of the row before and after
    // the edit, which would need 12096; the one step still has to serve both undo and redo.
    EXPECT_LE(doc.m_history.bytes(), 3 * row + 1024);
    doc.m_history.undo(doc);
    EXPECT_EQ(at(1999, 5000), kBaseIndex);
    doc.m_history.redo(doc);
    EXPECT_EQ(at(1999, 5000), 7);
}

TEST_F(EditHistoryTest, UnchangedCapturedRowsAreDropped) {
    grid(10, 10);
    doc.m_history.captureRows(doc, 0, 9);
    doc.m_pattern[doc.cellIndex(6, 2)] = 8;
    ASSERT_TRUE(doc.m_history.commitRows(doc, text::kStepFill));
    // Ten rows were captured, but only row 6 differs at commit time.
    EXPECT_EQ(doc.m_history.undoStep()->rows(), (std::vector<std::int32_t>{6}));
    doc.m_history.captureRows(doc, 0, 9);
    EXPECT_FALSE(doc.m_history.commitRows(doc, text::kStepFill));
}

TEST_F(EditHistoryTest, AGridReplacedOutsideACommandEmptiesTheHistory) {
    grid(10, 10);
    paint(1, 1, 4);
    grid(12, 10);
    EXPECT_FALSE(doc.m_history.canUndo());
    // Inside a recorded command the older steps stay, and the command is one.
    paint(1, 1, 4);
    // NewFile replaces the layers as well as the tables, so both parts must be saved for undo to
    // bring the 12-wide grid back.
    runRecorded(doc, StateParts::TablesAndLayers, text::kStepNewFile, [&] {
        doc.NewFile(5, 5);
        return true;
    });
    EXPECT_EQ(doc.m_history.undoCount(), 2u);
    doc.m_history.undo(doc);
    EXPECT_EQ(doc.m_width, 12);
    doc.m_history.undo(doc);
    EXPECT_EQ(at(1, 1), kBaseIndex);
}

TEST_F(EditHistoryTest, ACancelledCommandRecordsNothing) {
    grid(10, 10);
    // A command that returns false counts as cancelled, and runRecorded passes that on as its own
    // result.
    EXPECT_FALSE(runRecorded(doc, StateParts::Tables, text::kStepCycleTable, [] { return false; }));
    EXPECT_FALSE(doc.m_history.canUndo());
}

// A dialog answered with OK and nothing changed (the same machine type, the
// same cycle table) leaves no step that would undo nothing.
TEST_F(EditHistoryTest, ATablesCommandThatChangedNothingRecordsNothing) {
    grid(10, 10);
    EXPECT_FALSE(runRecorded(doc, StateParts::Tables, text::kStepMachineType, [&] {
        applyMachineTypeCommand(doc, doc.m_machineType);
        return true;
    }));
    EXPECT_FALSE(doc.m_history.canUndo());
    // Picks a type that is certain to differ from the current one, whatever the startup default
    // is.
    const int other = doc.m_machineType == 5 ? 6 : 5;
    EXPECT_TRUE(runRecorded(doc, StateParts::Tables, text::kStepMachineType, [&] {
        applyMachineTypeCommand(doc, other);
        return true;
    }));
    EXPECT_TRUE(doc.m_history.canUndo());
}

// Whoever checks the cells learns the rows of every step recorded, undone or
// redone, and that everything may have changed when the grid is replaced.
TEST_F(EditHistoryTest, TellsWhichRowsEachStepChanged) {
    grid(10, 10);
    std::vector<std::vector<std::int32_t>> told;  // {-1}: everything
    // Set after the first grid is made, so that replacement is not among the calls counted. A null
    // step and a step of another kind than Rows are both noted as {-1}.
    doc.m_history.onCellsChanged = [&told](const EditStep* step) {
        told.push_back(step != nullptr && step->kind() == StepKind::Rows
                           ? step->rows()
                           : std::vector<std::int32_t>{-1});
    };
    doc.m_history.captureRows(doc, 2, 4);
    // Before the commit the whole captured range is pending, row 3 included; afterwards only the
    // changed rows 2 and 4 are reported.
    EXPECT_EQ(doc.m_history.pendingRows(), (std::vector<std::int32_t>{2, 3, 4}));
    doc.m_pattern[doc.cellIndex(2, 0)] = 6;
    doc.m_pattern[doc.cellIndex(4, 0)] = 6;
    doc.m_history.commitRows(doc, text::kStepPen);
    doc.m_history.undo(doc);
    doc.m_history.redo(doc);
    runRecorded(doc, StateParts::Tables, text::kStepCycleTable, [&] {
        doc.m_cycles[1].cycles = 7;
        return true;
    });
    grid(10, 10);
    const std::vector<std::int32_t> rows = {2, 4};
    const std::vector<std::int32_t> everything = {-1};
    // In order: commit, undo, redo, the cycle table command, and the grid replaced outside a
    // command.
    EXPECT_EQ(told,
              (std::vector<std::vector<std::int32_t>>{rows, rows, rows, everything, everything}));
    EXPECT_TRUE(doc.m_history.pendingRows().empty());
    // The listener refers to the local vector, while doc belongs to the fixture and outlives this
    // function, so it is detached before the vector goes.
    doc.m_history.onCellsChanged = nullptr;
}

}  // namespace
}  // namespace knitgrid
