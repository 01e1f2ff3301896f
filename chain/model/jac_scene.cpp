/*
 * Turns the state of a JacEditor into lists of rectangles, lines, pixels, outlines and texts,
 * without drawing anything itself. jacScene starts from an empty scene and passes it to the add
 * functions, which append to it, so the order of the calls sets the painting order within each
 * kind. Positions come from the shared geometry constants and functions, which keeps the picture
 * in step with the hit tests.
 */
#include "chain/model/jac_scene.h"

namespace chain {
namespace {

constexpr PixelPoint kOrigin = kOverviewOrigin;

// Overview ruler: ticks 20..10 pixels above the first row, numbers above them.
constexpr int kRulerTickTop = 20;
constexpr int kRulerTickBottom = 10;
constexpr int kRulerTextUp = 35;
constexpr int kRulerTextLeft = 3;
// Track numbers stand left of their row.
constexpr int kTrackNumberLeft = 20;
constexpr int kTrackNumberUp = 10;

// Strip ruler: a tick with a small arrowhead over every tenth column and the
// needle number to its right.
constexpr int kStripTickOffset = 3;
constexpr int kStripTickTop = 25;
constexpr int kStripTickBottom = 10;
constexpr int kStripTextUp = 27;
constexpr int kStripTextRight = 9;
// The tick's end point is not drawn, so its last pixel lies 11 above the strip. These rows at 12
// and 13 widen upwards from there, which makes the arrow point down at the cell.
constexpr int kArrowInnerUp = 12;  // the arrowhead's two pixel rows under the tick's end
constexpr int kArrowOuterUp = 13;

void addOverviewRow(JacScene& scene, const NeedleSelection::Track& track, int row,
                    int needleCount) {
    // The track is indexed without a check, so needleCount must not exceed kTrackLength;
    // JacEditor's constructor clamps it for scenes built from an editor.
    for (int needle = 0; needle < needleCount; ++needle)
        if (track[static_cast<std::size_t>(needle)] == 1)
            scene.rects.push_back({overviewMark(row, needle), kBlue, kBlue});
    const int base = kOrigin.y + kTrackPitch * row;
    // Two one-pixel lines make a baseline two pixels thick. The marks end just above it, and it
    // spans all 256 needles even when fewer are shown.
    for (int y : {base, base + 1})
        scene.lines.push_back({{kOrigin.x, y}, {kOrigin.x + kOverviewBaseline, y}, kBlue});
    scene.texts.push_back(
        {{kOrigin.x - kTrackNumberLeft, base - kTrackNumberUp}, std::to_string(row + 1), kBlack});
}

}  // namespace

void addOverviewRuler(JacScene& scene, int needleCount) {
    for (int k = 0; k < kOverviewRulerMarks; ++k) {
        // Mark k stands at needle k * W / 4, and two pixels per needle turn that into k * W / 2.
        // With W = 200, mark 1 is at x 160 + 100 = 260 and reads 50. Both divisions drop the
        // remainder, so W = 50 puts mark 1 at 25 pixels with the number 12.
        const int x = kOrigin.x + (k * needleCount) / 2;
        scene.lines.push_back(
            {{x, kOrigin.y - kRulerTickTop}, {x, kOrigin.y - kRulerTickBottom}, kRed});
        scene.texts.push_back({{x - kRulerTextLeft, kOrigin.y - kRulerTextUp},
                               std::to_string((k * needleCount) / 4),
                               kRed});
    }
}

void addOverviewTracks(JacScene& scene, const NeedleSelection& data, int needleCount) {
    for (int row = 0; row < kTrackCount; ++row)
        addOverviewRow(scene, data.tracks[static_cast<std::size_t>(row)], row, needleCount);
}

void addStrip(JacScene& scene, const JacEditor& editor) {
    const auto& track = editor.currentTrackData();
    for (int column = 0; column < kStripColumns; ++column) {
        // At most 186 + 69 = 255, the last index of a track, so no bounds check is needed.
        const int needle = editor.scrollOffset() + column;
        const bool selected = track[static_cast<std::size_t>(needle)] == 1;
        // Only the fill shows the cursor; whether the needle is selected is still visible from the
        // cell's height.
        const Colour fill = column == editor.cursorColumn() ? kRed : kBlue;
        scene.rects.push_back({stripCell(column, selected), kBlue, fill});
    }
}

void addStripRuler(JacScene& scene, int scrollOffset) {
    const PixelPoint s = kStripOrigin;
    for (int column = 0; column < kStripColumns; column += kStripRulerEvery) {
        const int left = s.x + kStripCellPitch * column;
        const int x = left + kStripTickOffset;
        scene.lines.push_back({{x, s.y - kStripTickTop}, {x, s.y - kStripTickBottom}, kRed});
        for (PixelPoint p :
             {PixelPoint{x - 1, s.y - kArrowInnerUp}, PixelPoint{x + 1, s.y - kArrowInnerUp},
              PixelPoint{x - 2, s.y - kArrowOuterUp}, PixelPoint{x + 2, s.y - kArrowOuterUp}})
            scene.pixels.push_back({p, kRed});
        scene.texts.push_back({{left + kStripTextRight, s.y - kStripTextUp},
                               std::to_string(scrollOffset + column + 1),
                               kRed});
    }
}

JacScene jacScene(const JacEditor& editor) {
    JacScene scene;
    addOverviewRuler(scene, editor.needleCount());
    addOverviewTracks(scene, editor.data(), editor.needleCount());
    addStrip(scene, editor);
    addStripRuler(scene, editor.scrollOffset());
    const auto frame = currentTrackFrame(editor.currentTrack());
    scene.outlines.push_back({{frame.begin(), frame.end()}, kYellow});
    return scene;
}

}  // namespace chain
