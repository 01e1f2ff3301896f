/*
 * Checks that edits come back exactly through undo and redo. Commands run through the engine,
 * EditTools or runRecorded, each leaving steps in doc.m_history, and snapshots of the picture
 * taken before and after are compared. One table-driven test covers each kind of command; the
 * others cover the order of steps, the loss of redo steps, floating blocks, file names, touched
 * rows and the marks layers. The fixture fills all three layers with a varied pattern first, so
 * tests here compare with that picture and not with an empty one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_fixture.h"
#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/document/color_config.h"
#include "knitgrid/document/cycle_table_model.h"
#include "knitgrid/document/document_state.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/resize.h"
#include "knitgrid/view/edit/edit_tools.h"

namespace knitgrid::view {
namespace {

// Everything an undo must bring back exactly.
struct Picture {
    // The order must match the list in picture(), which fills the fields by position. The
    // comparison covers just these fields, so new document state needs a field here before the
    // tests can notice its loss.
    int width, height, machineType, cycleCount;
    std::vector<std::uint8_t> pattern, rubber, combo;
    std::array<CycleRecord, kMaxCycles> cycles;
    ColorTable colors;
    std::string hlyPath;
    bool operator==(const Picture&) const = default;
};

// Adds the edit tools and a filled picture to the engine fixture. The tools refer to the engine,
// which the base class creates before this constructor runs and destroys after the tools are gone.
class UndoTest : public EngineTest {
  protected:
    UndoTest() {
        tools = std::make_unique<EditTools>(*engine);
        // A varied picture with marks and controls, so that a wrong row or
        // a wrong layer shows.
        for (int r = 0; r < doc.m_height; ++r) {
            for (int c = 0; c < doc.m_stride; ++c) {
                // Gives values 3 to 11. Row 0 starts 3, 4, 5 and row 1 starts 10, 11, 3, so a
                // picture shifted by one row differs. The loop runs over the stride, which
                // includes the control columns.
                doc.m_pattern[doc.cellIndex(r, c)] = static_cast<std::uint8_t>(3 + (r * 7 + c) % 9);
                doc.m_rubber[doc.cellIndex(r, c)] = (r + c) % 5 == 0 ? kRubberIndex : kBaseIndex;
                doc.m_combo[doc.cellIndex(r, c)] = (r * c) % 7 == 1 ? kComboIndex : kBaseIndex;
            }
        }
        doc.m_hlyPath = "/patterns/x.hly";
    }
    Picture picture() const {
        // The colour table comes from the app, the rest from the document; vectors and arrays are
        // copied, so later edits cannot alter a snapshot.
        return {doc.m_width,  doc.m_height, doc.m_machineType, doc.m_cycleCount, doc.m_pattern,
                doc.m_rubber, doc.m_combo,  doc.m_cycles,      app.colorTable(), doc.m_hlyPath};
    }
    // Passing the same point twice makes a click, which the table below uses for single-cell
    // commands.
    void drag(Point from, Point to) {
        engine->leftPress(from);
        engine->pointerMove(to);
        engine->leftRelease(to);
    }
    // Gives the step's name in the current language, or an empty string when there is nothing to
    // undo.
    std::string undoName() const {
        const EditStep* step = doc.m_history.undoStep();
        return step ? app.LoadText(step->nameId()) : std::string();
    }
    std::unique_ptr<EditTools> tools;
    static constexpr std::uint8_t kPaint = 15;  // in no cell of the picture
};

// One table row: a label for failure messages, the text id the recorded step must be named with,
// and the edit, which runs only when the loop reaches it.
struct Command {
    const char* name;
    int stepName;
    std::function<void()> run;
};

TEST_F(UndoTest, EveryCommandIsUndoneAndRedoneExactly) {
    app.setLanguageIndex(kLanguageEnglish);
    const Command commands[] = {
        {"pen stroke", text::kStepPen, [this] { drag(at(1, 1), at(9, 4)); }},
        {"rectangle", text::kStepRectangle,
         [this] {
             engine->command(command::kFilledRectangle);
             drag(at(2, 2), at(8, 9));
         }},
        {"fill", text::kStepFill,
         [this] {
             engine->command(command::kFill);
             drag(at(3, 3), at(3, 3));
         }},
        {"eraser", text::kStepEraser,
         [this] {
             // This eraser works on all three layers, so a single step has to restore them
             // together.
             engine->command(command::kComboColourEraser);
             drag(at(0, 0), at(6, 10));
         }},
        {"rubber pen", text::kStepPen,
         [this] {
             // Chosen directly on the document, so the loop has to put the pattern layer back
             // afterwards.
             doc.m_activeLayer = kRubberLayer;
             drag(at(1, 5), at(12, 5));
         }},
        {"insert row", text::kStepInsertRow,
         [this] {
             engine->command(command::kAddDeleteLine);
             drag(at(3, 4), at(3, 4));
         }},
        {"delete row", text::kStepDeleteRow,
         [this] {
             engine->command(command::kAddDeleteLine);
             // The same tool inserts a row with the left button and deletes one with the right.
             engine->rightPress(at(3, 2));
             engine->rightRelease(at(3, 2));
         }},
        {"control area", text::kStepControlArea,
         [this] {
             ControlAreaFlags flags;
             flags.set(control::kBlow, true);
             // The flags must be handed over first; the drag then writes them down column 2, from
             // row 1 to row 6.
             tools->takeControlFlags(flags);
             drag(at(2, 1), at(2, 6));
         }},
        {"paste", text::kStepPaste,
         [this] {
             // Selecting and copying must record nothing of their own: the loop allows one step,
             // and it has to be named as the paste.
             engine->command(command::kSelect);
             drag(at(0, 0), at(4, 3));
             tools->command(command::kCopy);
             tools->command(command::kPaste);
             engine->moveFloatingBlock(6, 5);
             engine->command(command::kPen);
             engine->leftPress({390, 290});  // commits the pasted block
             engine->leftRelease({390, 290});
         }},
        {"colour swap", text::kStepColourSwap, [this] { tools->swapColours(2, 3); }},
        {"resize", text::kStepResize,
         [this] {
             // Both writes are outside runRecorded, so they are not part of the step. The
             // comparison with the earlier snapshot holds only while they repeat what the document
             // already contains.
             doc.m_cycleCount = 1;
             doc.m_cycles[0] = {0, 12, 12};
             // Size and cells both change, so the step needs the layers too. resizeDocument
             // reports success as 0, which the lambda turns into true.
             runRecorded(doc, StateParts::TablesAndLayers, text::kStepResize,
                         [&, this] { return resizeDocument(doc, 15, 17) == 0; });
         }},
        {"machine type", text::kStepMachineType,
         [this] {
             runRecorded(doc, StateParts::Tables, text::kStepMachineType, [&, this] {
                 applyMachineTypeCommand(doc, 5);
                 return true;
             });
         }},
        {"cycle table", text::kStepCycleTable,
         [this] {
             runRecorded(doc, StateParts::Tables, text::kStepCycleTable, [&, this] {
                 // The model is edited on its own and reaches the document with apply, which
                 // therefore has to be inside the recorded lambda.
                 CycleTableModel model(doc);
                 model.setText(0, CycleTableModel::kEndColumn, "7");
                 model.apply(doc);
                 return true;
             });
         }},
        {"colour configuration", text::kStepColourConfig,
         [this] {
             // Runs after the snapshot but outside the step, so it must not change anything that
             // Picture compares.
             countPictureColors(doc);
             runRecorded(doc, StateParts::TablesAndLayers, text::kStepColourConfig, [&, this] {
                 ColorConfigModel model(doc);
                 model.pickPictureColor(1);
                 model.storePicked(ColorConfigModel::kRubberSlot);
                 model.apply(doc);
                 return true;
             });
         }},
        {"new file", text::kStepNewFile,
         [this] {
             runRecorded(doc, StateParts::TablesAndLayers, text::kStepNewFile, [&, this] {
                 doc.NewFile(30, 20);
                 // Clearing the path inside the lambda makes it part of the step, so undo has to
                 // bring back the old name as well.
                 doc.m_hlyPath.clear();
                 return true;
             });
         }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        // Starts each command with no steps, so the count of one below belongs to this command
        // alone.
        doc.m_history.clear();
        Picture before = picture();
        c.run();
        Picture after = picture();
        // Without a visible change, the undo checks would pass even if undo did nothing.
        ASSERT_NE(after, before);
        ASSERT_EQ(doc.m_history.undoCount(), 1u);
        EXPECT_EQ(undoName(), app.LoadText(c.stepName));
        engine->command(command::kUndo);
        EXPECT_TRUE(picture() == before);
        EXPECT_FALSE(doc.m_history.canUndo());
        engine->command(command::kRedo);
        EXPECT_TRUE(picture() == after);
        // Undoing a second time proves that a redone step can be undone again, and gives the next
        // command the same picture to start from.
        engine->command(command::kUndo);
        EXPECT_TRUE(picture() == before);
        // Leave the picture as it was for the next command.
        engine->command(command::kPen);
        engine->setActiveTool(Tool::None);
        doc.m_activeLayer = kPatternLayer;
    }
}

TEST_F(UndoTest, SixPenClicksComeBackOneByOne) {
    bar.currentFeeder = kPaint;
    for (int i = 0; i < 6; ++i)
        click(at(i, 0));
    ASSERT_EQ(doc.m_history.undoCount(), 6u);
    // Steps come back newest first: undoing click i must clear cell i and leave cell i - 1
    // painted. Cell 0 has no neighbour to check.
    for (int i = 5; i >= 0; --i) {
        engine->command(command::kUndo);
        EXPECT_NE(pattern(i, 0), kPaint) << i;
        if (i > 0) {
            EXPECT_EQ(pattern(i - 1, 0), kPaint) << i;
        }
    }
    EXPECT_FALSE(doc.m_history.canUndo());
    EXPECT_EQ(doc.m_history.redoCount(), 6u);
}

TEST_F(UndoTest, ANewStepClearsTheRedoSteps) {
    bar.currentFeeder = kPaint;
    click(at(0, 0));
    click(at(1, 0));
    engine->command(command::kUndo);
    ASSERT_TRUE(doc.m_history.canRedo());
    // The undone click was the second one, so this click replaces it: the first and the third
    // remain, which makes two steps.
    click(at(5, 5));
    EXPECT_FALSE(doc.m_history.canRedo());
    EXPECT_EQ(doc.m_history.undoCount(), 2u);
}

TEST_F(UndoTest, AClickThatChangesNothingRecordsNothing) {
    // The cell already has the pen's colour, so the click leaves the layer as it was.
    pattern(2, 2) = kRed;
    click(at(2, 2));
    EXPECT_EQ(doc.m_history.undoCount(), 0u);
}

TEST_F(UndoTest, UndoLeavesAFloatingBlockFloating) {
    click(at(0, 0));
    // The block is set directly and not lifted from the picture. Undo thus has only the click at
    // (0, 0) to take back, and the block stays until the next click puts it down.
    engine->selection() = {4, 4, 5, 5};
    engine->floatingBlock() = {1, 1, {kGreen}};
    engine->command(command::kUndo);
    EXPECT_FALSE(engine->selection().empty());
    click(at(10, 10));
    EXPECT_EQ(pattern(4, 4), kGreen);
    EXPECT_NE(pattern(0, 0), kRed);
}

// Select All lifts the whole layer: put down moved, or cut, one undo brings
// back the picture.
TEST_F(UndoTest, SelectAllThenAMoveOrACutIsUndoneToThePicture) {
    const Picture before = picture();
    tools->command(commands::kSelectAll);
    // Moved by one column, the block no longer lies where it was lifted from. The lift and the
    // putting down must form one step, or a single undo would leave a gap.
    engine->moveFloatingBlock(1, 0);
    engine->commitSelection();
    engine->command(command::kUndo);
    EXPECT_TRUE(picture() == before);

    tools->command(commands::kSelectAll);
    tools->command(command::kCut);
    // Makes sure the cut was recorded, so the undo below has a step to work on.
    ASSERT_TRUE(doc.m_history.canUndo());
    engine->command(command::kUndo);
    EXPECT_TRUE(picture() == before);
}

// Undo while a block lifted and moved still floats takes back the whole
// move; the block does not stay afloat to be stamped a second time.
TEST_F(UndoTest, UndoDuringAMoveTakesBackTheWholeMove) {
    const Picture before = picture();
    engine->setChosenTool(Tool::Select);
    drag(at(2, 2), at(5, 5));
    // Starts inside the selection made by the first drag, so it lifts the block and moves it by 6
    // columns and 5 rows without putting it down.
    drag(at(3, 3), at(9, 8));
    ASSERT_FALSE(engine->selection().empty());
    engine->command(command::kUndo);
    EXPECT_TRUE(engine->selection().empty());
    EXPECT_TRUE(picture() == before);
}

// A key pressed while a shape is dragged leaves the corner it was pressed at.
TEST_F(UndoTest, AKeyDuringADragKeepsTheShapesCorner) {
    bar.currentFeeder = kPaint;
    engine->setChosenTool(Tool::Rectangle);
    engine->leftPress(at(2, 2));
    engine->pointerMove(at(6, 5));
    engine->keyPress(Key::Other, at(6, 5));
    engine->pointerMove(at(7, 6));
    engine->leftRelease(at(7, 6));
    // If the key had moved the start to (6, 5), the rectangle would run from there and this corner
    // would keep its old colour.
    EXPECT_EQ(pattern(2, 2), kPaint);
    EXPECT_EQ(pattern(7, 6), kPaint);
}

// A file name given by Save As after an edit stays when the edit is undone;
// a command that named the file itself takes its name back with it.
TEST_F(UndoTest, UndoKeepsTheFileNameOfALaterSaveAs) {
    const int cycles = doc.m_cycleCount;
    // The step's name does not matter here; what counts is that the lambda changes a table value
    // and leaves the path alone.
    ASSERT_TRUE(runRecorded(doc, StateParts::Tables, text::kStepPen, [this, cycles] {
        doc.m_cycleCount = cycles + 1;
        return true;
    }));
    doc.m_hlyPath = "/patterns/y.hly";  // Save As
    engine->command(command::kUndo);
    EXPECT_EQ(doc.m_cycleCount, cycles);
    EXPECT_EQ(doc.m_hlyPath, "/patterns/y.hly");

    ASSERT_TRUE(runRecorded(doc, StateParts::Tables, text::kStepPen, [this] {
        // This time the path changes inside the step, so undo returns to the name that was there
        // when the step began.
        doc.m_hlyPath = "/patterns/imported.hly";
        return true;
    }));
    engine->command(command::kUndo);
    EXPECT_EQ(doc.m_hlyPath, "/patterns/y.hly");
}

TEST_F(UndoTest, AStepTellsTheRowsItTouched) {
    drag(at(2, 3), at(9, 5));
    const EditStep* step = doc.m_history.undoStep();
    ASSERT_NE(step, nullptr);
    // Both ends are included: a drag from row 3 to row 5 touches three rows.
    EXPECT_EQ(step->touchedRows(), (RowSpan{3, 5}));
    EXPECT_EQ(step->rows(), (std::vector<std::int32_t>{3, 4, 5}));
    engine->command(command::kAddDeleteLine);
    click(at(0, 8));
    // Inserting at row 8 shifts the rows below it, so the span reaches the last row. The step is
    // fetched again because the earlier pointer belongs to the pen stroke.
    EXPECT_EQ(doc.m_history.undoStep()->touchedRows(), (RowSpan{8, doc.m_height - 1}));
}

TEST_F(UndoTest, PenOnTheMarksLayersWritesTheirMarkWhateverTheFeeder) {
    // A colour that is no mark, so a pen that wrote the feeder as it is would fail on both layers.
    bar.currentFeeder = 11;
    doc.m_activeLayer = kRubberLayer;
    drag(at(0, 2), at(3, 2));
    doc.m_activeLayer = kComboLayer;
    drag(at(0, 3), at(3, 3));
    for (int c = 0; c <= 3; ++c) {
        EXPECT_EQ(cell(doc.m_rubber, c, 2), kRubberIndex);
        EXPECT_EQ(cell(doc.m_combo, c, 3), kComboIndex);
    }
    // A block put into a marks layer keeps only the mark and none.
    doc.m_activeLayer = kRubberLayer;
    engine->selection() = {0, 6, 3, 7};
    // Three cells for columns 0 to 2 of row 6: red is not a rubber mark and becomes base, the
    // rubber mark stays, and base stays base.
    engine->floatingBlock() = {3, 1, {kRed, kRubberIndex, kBaseIndex}};
    engine->commitFloatingBlock();
    EXPECT_EQ(cell(doc.m_rubber, 0, 6), kBaseIndex);
    EXPECT_EQ(cell(doc.m_rubber, 1, 6), kRubberIndex);
    EXPECT_EQ(cell(doc.m_rubber, 2, 6), kBaseIndex);
}

}  // namespace
}  // namespace knitgrid::view
