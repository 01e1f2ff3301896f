// A colour stays in its own layer: the rubber mark only in the rubber layer,
// the combo mark only in the combo layer, the feeder colours only in the
// pattern layer. A mark in the pattern layer would be saved as a stitch code
// the machine does not have.
#include <gtest/gtest.h>

#include <algorithm>

#include "edit_fixture.h"
#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/view/edit/selection.h"

namespace knitgrid::view {
namespace {

class LayerColoursTest : public EditFixture {
  protected:
    void SetUp() override {
        makePicture(10, 8);
        // The mark layers hold no mark yet.
        std::fill(doc.m_rubber.begin(), doc.m_rubber.end(), kBaseIndex);
        std::fill(doc.m_combo.begin(), doc.m_combo.end(), kBaseIndex);
    }
    void click(int x, int y) {
        engine->leftPress(at(x, y));
        engine->leftRelease(at(x, y));
    }
    void select(ViewCell from, ViewCell to) {
        engine->command(command::kSelect);
        int s = geometry().cellSize();
        engine->leftPress(at(from.x, from.y));
        engine->pointerMove(at(to.x, to.y));
        engine->leftRelease({to.x * s, to.y * s});
    }
    void chooseBarColour(std::uint8_t feeder, int mode) {
        bar.currentFeeder = feeder;
        bar.mode = mode;
        engine->colorBarSelected();
    }
    // Every picture cell of every layer holds a value of its own layer.
    bool layersHoldTheirOwnValues() const {
        for (int row = 0; row < doc.m_height; ++row) {
            for (int column = 0; column < doc.m_width; ++column) {
                const std::size_t i = doc.cellIndex(row, column);
                if (doc.m_pattern[i] < kTuckIndex) return false;
                if (doc.m_rubber[i] != kRubberIndex && doc.m_rubber[i] != kBaseIndex) return false;
                if (doc.m_combo[i] != kComboIndex && doc.m_combo[i] != kBaseIndex) return false;
            }
        }
        return true;
    }
    bool patternHoldsAMark() const {
        for (int row = 0; row < doc.m_height; ++row)
            for (int column = 0; column < doc.m_width; ++column)
                if (doc.m_pattern[doc.cellIndex(row, column)] < kTuckIndex) return true;
        return false;
    }
};

// A new picture starts on the pattern layer while the colour bar still holds
// the mark chosen for the picture before.
TEST_F(LayerColoursTest, PenWithAMarkChosenDrawsIntoTheMarksLayer) {
    for (std::uint8_t mark : {kRubberIndex, kComboIndex}) {
        SetUp();
        bar.currentFeeder = mark;
        ASSERT_EQ(doc.m_activeLayer, kPatternLayer);
        const std::uint8_t before = pattern(1, 1);
        engine->command(command::kPen);
        click(1, 1);
        std::vector<std::uint8_t>& layer = mark == kRubberIndex ? doc.m_rubber : doc.m_combo;
        EXPECT_EQ(cell(layer, 1, 1), mark);
        EXPECT_EQ(pattern(1, 1), before);
        EXPECT_EQ(doc.m_activeLayer, mark == kRubberIndex ? kRubberLayer : kComboLayer);
    }
}

TEST_F(LayerColoursTest, AKeyDuringARightButtonStrokeKeepsItErasing) {
    bar.currentFeeder = kComboIndex;
    ASSERT_EQ(doc.m_activeLayer, kPatternLayer);
    engine->command(command::kPen);
    engine->rightPress(at(1, 1));
    engine->keyPress(Key::Other, at(1, 1));
    engine->keyRelease(Key::Other);
    engine->pointerMove(at(6, 1));
    engine->rightRelease(at(6, 1));
    EXPECT_FALSE(patternHoldsAMark());
    EXPECT_EQ(pattern(4, 1), kBaseIndex);
}

TEST_F(LayerColoursTest, ChoosingTheEraserOfAnotherLayerPutsTheFloatingBlockBackFirst) {
    const std::vector<std::uint8_t> before = doc.m_pattern;
    select({2, 1}, {5, 4});
    ASSERT_TRUE(tools->selection().active());
    engine->command(command::kComboEraser);
    EXPECT_EQ(doc.m_activeLayer, kComboLayer);
    EXPECT_EQ(doc.m_pattern, before);
    EXPECT_TRUE(std::all_of(doc.m_combo.begin(), doc.m_combo.begin() + doc.m_width,
                            [](std::uint8_t c) { return c == kBaseIndex; }));
}

TEST_F(LayerColoursTest, MarksPastedOverThePatternLayerAreLeftOut) {
    // Rubber marks in the first two cells of row 0, copied from the rubber layer.
    cell(doc.m_rubber, 0, 0) = kRubberIndex;
    cell(doc.m_rubber, 1, 0) = kRubberIndex;
    bar.currentFeeder = kRubberIndex;
    bar.mode = kColorBarRubberMode;
    engine->colorBarSelected();
    ASSERT_EQ(doc.m_activeLayer, kRubberLayer);
    select({0, 0}, {3, 1});
    ASSERT_TRUE(tools->command(command::kCopy));
    // Back to the pattern layer, where the copy is pasted and put down.
    bar.currentFeeder = kFirstCFeederIndex;
    bar.mode = kColorBarFeederMode;
    engine->colorBarSelected();
    ASSERT_EQ(doc.m_activeLayer, kPatternLayer);
    const std::uint8_t under = pattern(0, 0);
    ASSERT_TRUE(tools->command(command::kPaste));
    engine->command(command::kPen);
    click(9, 7);
    EXPECT_FALSE(patternHoldsAMark());
    EXPECT_EQ(pattern(0, 0), under);
    EXPECT_EQ(pattern(2, 0), kBaseIndex);  // 1F, no mark: the pattern takes it
}

// The second half of an S-line follows the pointer with the button up, so
// the colour bar can be clicked in between. Its preview then restored the
// pattern layer's cells into the rubber layer.
TEST_F(LayerColoursTest, AColourChosenDuringAnSLineFinishesItOnItsOwnLayer) {
    chooseBarColour(kFirstCFeederIndex, kColorBarFeederMode);
    engine->command(command::kSLine);
    engine->leftPress(at(1, 1));
    engine->pointerMove(at(8, 1));
    engine->leftRelease(at(8, 1));
    chooseBarColour(kRubberIndex, kColorBarRubberMode);
    ASSERT_EQ(doc.m_activeLayer, kRubberLayer);
    engine->pointerMove(at(4, 6));
    engine->leftPress(at(4, 6));
    engine->leftRelease(at(4, 6));
    EXPECT_TRUE(layersHoldTheirOwnValues());
    EXPECT_EQ(pattern(5, 1), kFirstCFeederIndex);  // the first half, kept as drawn
}

// A command given while the button is held (its key pressed during a drag)
// finds the gesture recorded and ended: the rest of the drag draws nothing,
// whatever the command did to the layer or the picture.
TEST_F(LayerColoursTest, ACommandDuringADragEndsItsGesture) {
    struct Case {
        int tool;
        int command;
    };
    for (Case c :
         {Case{command::kEllipse, command::kPaste}, Case{command::kPen, command::kRubberEraser},
          Case{command::kRectangle, command::kComboEraser},
          Case{command::kPen, commands::kSelectAll}}) {
        SetUp();
        chooseBarColour(kFirstCFeederIndex, kColorBarFeederMode);
        select({0, 0}, {2, 2});
        ASSERT_TRUE(tools->command(command::kCopy));
        engine->command(c.tool);
        engine->leftPress(at(1, 4));
        engine->pointerMove(at(3, 5));
        const std::vector<std::uint8_t> pattern = doc.m_pattern;
        if (!engine->command(c.command)) tools->command(c.command);
        EXPECT_EQ(engine->activeTool(), Tool::None) << c.command;
        engine->pointerMove(at(8, 7));
        engine->leftRelease(at(8, 7));
        engine->commitFloatingBlock();  // a pasted or lifted block put down
        EXPECT_TRUE(layersHoldTheirOwnValues()) << c.command;
        EXPECT_EQ(cell(doc.m_pattern, 8, 7), pattern[doc.cellIndex(7, 8)]) << c.command;
    }
}

// Keypad drawing with a block floating over the pattern layer keeps that
// layer: a mark chosen on the colour bar is then not drawn there at all.
TEST_F(LayerColoursTest, KeypadDrawingWithAFloatingBlockDrawsNoMarkIntoThePattern) {
    select({0, 0}, {2, 2});
    ASSERT_TRUE(tools->selection().active());
    bar.currentFeeder = kRubberIndex;
    engine->command(command::kPen);
    engine->keyPress(Key::Numpad6, at(5, 5));
    engine->keyRelease(Key::Numpad6);
    EXPECT_TRUE(layersHoldTheirOwnValues());
}

}  // namespace
}  // namespace knitgrid::view
