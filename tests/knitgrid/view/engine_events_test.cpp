// What the engine tells the window: pointer capture, repaints, the saved flag
// and the pointer moves of keyboard drawing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "edit_fixture.h"
#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"

namespace knitgrid::view {
namespace {

// Gives the engine a full set of callbacks that count or store what it reports, at cell size 4 so
// that pointer positions and cells differ.
class EngineEventsTest : public EditFixture {
  protected:
    void SetUp() override {
        makePicture(10, 8);
        ViewEvents events;
        events.repaint = [this] { ++repaints; };
        events.documentChanged = [this] { ++changes; };
        events.capture = [this](bool on) { captured = on; };
        events.movePointer = [this](Point p) { warpedTo = p; };
        // Replaces the callbacks from makePicture, which only counted repaints; the repaint
        // counter has to be given again here or it would stop.
        engine->setEvents(events);
        zoomTo(4);
    }
    // Selects a block the way a user would. Both arguments are view cells, which at turns into
    // pixel centres.
    void select(ViewCell from, ViewCell to) {
        engine->command(command::kSelect);
        engine->leftPress(at(from.x, from.y));
        engine->pointerMove(at(to.x, to.y));
        engine->leftRelease(at(to.x, to.y));
    }

    int changes = 0;
    // Empty means the engine has not reported anything, which a plain bool could not tell apart
    // from a release of the capture.
    std::optional<bool> captured;
    std::optional<Point> warpedTo;
};

TEST_F(EngineEventsTest, KeyboardDrawingStartsWhereThePointerIs) {
    bar.currentFeeder = kTuckIndex;  // in no cell of the picture
    engine->pointerMove(at(1, 1));
    // The pointer moved on since the last move the view saw.
    engine->keyPress(Key::Numpad6, at(5, 5));
    engine->keyRelease(Key::Numpad6);
    EXPECT_EQ(pattern(5, 5), kTuckIndex);
    EXPECT_EQ(pattern(6, 5), kTuckIndex);
    EXPECT_NE(pattern(2, 1), kTuckIndex);
    EXPECT_EQ(warpedTo, (Point{at(6, 5).x, at(6, 5).y}));
}

TEST_F(EngineEventsTest, AKeyWithThePointerOutsideTheViewNeitherDrawsNorMovesIt) {
    std::vector<std::uint8_t> before = doc.m_pattern;
    engine->pointerMove(at(5, 5));
    // No position means that the pointer is outside the view; the earlier move to (5, 5) must not
    // be used in its place.
    engine->keyPress(Key::Numpad6, std::nullopt);
    engine->keyRelease(Key::Numpad6);
    EXPECT_EQ(doc.m_pattern, before);
    EXPECT_FALSE(warpedTo.has_value());
    EXPECT_EQ(changes, 0);
}

TEST_F(EngineEventsTest, AZeroSizeSelectRepaintsAtTheRelease) {
    engine->command(command::kSelect);
    engine->leftPress(at(3, 3));
    engine->pointerMove(at(6, 6));
    engine->pointerMove(at(3, 3));
    // Taken after the moves, so that only a repaint caused by the release can raise the count.
    int before = repaints;
    engine->leftRelease(at(3, 3));
    EXPECT_GT(repaints, before);
    EXPECT_FALSE(tools->selectOutline().has_value());
    EXPECT_FALSE(tools->selection().active());
}

TEST_F(EngineEventsTest, MultiCopyCapturesThePointer) {
    select({0, 0}, {2, 2});
    // The selection drag may itself have reported a capture, so the value is emptied and what is
    // read next comes from the command.
    captured.reset();
    tools->command(command::kMultiCopy);
    EXPECT_EQ(captured, true);
}

// Every change to the layers clears the saved flag, not only a press.
class LayerChangeTest;
// One way of changing the layers. The functions take the fixture by reference, for which the
// forward declaration above is enough; an empty prepare means that no setup is needed.
struct ChangeCase {
    const char* name;
    std::function<void(LayerChangeTest&)> prepare;
    std::function<void(LayerChangeTest&)> change;
};

class LayerChangeTest : public EngineEventsTest, public ::testing::WithParamInterface<ChangeCase> {
  public:
    // The fixture's members are protected, and the free functions below reach the engine and the
    // tools through these public methods.
    ViewEngine& eng() { return *engine; }
    EditTools& editTools() { return *tools; }
    void copyABlock() {
        select({1, 1}, {3, 3});
        tools->command(command::kCopy);
    }
    // Two pen clicks: two snapshots, so that undo has a state to go back to.
    void drawTwice() {
        engine->command(command::kPen);
        for (int x : {1, 2}) {
            engine->leftPress(at(x, 1));
            engine->leftRelease(at(x, 1));
        }
    }
};

TEST_P(LayerChangeTest, ClearsTheSavedFlag) {
    const ChangeCase& c = GetParam();
    // Calling an empty std::function throws, so cases without a setup are passed over.
    if (c.prepare) c.prepare(*this);
    // Preparation may change the document too; clearing the count here leaves only what the tested
    // change reports.
    changes = 0;
    c.change(*this);
    EXPECT_GT(changes, 0) << c.name;
}

void keyboardDrawing(LayerChangeTest& fixture) {
    // At cell size 4 this point lies in cell (2, 2), inside the 10 × 8 picture.
    fixture.eng().keyPress(Key::Numpad2, Point{10, 10});
}
void copyABlock(LayerChangeTest& fixture) {
    fixture.copyABlock();
}
void paste(LayerChangeTest& fixture) {
    fixture.editTools().command(command::kPaste);
}
void swapColours(LayerChangeTest& fixture) {
    // Positions 2 and 7 are colours 4 and 9, which makePicture puts at (0, 0) and (5, 0) among
    // others, so the swap has cells to change.
    fixture.editTools().swapColours(2, 7);
}
void replaceColour(LayerChangeTest& fixture) {
    fixture.editTools().replaceColour(2, 3);
}
void drawTwice(LayerChangeTest& fixture) {
    fixture.drawTwice();
}
void undo(LayerChangeTest& fixture) {
    fixture.eng().command(command::kUndo);
}
// Redo needs an undone step, so this draws and then takes the second click back.
void drawTwiceAndUndo(LayerChangeTest& fixture) {
    fixture.drawTwice();
    undo(fixture);
}
void redo(LayerChangeTest& fixture) {
    fixture.eng().command(command::kRedo);
}
// The name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores only, and it has to be unique among the cases.
std::string caseName(const ::testing::TestParamInfo<ChangeCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Engine, LayerChangeTest,
                         ::testing::Values(ChangeCase{"keyboard_drawing", {}, keyboardDrawing},
                                           ChangeCase{"paste", copyABlock, paste},
                                           ChangeCase{"colour_swap", {}, swapColours},
                                           ChangeCase{"colour_replace", {}, replaceColour},
                                           ChangeCase{"undo", drawTwice, undo},
                                           ChangeCase{"redo", drawTwiceAndUndo, redo}),
                         caseName);

}  // namespace
}  // namespace knitgrid::view
