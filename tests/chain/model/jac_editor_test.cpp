/*
 * Checks the needle selection editor without a window: keys and mouse presses go in as plain
 * values, and the drawing comes out as lists of rectangles, lines and texts. The editor holds the
 * selection, the current track, the cursor column and the scroll offset; the scene functions turn
 * such state into pixel coordinates. A needle in the strip is the scroll offset plus the column,
 * counted from 0 inside and from 1 on screen. Presses use the same geometry as the drawing, so a
 * change to the layout shows up in both groups of tests.
 */
#include "chain/model/jac_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chain/model/jac_scene.h"

namespace chain {
namespace {

// Gives a point well inside a rectangle, so tests that use it do not depend on how edges are
// treated.
PixelPoint centre(const PixelRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void press(JacEditor& editor, JacKey key, int times) {
    for (int i = 0; i < times; ++i)
        editor.keyDown(key);
}

std::vector<std::string> textsIn(const JacScene& scene) {
    std::vector<std::string> texts;
    for (const SceneText& t : scene.texts)
        texts.push_back(t.text);
    return texts;
}

TEST(JacScene, OverviewRulerQuartersTheShownNeedles) {
    JacScene scene;
    addOverviewRuler(scene, 200);
    EXPECT_EQ(textsIn(scene), (std::vector<std::string>{"0", "50", "100", "150", "200"}));
    // Two pixels per needle: the last tick stands over needle 200.
    EXPECT_EQ(scene.lines.back().from, (PixelPoint{160 + 400, 140}));
    // The label starts three pixels left of its tick, which is at 160 + 2 * 200 = 560.
    EXPECT_EQ(scene.texts.back().topLeft, (PixelPoint{557, 125}));
}

TEST(JacScene, OverviewMarksOnlyTheShownNeedlesOverTheFullBaseline) {
    NeedleSelection data;
    data.tracks[2].fill(1);
    JacScene scene;
    addOverviewTracks(scene, data, 200);
    // All 256 needles of the track are set, but marks stop at the 200 shown. The baseline below
    // still spans 2 * 256 = 512 pixels.
    ASSERT_EQ(scene.rects.size(), 200u);
    EXPECT_EQ(scene.rects.front().rect, (PixelRect{160, 188, 162, 190}));
    EXPECT_EQ(scene.rects.back().rect.right, 160 + 400);
    EXPECT_EQ(scene.lines.front().to.x - scene.lines.front().from.x, 512);
    EXPECT_EQ(scene.texts.back().text, "20");
}

TEST(JacScene, StripShowsTheCursorRedAndSelectedNeedlesTall) {
    NeedleSelection data;
    data.tracks[0][3] = 1;
    JacEditor editor(data, 256);
    press(editor, JacKey::Right, 3);
    JacScene scene;
    addStrip(scene, editor);
    ASSERT_EQ(scene.rects.size(), 70u);
    EXPECT_EQ(scene.rects[3].fill, kRed);
    // Columns are 9 pixels apart from x = 50, so column 3 starts at 50 + 27 = 77. A selected
    // needle is 16 pixels tall and an unselected one 8, both standing on y = 52.
    EXPECT_EQ(scene.rects[3].rect, (PixelRect{77, 36, 85, 52}));
    EXPECT_EQ(scene.rects[4].fill, kBlue);
    EXPECT_EQ(scene.rects[4].rect, (PixelRect{86, 44, 94, 52}));
}

TEST(JacScene, StripRulerNumbersEveryTenthNeedle) {
    JacScene scene;
    // 186 is the largest offset: the strip then shows needles 187 to 256, and every tenth from the
    // first gets a number.
    addStripRuler(scene, 186);
    EXPECT_EQ(textsIn(scene),
              (std::vector<std::string>{"187", "197", "207", "217", "227", "237", "247"}));
    EXPECT_EQ(scene.pixels.size(), 28u);
}

TEST(JacEditorKeys, RightArrowScrollsOnlyOnceTheCursorReachesTheLastColumn) {
    JacEditor editor({}, 256);
    press(editor, JacKey::Right, 69);
    EXPECT_EQ(editor.cursorColumn(), 69);
    EXPECT_EQ(editor.scrollOffset(), 0);
    editor.keyDown(JacKey::Right);
    EXPECT_EQ(editor.cursorColumn(), 69);
    EXPECT_EQ(editor.scrollOffset(), 1);
    // Offset 1 plus column 69 is index 70, which is needle 71.
    EXPECT_EQ(editor.cursorNeedle() + 1, 71);
}

TEST(JacEditorKeys, TheStripStopsAtNeedle256AndAtNeedle1) {
    JacEditor editor({}, 256);
    // 69 presses reach the last column, 186 more scroll to the end, and the last 5 must have no
    // effect.
    press(editor, JacKey::Right, 69 + 186 + 5);
    EXPECT_EQ(editor.scrollOffset(), kMaxScrollOffset);
    EXPECT_EQ(editor.cursorNeedle() + 1, 256);
    // Going back, the cursor first crosses the strip while the offset stays at 186; scrolling
    // starts at column 0.
    press(editor, JacKey::Left, 69);
    EXPECT_EQ(editor.cursorColumn(), 0);
    EXPECT_EQ(editor.scrollOffset(), 186);
    press(editor, JacKey::Left, 190);
    EXPECT_EQ(editor.scrollOffset(), 0);
    EXPECT_EQ(editor.cursorColumn(), 0);
}

TEST(JacEditorKeys, UpSelectsAndDownClearsTheCursorNeedle) {
    JacEditor editor({}, 256);
    press(editor, JacKey::Right, 5);
    editor.keyDown(JacKey::Up);
    EXPECT_EQ(editor.data().tracks[0][5], 1);
    editor.keyDown(JacKey::Other);
    EXPECT_EQ(editor.data().tracks[0][5], 1);
    editor.keyDown(JacKey::Down);
    EXPECT_EQ(editor.data(), NeedleSelection{});
}

TEST(JacEditorScroll, KeepsTheOffsetInItsRange) {
    JacEditor editor({}, 256);
    EXPECT_TRUE(editor.scrollTo(300));
    EXPECT_EQ(editor.scrollOffset(), 186);
    // The result tells whether the offset moved: 187 is cut to 186, where the strip already
    // stands.
    EXPECT_FALSE(editor.scrollTo(187));
    EXPECT_TRUE(editor.scrollTo(-4));
    EXPECT_EQ(editor.scrollOffset(), 0);
}

TEST(JacEditorPress, OverviewBandChoosesTheTrackWithExclusiveEdges) {
    JacEditor editor({}, 256);
    // Bands are 15 pixels high, and track 0 covers y 150 to 164. In x they run from 160 up to, but
    // not including, 160 + 512 = 672.
    EXPECT_EQ(editor.press({160, 150}).track, 0);
    EXPECT_EQ(editor.press({671, 164}).track, 0);
    EXPECT_EQ(editor.press({300, 165}).track, 1);
    EXPECT_EQ(editor.press({300, 160 + 15 * 19 + 4}).track, 19);
    EXPECT_FALSE(editor.press({672, 164}).hit());
    EXPECT_FALSE(editor.press({159, 164}).hit());
    EXPECT_FALSE(editor.press({300, 160 + 15 * 19 + 5}).hit());
    // The three misses left the track of the last hit selected.
    EXPECT_EQ(editor.currentTrack(), 19);
}

TEST(JacEditorPress, StripCellFlipsAndASecondPressRestores) {
    NeedleSelection data;
    data.tracks[4][150] = 1;
    JacEditor editor(data, 100);  // needles above W stay editable in the strip
    editor.press(centre(overviewTrackBand(4)));
    // Puts needle index 150 under column 30, since 120 + 30 = 150.
    editor.scrollTo(120);
    const PixelPoint cell = centre(stripHitCell(30));
    EXPECT_EQ(editor.press(cell).column, 30);
    EXPECT_EQ(editor.cursorColumn(), 30);
    EXPECT_EQ(editor.data().tracks[4][150], 0);
    editor.press(cell);
    EXPECT_EQ(editor.data(), data);
    // Between cells and below them nothing is hit.
    EXPECT_FALSE(editor.press({50 + 8, 40}).hit());
    EXPECT_FALSE(editor.press({50, 52}).hit());
}

TEST(JacEditorPress, AnyNonZeroByteFlipsToZero) {
    NeedleSelection data;
    data.tracks[0][0] = 7;
    JacEditor editor(data, 256);
    editor.press(centre(stripHitCell(0)));
    // Flipping goes by zero or non-zero; toggling the lowest bit would turn the 7 into 6.
    EXPECT_EQ(editor.data().tracks[0][0], 0);
}

TEST(JacEditorCopy, ActsOnTheCurrentTrackOnly) {
    NeedleSelection data;
    data.tracks[0][0] = 1;
    data.tracks[1][0] = 1;
    JacEditor editor(data, 100);
    editor.press(centre(overviewTrackBand(1)));
    EXPECT_EQ(editor.repeatCopy(1, 4), EditRefusal::None);
    // The pattern repeats every 4 needles within the count of 100, giving 100 / 4 = 25; filling
    // all 256 would give 64.
    EXPECT_EQ(std::count(editor.data().tracks[1].begin(), editor.data().tracks[1].end(), 1), 25);
    EXPECT_EQ(editor.data().tracks[0], data.tracks[0]);
    EXPECT_EQ(editor.localCopy(4, 3, 1, 8), EditRefusal::NeedleRunRange);
}

TEST(JacEditor, NeedleCountIsKeptWithinATrack) {
    EXPECT_EQ(JacEditor({}, 300).needleCount(), 256);
    EXPECT_EQ(JacEditor({}, -1).needleCount(), 0);
}

TEST(NeedleFields, AcceptWholeNumbersFrom1To256) {
    EXPECT_EQ(parseNeedleNumber("1"), 1);
    EXPECT_EQ(parseNeedleNumber(" 256 "), 256);
    EXPECT_EQ(parseNeedleNumber("0"), std::nullopt);
    EXPECT_EQ(parseNeedleNumber("257"), std::nullopt);
    EXPECT_EQ(parseNeedleNumber("-1"), std::nullopt);
    EXPECT_EQ(parseNeedleNumber("3x"), std::nullopt);
    EXPECT_NE(needleNumberMessage("From").find("1到256"), std::string::npos);
}

}  // namespace
}  // namespace chain
