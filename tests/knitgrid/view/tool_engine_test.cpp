/*
 * Drives the tool engine with presses, moves, releases, keys, wheel turns and commands, and checks
 * what reaches the layers, the undo history, the colour bar and the status panes. Input goes
 * through the fixture's engine, and results are read back from its doc, bar, lastStatus and
 * warpedTo. A mouse gesture is a press, then moves, then a release, and shape previews are painted
 * into the layer itself while it runs. The picture is 20 columns by 12 rows, with control columns
 * 20 to 35 to its right, and at(column, row) gives a point in a cell.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/view/frame/status_texts.h"

namespace knitgrid::view {
namespace {

TEST_F(EngineTest, PenClickColoursOneCellAndMovingInsideItAddsNothing) {
    engine->leftPress(at(3, 2));
    // Three units past the cell's corner is still cell (3, 2), so the move and the release must
    // not count as a new cell.
    engine->pointerMove({3 * kCell + 3, 2 * kCell + 3});
    engine->leftRelease({3 * kCell + 3, 2 * kCell + 3});
    EXPECT_EQ(pattern(3, 2), kRed);
    EXPECT_EQ(paintedCells(), 1);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(engine->activeTool(), Tool::None);
    EXPECT_FALSE(engine->buttonHeld());
}

TEST_F(EngineTest, PenStrokeJoinsCellsAndLeavesAGapOutsideTheDrawnArea) {
    engine->leftPress(at(1, 1));
    engine->pointerMove(at(4, 1));
    engine->pointerMove({-5, 4});   // leaves the drawn area
    engine->pointerMove(at(8, 1));  // re-enters elsewhere: no join
    engine->pointerMove(at(9, 1));
    engine->leftRelease(at(9, 1));
    // The first move joins 1 to 4 and the later part paints 8 and 9. Columns 5 to 7 prove that no
    // line was drawn between the place of leaving and the place of return.
    for (int c : {1, 2, 3, 4, 8, 9})
        EXPECT_EQ(pattern(c, 1), kRed) << c;
    for (int c : {5, 6, 7})
        EXPECT_EQ(pattern(c, 1), kBaseIndex) << c;
}

// Leaving the drawn area breaks only the stroke in progress: a stroke released
// outside does not keep the next one from joining its first cells.
TEST_F(EngineTest, StrokeEndedOutsideTheDrawnAreaLeavesTheNextStrokeWhole) {
    engine->leftPress(at(1, 1));
    engine->pointerMove({-5, 4});
    engine->leftRelease({-5, 4});
    // If the break outlived the release, the move from column 1 to 4 would not be joined and
    // columns 2 and 3 would stay empty.
    engine->leftPress(at(1, 5));
    engine->pointerMove(at(4, 5));
    engine->leftRelease(at(4, 5));
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(pattern(c, 5), kRed) << c;

    engine->command(command::kPatternEraser);
    for (int c = 0; c < 20; ++c)
        pattern(c, 8) = kGreen;
    engine->leftPress(at(0, 8));
    engine->pointerMove({-5, 4});
    engine->leftRelease({-5, 4});
    engine->leftPress(at(4, 8));
    engine->pointerMove(at(12, 8));
    engine->leftRelease(at(12, 8));
    // The eraser block reaches four cells to the right of the pointer's cell, so a stroke from 4
    // to 12 clears up to column 15.
    for (int c = 4; c < 16; ++c)
        EXPECT_EQ(pattern(c, 8), kBaseIndex) << c;
}

TEST_F(EngineTest, RightButtonPenErasesAndTheNextLeftPressDrawsAgain) {
    for (int c = 0; c < 6; ++c)
        pattern(c, 3) = kGreen;
    // The right button erases to kBaseIndex for its own stroke only; the green cells at 0 and 5
    // mark where the stroke must end.
    engine->rightPress(at(1, 3));
    engine->pointerMove(at(4, 3));
    engine->rightRelease(at(4, 3));
    EXPECT_EQ(pattern(0, 3), kGreen);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(pattern(c, 3), kBaseIndex) << c;
    EXPECT_EQ(pattern(5, 3), kGreen);
    // The left press has to take the current feeder again, not the base colour the right button
    // used.
    click(at(5, 5));
    EXPECT_EQ(pattern(5, 5), kRed);
}

TEST_F(EngineTest, PenDoesNotPaintTheControlColumns) {
    // With 20 picture columns, 0 to 19, column 20 is the first control column.
    click(at(20, 1));
    EXPECT_EQ(pattern(20, 1), kBaseIndex);
}

TEST_F(EngineTest, FillWithTheSameColourChangesNothing) {
    engine->command(command::kFill);
    // The untouched picture is all kBaseIndex, so the clicked cell already has the fill colour.
    bar.currentFeeder = kBaseIndex;
    std::vector<std::uint8_t> before = doc.m_pattern;
    click(at(5, 5));
    EXPECT_EQ(doc.m_pattern, before);
}

TEST_F(EngineTest, FillStaysInThePictureColumns) {
    engine->command(command::kFill);
    // Starts in the last picture column. The control columns beside it hold the same kBaseIndex,
    // so colour alone would not stop the fill there; the picture's width has to.
    click(at(19, 5));
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(pattern(0, r), kRed);
        EXPECT_EQ(pattern(19, r), kRed);
        for (int c = 20; c < 36; ++c)
            ASSERT_EQ(pattern(c, r), kBaseIndex) << c;
    }
}

TEST_F(EngineTest, FillFromAControlColumnChangesNothing) {
    engine->command(command::kFill);
    std::vector<std::uint8_t> before = doc.m_pattern;
    click(at(20, 5));
    EXPECT_EQ(doc.m_pattern, before);
}

TEST_F(EngineTest, FillFollowsFourNeighboursOnly) {
    engine->command(command::kFill);
    // A diagonal wall: the fill from the top-left does not leak through it.
    for (int i = 0; i < 12; ++i)
        pattern(i, i) = kGreen;
    // Cell (0, 5) lies below the wall, which runs from corner to corner of the 12 rows. A fill
    // with eight neighbours could slip from (0, 1) to (1, 0) between two wall cells and reach (5,
    // 0).
    click(at(0, 5));
    EXPECT_EQ(pattern(0, 11), kRed);
    EXPECT_EQ(pattern(5, 0), kBaseIndex);
    EXPECT_EQ(pattern(1, 1), kGreen);
}

TEST_F(EngineTest, AllLayersEraserClearsABlockCutAtTheEdges) {
    // With 0 in every cell, erased cells show as kBaseIndex and untouched ones as 0, in all three
    // layers.
    for (auto* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        std::fill(layer->begin(), layer->end(), std::uint8_t{0});
    }
    engine->command(command::kComboColourEraser);
    // The block extends right and down from the clicked cell. Here only columns 18 and 19 and rows
    // 10 and 11 are left of it, because the picture ends there.
    click(at(18, 10));
    for (auto* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        EXPECT_EQ(cell(*layer, 18, 10), kBaseIndex);
        EXPECT_EQ(cell(*layer, 19, 11), kBaseIndex);
        EXPECT_EQ(cell(*layer, 17, 10), 0);
        EXPECT_EQ(cell(*layer, 18, 9), 0);
        EXPECT_EQ(cell(*layer, 20, 10), 0);  // control column R1 untouched
        EXPECT_EQ(cell(*layer, 21, 11), 0);
    }
}

TEST_F(EngineTest, EraserCommandsSwitchTheLayerAndTheColourBar) {
    engine->command(command::kRubberEraser);
    EXPECT_EQ(doc.m_activeLayer, kRubberLayer);
    EXPECT_EQ(bar.currentFeeder, kRubberIndex);
    EXPECT_TRUE(engine->isChecked(command::kRubberEraser));
    EXPECT_FALSE(engine->isChecked(command::kPatternEraser));
    engine->command(command::kComboColourEraser);  // all layers: no switch
    EXPECT_EQ(doc.m_activeLayer, kRubberLayer);
    engine->command(command::kPatternEraser);
    EXPECT_EQ(doc.m_activeLayer, kPatternLayer);
    EXPECT_EQ(bar.currentFeeder, kFirstCFeederIndex);
    // One write for the rubber eraser and one for the pattern eraser; the eraser for all layers
    // adds none.
    EXPECT_EQ(colorBarWrites, 2);
}

TEST_F(EngineTest, RectangleDraggedBackOverItselfLeavesNoTrace) {
    engine->command(command::kRectangle);
    engine->leftPress(at(2, 2));
    engine->pointerMove(at(10, 9));
    // Shrinks the shape, so the cells of the larger preview must get back what they held before.
    engine->pointerMove(at(4, 4));
    engine->leftRelease(at(4, 4));
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 20; ++c) {
            // The ring from (2, 2) to (4, 4) is nine cells less the middle one, so eight are red
            // and everything else is base.
            bool border = c >= 2 && c <= 4 && r >= 2 && r <= 4 && !(c == 3 && r == 3);
            ASSERT_EQ(pattern(c, r), border ? kRed : kBaseIndex) << c << "," << r;
        }
    }
    // Cells saved for taking a preview back must be dropped at the release, or the next shape
    // would restore them over finished work.
    EXPECT_TRUE(engine->previewLists().saved().empty());
}

TEST_F(EngineTest, ShapeCheckMarksFollowTheFilledMode) {
    engine->command(command::kFilledEllipse);
    EXPECT_TRUE(engine->isChecked(command::kFilledEllipse));
    EXPECT_FALSE(engine->isChecked(command::kEllipse));
    EXPECT_FALSE(engine->isChecked(command::kPen));
    // An outline command also has to end the filled mode that the ellipse command turned on.
    engine->command(command::kRectangle);
    EXPECT_TRUE(engine->isChecked(command::kRectangle));
    EXPECT_FALSE(engine->filledMode());
}

TEST_F(EngineTest, PickColourThroughAnEmptyPatternCellPicksTheRubberMark) {
    // The pattern cell here stays kBaseIndex, so the pick looks through it to the marks. The layer
    // follows the picked colour, and the pen becomes the chosen tool again.
    cell(doc.m_rubber, 6, 6) = kRubberIndex;
    engine->command(command::kPickColor);
    click(at(6, 6));
    EXPECT_EQ(bar.currentFeeder, kRubberIndex);
    EXPECT_EQ(doc.m_activeLayer, kRubberLayer);
    EXPECT_EQ(engine->chosenTool(), Tool::Pen);
    EXPECT_EQ(feederName(bar.currentFeeder).textId, text::kRubberName);
}

TEST_F(EngineTest, PickColourInAControlColumnLeavesTheColourBar) {
    engine->command(command::kPickColor);
    // Column 25 holds control data, not a colour, so neither the bar nor the active layer may
    // change.
    click(at(25, 6));
    EXPECT_EQ(bar.currentFeeder, kRed);
    EXPECT_EQ(doc.m_activeLayer, kPatternLayer);
    EXPECT_EQ(colorBarWrites, 0);
}

TEST_F(EngineTest, KeypadFiveThenSixMovesWithoutPainting) {
    engine->pointerMove(at(5, 5));
    // Key 5 lifts the pen, and the state outlasts its release: key 6 then warps the pointer one
    // cell to the right without painting or recording.
    engine->keyPress(Key::Numpad5, engine->lastPointer());
    engine->keyRelease(Key::Numpad5);
    engine->keyPress(Key::Numpad6, engine->lastPointer());
    engine->keyRelease(Key::Numpad6);
    EXPECT_TRUE(engine->penUp());
    EXPECT_EQ(warpedTo, (Point{at(5, 5).x + kCell, at(5, 5).y}));
    EXPECT_EQ(paintedCells(), 0);
    EXPECT_EQ(int(doc.m_history.undoCount()), 0);
}

TEST_F(EngineTest, KeypadDrawsAndRecordsOnRelease) {
    engine->pointerMove(at(5, 5));
    // Key 3 steps diagonally, down and to the right. The press paints both the cell it leaves and
    // the cell it enters; the undo step comes with the key's release.
    engine->keyPress(Key::Numpad3, engine->lastPointer());
    EXPECT_EQ(pattern(5, 5), kRed);
    EXPECT_EQ(pattern(6, 6), kRed);
    engine->keyRelease(Key::Numpad3);
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
    // A key that drew nothing (an accelerator's) records nothing.
    engine->keyPress(Key::Other, engine->lastPointer());
    engine->keyRelease(Key::Other);
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
}

TEST_F(EngineTest, ArrowKeysMoveAFloatingBlock) {
    // The rectangle is left, top, right, bottom, with the last two exclusive: {1, 1, 3, 2} covers
    // columns 1 and 2 of row 1. The arrow key adds one to left and right.
    engine->selection() = {1, 1, 3, 2};
    engine->pointerMove(at(2, 1));
    engine->keyPress(Key::Right, engine->lastPointer());
    EXPECT_EQ(engine->selection(), (CellRect{2, 1, 4, 2}));
}

// A drag of dx, dy cells from the start, and the offset at which the snapped line has to end.
struct ShiftLineCase {
    int dx;
    int dy;
    int endX;
    int endY;
};

class ShiftLineTest : public EngineTest, public ::testing::WithParamInterface<ShiftLineCase> {};

TEST_P(ShiftLineTest, LineUnderShiftSnapsToAnAxisOrTheDiagonal) {
    const ShiftLineCase& c = GetParam();
    engine->command(command::kLine);
    engine->leftPress(at(5, 5));
    // Only the move passes the Shift state. The release comes without it at the unsnapped point,
    // and the line must still keep its snapped end.
    engine->pointerMove(at(5 + c.dx, 5 + c.dy), {true});
    engine->leftRelease(at(5 + c.dx, 5 + c.dy));
    EXPECT_EQ(pattern(5 + c.endX, 5 + c.endY), kRed);
    // A drag of -3, 3 is already diagonal, so its end is on the line and cannot be expected to be
    // empty.
    if (c.endX != c.dx || c.endY != c.dy) {
        EXPECT_EQ(pattern(5 + c.dx, 5 + c.dy), kBaseIndex);
    }
}

// On the diagonal the shorter distance counts: 3, 2 ends at 2, 2. A drag close to an axis loses
// its small part: 4, 1 ends at 4, 0. Negative distances keep their sign.
INSTANTIATE_TEST_SUITE_P(Cases, ShiftLineTest,
                         ::testing::Values(ShiftLineCase{3, 2, 2, 2}, ShiftLineCase{4, 1, 4, 0},
                                           ShiftLineCase{1, 4, 0, 4}, ShiftLineCase{-3, 3, -3, 3},
                                           ShiftLineCase{3, -2, 2, -2}));

TEST_F(EngineTest, PenUnderShiftKeepsTheFirstAxis) {
    engine->leftPress(at(5, 5));
    // Three columns against one row fixes the stroke to the horizontal axis. The next move drifts
    // down to row 8 but must stay in row 5, giving the six cells from 5 to 10.
    engine->pointerMove(at(8, 6), {true});
    engine->pointerMove(at(10, 8), {true});
    engine->leftRelease(at(10, 8));
    for (int c = 5; c <= 10; ++c)
        EXPECT_EQ(pattern(c, 5), kRed) << c;
    EXPECT_EQ(paintedCells(), 6);
}

TEST_F(EngineTest, RectangleUnderShiftIsSquare) {
    engine->command(command::kFilledRectangle);
    engine->leftPress(at(2, 2));
    engine->pointerMove(at(8, 5), {true});
    engine->leftRelease(at(8, 5));
    // The drag spans 6 columns and 3 rows; the shorter one sets the side, so the square runs from
    // (2, 2) to (5, 5), which is 4 by 4 cells.
    EXPECT_EQ(paintedCells(), 16);
    EXPECT_EQ(pattern(5, 5), kRed);
}

TEST_F(EngineTest, SLineTakesTwoGestures) {
    engine->command(command::kSLine);
    engine->leftPress(at(2, 6));
    engine->pointerMove(at(14, 6));
    engine->leftRelease(at(14, 6));
    // The first gesture leaves a straight line of 13 cells, columns 2 to 14. The engine still
    // reports the button as held after the release, so that plain moves can bend the line.
    EXPECT_EQ(engine->chosenTool(), Tool::SLineSecond);
    EXPECT_TRUE(engine->buttonHeld());
    EXPECT_EQ(paintedCells(), 13);
    engine->pointerMove(at(11, 2));  // bends the line without a button
    EXPECT_EQ(pattern(2, 6), kRed);
    // Both ends and the middle, (2 + 14) / 2 = 8, stay in place while the two halves bow to
    // opposite sides.
    EXPECT_EQ(pattern(8, 6), kRed);
    EXPECT_EQ(pattern(14, 6), kRed);
    EXPECT_EQ(pattern(5, 6), kBaseIndex);  // the first half bows downwards
    // Counted after the bend, so the comparison below measures just what the finishing click
    // records.
    int undoBefore = int(doc.m_history.undoCount());
    click(at(11, 2));
    EXPECT_EQ(engine->chosenTool(), Tool::SLineFirst);
    EXPECT_FALSE(engine->buttonHeld());
    EXPECT_EQ(pattern(8, 6), kRed);
    EXPECT_EQ(int(doc.m_history.undoCount()), undoBefore + 1);
}

// An S-line left waiting for its second click by a press outside the drawn
// area, or by the right button, is kept as drawn: the next shape does not
// take it back.
TEST_F(EngineTest, AnSLineLeftWaitingIsKeptWhenTheNextShapeIsDrawn) {
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        // Each pass needs an empty picture, since the one before leaves its S-line and rectangle.
        ASSERT_EQ(doc.NewFile(20, 12), SizeCheck::Ok);
        engine->command(command::kSLine);
        engine->leftPress(at(2, 6));
        engine->pointerMove(at(14, 6));
        engine->leftRelease(at(14, 6));
        engine->pointerMove(at(11, 2));
        int undoBefore = int(doc.m_history.undoCount());
        if (right) {
            engine->rightPress(at(11, 2));
            engine->rightRelease(at(11, 2));
        } else {
            engine->leftPress({390, 290});
            engine->leftRelease({390, 290});
        }
        // Giving up the second gesture must record the bent line as one step, whichever button did
        // it.
        EXPECT_EQ(int(doc.m_history.undoCount()), undoBefore + 1);
        engine->command(command::kRectangle);
        // This is the moment of danger: a new preview starts by taking back saved cells, and cells
        // still saved from the S-line would disappear with them.
        engine->leftPress(at(16, 9));
        engine->pointerMove(at(18, 11));
        engine->leftRelease(at(18, 11));
        EXPECT_EQ(pattern(2, 6), kRed);
        EXPECT_EQ(pattern(14, 6), kRed);
        EXPECT_EQ(pattern(16, 9), kRed);
    }
}

TEST_F(EngineTest, PressCommitsAFloatingBlockWithASnapshot) {
    app.setFirstClick(true);
    engine->selection() = {1, 1, 3, 2};
    // Width, height, then the cells row by row; the size matches the selection of two columns and
    // one row.
    engine->floatingBlock() = {2, 1, {kGreen, kBaseIndex}};
    engine->leftPress({390, 290});  // outside the drawn area: no tool
    EXPECT_EQ(engine->activeTool(), Tool::None);
    EXPECT_TRUE(engine->selection().empty());
    EXPECT_EQ(pattern(1, 1), kGreen);
    EXPECT_EQ(int(doc.m_history.undoCount()), 1);
}

TEST_F(EngineTest, TransparentCommitSkipsBaseCells) {
    pattern(2, 1) = kGreen;
    engine->command(command::kTransparent);
    EXPECT_TRUE(engine->isChecked(command::kTransparent));
    engine->selection() = {1, 1, 3, 2};
    // The second cell is base, so in transparent mode the green already at (2, 1) must show
    // through.
    engine->floatingBlock() = {2, 1, {kRed, kBaseIndex}};
    // Choosing in the colour bar also puts a floating block down, which is how the commit is
    // reached here.
    engine->colorBarSelected();
    EXPECT_EQ(pattern(1, 1), kRed);
    EXPECT_EQ(pattern(2, 1), kGreen);
}

TEST_F(EngineTest, ColourBarSelectionSetsLayerAndColour) {
    bar.mode = kColorBarComboMode;
    bar.currentFeeder = kComboIndex;
    engine->colorBarSelected();
    EXPECT_EQ(doc.m_activeLayer, kComboLayer);
    EXPECT_EQ(engine->currentColour(), kComboIndex);
    bar.mode = kColorBarFeederMode;
    // The feeder is still kComboIndex, so the return to the pattern layer can come only from the
    // mode.
    engine->colorBarSelected();
    EXPECT_EQ(doc.m_activeLayer, kPatternLayer);
}

TEST_F(EngineTest, PressOnTheBlockMovesOrResizesIt) {
    engine->selection() = {2, 2, 6, 6};
    engine->floatingBlock() = {4, 4, std::vector<std::uint8_t>(16, kGreen)};
    // The block covers cells 2 to 5 both ways. A press inside it moves it, while its last cell,
    // (5, 5), is the grip for resizing.
    engine->leftPress(at(3, 3));
    EXPECT_EQ(engine->activeTool(), Tool::MoveSelection);
    engine->leftRelease(at(3, 3));
    // The first gesture did not move, so the block must still be floating at the same place for
    // this press.
    engine->leftPress(at(5, 5));
    EXPECT_EQ(engine->activeTool(), Tool::ResizeSelection);
    EXPECT_FALSE(engine->selection().empty());
}

TEST_F(EngineTest, StatusPanes) {
    engine->pointerMove(at(3, 4));
    EXPECT_EQ(lastStatus[0].text.textId, text::kFileSize);
    EXPECT_EQ(lastStatus[0].args, (std::vector<int>{20, 12}));
    EXPECT_EQ(lastStatus[1].text.literal, kPositionFormat);
    EXPECT_EQ(lastStatus[1].args, (std::vector<int>{3, 4}));
    EXPECT_EQ(lastStatus[2].text.literal, "1F");
    EXPECT_EQ(lastStatus[3].text.textId, text::kCycleNum);
    EXPECT_EQ(lastStatus[3].args, (std::vector<int>{12}));

    // Columns are named by their distance from the picture's edge: 28 is control column 8, and 21
    // below is control column 1, named R2.
    engine->pointerMove(at(28, 4));
    EXPECT_EQ(lastStatus[2].text.textId, text::kRubberName);
    engine->pointerMove(at(21, 4));
    EXPECT_EQ(lastStatus[2].text.literal, "R2");
    // Below the picture a control column is still named; the cell is outside.
    engine->pointerMove(at(21, 14));
    EXPECT_EQ(lastStatus[1].text.literal, kOutsideText);
    EXPECT_EQ(lastStatus[2].text.literal, "R2");
    engine->pointerMove(at(3, 14));
    EXPECT_EQ(lastStatus[2], PaneText{});
    // Column 36 is past the last control column, 35. The position pane loses its arguments, and
    // the cycle pane is marked as unchanged instead of being given a new text.
    engine->pointerMove(at(36, 4));
    EXPECT_EQ(lastStatus[1].text.literal, kOutsideText);
    EXPECT_TRUE(lastStatus[1].args.empty());
    EXPECT_TRUE(lastStatus[3].unchanged);
}

TEST_F(EngineTest, StatusWhileDraggingARectangleShowsItsSize) {
    engine->command(command::kRectangle);
    engine->leftPress(at(2, 2));
    engine->pointerMove(at(5, 3));
    EXPECT_EQ(lastStatus[1].text.literal, kSizeFormat);
    // Both ends count: columns 2 to 5 are 4 and rows 2 to 3 are 2.
    EXPECT_EQ(lastStatus[1].args, (std::vector<int>{4, 2}));
    // The status is written before the preview paints the cell under the pointer.
    EXPECT_EQ(lastStatus[2].text.literal, "1F");
    EXPECT_EQ(formatPane(lastStatus[1], app), "CX：4 CY：2");
}

TEST_F(EngineTest, PanesFormatInTheCurrentLanguage) {
    engine->pointerMove(at(34, 4));  // control column 14
    EXPECT_EQ(formatPane(lastStatus[0], app), "文件大小：20X12");
    EXPECT_EQ(formatPane(lastStatus[2], app), "慢速2");
    EXPECT_EQ(formatPane(lastStatus[3], app), "圈数为：12");
    // The panes hold text ids and arguments, so the same stored status comes out in English
    // without another pointer move.
    app.setLanguageIndex(kLanguageEnglish);
    EXPECT_EQ(formatPane(lastStatus[0], app), "File size:20X12");
    EXPECT_EQ(formatPane(lastStatus[2], app), "Slow2");
    // An empty cycle record has no count to show. The pointer has to move once more, because the
    // stored pane still carries 12.
    doc.m_cycles[0] = {};
    engine->pointerMove(at(3, 4));
    EXPECT_EQ(formatPane(lastStatus[3], app), "Cycle Num:unknown");
}

TEST_F(EngineTest, WheelCancelsTheDrag) {
    engine->command(command::kLine);
    engine->leftPress(at(2, 2));
    EXPECT_TRUE(engine->buttonHeld());
    // Turning the wheel in the middle of a line ends the drag, though no release has arrived.
    engine->wheel(-120);
    EXPECT_FALSE(engine->buttonHeld());
}

TEST_F(EngineTest, WheelEmptiesAFollowingMultiCopyBlock) {
    engine->setActiveTool(Tool::MultiCopy);
    // Here the wheel has to drop the selection as well, not just the button state.
    engine->selection() = {1, 1, 3, 3};
    engine->wheel(120);
    EXPECT_TRUE(engine->selection().empty());
    EXPECT_EQ(lastStatus[0].text.textId, text::kFileSize);
}

TEST_F(EngineTest, PointerShapes) {
    EXPECT_EQ(engine->pointerShapeAt(at(2, 2)), cursor::kPen);
    engine->command(command::kComboColourEraser);
    EXPECT_EQ(engine->pointerShapeAt(at(2, 2)), cursor::kEraser4);
    engine->command(command::kFill);
    EXPECT_EQ(engine->pointerShapeAt(at(2, 2)), cursor::kFill);
    EXPECT_EQ(engine->pointerShapeAt({399, 299}), std::nullopt);
    // Fill is still the chosen tool, but over a selection the move and resize shapes take
    // precedence.
    engine->selection() = {2, 2, 6, 6};
    EXPECT_EQ(engine->pointerShapeAt(at(3, 3)), cursor::kMoveSelection);
    EXPECT_EQ(engine->pointerShapeAt(at(5, 5)), cursor::kResizeSelection);
}

TEST_F(EngineTest, ASmallerPictureWithAStaleScrollPositionIsSafe) {
    ASSERT_EQ(doc.NewFile(300, 400), SizeCheck::Ok);
    engine->scrollVertically(ScrollRequest::Thumb, 350);
    engine->scrollHorizontally(ScrollRequest::Thumb, 250);
    ASSERT_EQ(doc.NewFile(5, 5), SizeCheck::Ok);
    // The gesture arrives before anything is composed, while the scroll requests were made for a
    // picture of 300 by 400 and only 5 by 5 cells remain.
    engine->leftPress({10, 10});
    engine->pointerMove({30, 30});
    engine->leftRelease({30, 30});
    std::vector<Pixel> pixels(400 * 300);
    engine->compose({pixels.data(), 400, 300, 400});
    // Once the small picture has been composed, both scroll positions must be back at the start,
    // so that at(1, 1) means cell (1, 1) again.
    EXPECT_EQ(engine->geometry().firstRow(), 0);
    EXPECT_EQ(engine->geometry().firstColumn(), 0);
    click(at(1, 1));
    EXPECT_EQ(pattern(1, 1), kRed);
}

}  // namespace
}  // namespace knitgrid::view
