/*
 * Checks the dialog's panels without a window: a picture is a plain list of items, so the tests
 * filter it by kind or look a box up by its rectangle. Editor tests put a state into ChainEditor
 * or ChainProgram, turn it into usage arrays and pass those to the picture functions. Click tests
 * go the other way, from a point to the feeder, yarn, valve or action group under it. Pictures,
 * hit tests and bounds take the same origin, and the hit tests also take a step count, where 0
 * refuses the click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "chain/model/chain_editor.h"
#include "chain/model/panel_data.h"
#include "chain/model/panel_hits.h"
#include "chain/model/panel_picture.h"

namespace chain {
namespace {

// The copies keep the picture's order, so lines.back() is the last line drawn and pixels can be
// compared by index.
std::vector<PanelItem> itemsOf(const PanelPicture& picture, PanelItemKind kind) {
    std::vector<PanelItem> out;
    std::copy_if(picture.begin(), picture.end(), std::back_inserter(out),
                 [kind](const PanelItem& item) { return item.kind == kind; });
    return out;
}

// The fill of the box drawn exactly at `rect`.
Colour boxColour(const PanelPicture& picture, PanelRect rect) {
    // The first box with this exact rectangle wins. A box that is one pixel off counts as missing,
    // so a colour check also checks the position.
    for (const PanelItem& item : picture) {
        if (item.kind == PanelItemKind::Box && item.rect == rect) return item.colour;
    }
    // ASSERT_* cannot be used in a function that returns a value. The failure is recorded here and
    // the test goes on with black, a colour none of the callers expects.
    ADD_FAILURE() << "no box at " << rect.left << "," << rect.top;
    return kBlack;
}

// Uses the dialog's own origin, so box rectangles must be asked for with kSchematicOrigin too.
PanelPicture schematicOf(const ChainEditor& editor) {
    return schematicPicture(kSchematicOrigin, editor.feederIo(), editor.yarnIo());
}

// Halves round down for the coordinates used here: {20, 15, 31, 31} gives {25, 23}, which lies
// inside the box.
PanelPoint centre(PanelRect r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(Panels, BeforeAnyStepEveryBoxIsWhiteAndClicksDoNothing) {
    ChainEditor editor;
    const PanelPicture schematic = schematicOf(editor);
    const auto boxes = itemsOf(schematic, PanelItemKind::Box);
    // Without the count, the colour loop below would also pass on a picture with no boxes.
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(kFeederCount + kYarnCount));
    for (const PanelItem& box : boxes)
        EXPECT_EQ(box.colour, kWhite);

    // Scans each pixel of a 700 by 600 area with step count 0. ASSERT stops at the first hit, as a
    // broken check could otherwise report thousands of points.
    for (int x = 0; x < 700; ++x) {
        for (int y = 0; y < 600; ++y)
            ASSERT_FALSE(dialogPanelHit({x, y}, 0)) << x << "," << y;
    }
    // The same click with a step shown acts.
    EXPECT_EQ(dialogPanelHit(centre(valveCell(kValveGridOrigin, 1)), 1),
              (PanelHit{PanelHitKind::Valve, 1}));
}

TEST(Panels, SchematicBoxesTakeTheIoStateOfTheShownStep) {
    ChainEditor editor;
    // The I/O state belongs to a step, so one has to exist before feeders and yarns are set.
    editor.addStep(0, -1);
    editor.setFeeder(2, {0, 1, 0});    // MM-3 IN
    editor.setFeeder(kMd, {0, 2, 0});  // MD OUT
    editor.setYarn(4, {0, 1, 0});      // 5C IN
    const PanelPicture picture = schematicOf(editor);
    // All boxes are compared, not just the changed ones, so a setting that coloured a neighbour as
    // well would fail. I/O 1 gives green, 2 gives red and 0 leaves white.
    for (int f = 0; f < kFeederCount; ++f) {
        const Colour expected = f == 2 ? kGreen : f == kMd ? kRed : kWhite;
        EXPECT_EQ(boxColour(picture, schematicFeederBox(kSchematicOrigin, f)), expected) << f;
    }
    for (int y = 0; y < kYarnCount; ++y) {
        EXPECT_EQ(boxColour(picture, schematicYarnBox(kSchematicOrigin, y)),
                  y == 4 ? kGreen : kWhite)
            << y;
    }
    // Box "3" is drawn 11 by 16 pixels under its number.
    EXPECT_EQ(schematicFeederBox({0, 0}, 2), (PanelRect{20, 15, 31, 31}));
}

TEST(Panels, ValveUsageComesFromTheListedActions) {
    ChainEditor editor;
    // showActionGroup below takes the same index, counted from 0, whereas a step's actionGroup and
    // trackPreviewPicture count groups from 1.
    auto& group = editor.program().actionGroups[2];
    // An action holds valve number, I/O mode and angle. Valve 5 gets an IN here and an OUT in slot
    // 2, so both uses have to be combined across rows.
    group.actions[0] = {5, 1, 10};  // IN
    group.actions[1] = {6, 2, 20};  // OUT->
    group.actions[2] = {5, 6, 30};  // ->OUT
    group.actions[3] = {7, 4, 40};  // OUT<-
    group.actions[4] = {7, 4, 50};  // OUT<- again: still only OUT
    group.actions[6] = {8, 7, 0};   // ->IN after a gap
    group.actions[7] = {80, 1, 0};  // no such valve
    group.actions[8] = {9, 12, 0};  // no such mode
    editor.showActionGroup(2);

    const auto rows = editor.actionRows();
    const auto usage = listedValveUsage(rows);
    const PanelPicture picture = valveGridPicture(kValveGridOrigin, usage);
    // Blue means both IN and OUT, red OUT alone, green IN alone. Valve 7 has two OUT actions and
    // must stay red, so uses are merged and not added up. Valve 9 stays white because mode 12 is
    // unknown, and valve 80 has no cell to colour.
    for (int valve = 1; valve <= kValveCount; ++valve) {
        Colour expected = kWhite;
        if (valve == 5) expected = kBlue;
        if (valve == 6 || valve == 7) expected = kRed;
        if (valve == 8) expected = kGreen;
        EXPECT_EQ(boxColour(picture, valveCell(kValveGridOrigin, valve)), expected) << valve;
    }
}

TEST(Panels, ValveGridLabelsItsRowsAndLegend) {
    const PanelPicture picture = valveGridPicture({0, 0}, {});
    // A text is identified by its wording and top left corner together, so a right label in the
    // wrong place is not found.
    std::set<std::pair<std::string, std::pair<int, int>>> texts;
    for (const PanelItem& t : itemsOf(picture, PanelItemKind::Text))
        texts.insert({t.text, {t.rect.left, t.rect.top}});
    EXPECT_TRUE(texts.count({"71~72", {125, 120}}));
    EXPECT_TRUE(texts.count({"1~10", {125, 15}}));
    EXPECT_TRUE(texts.count({"10", {108, 2}}));
    EXPECT_TRUE(texts.count({"进", {17, 152}}));
    EXPECT_TRUE(texts.count({"出", {72, 152}}));
    EXPECT_TRUE(texts.count({"进-出", {115, 152}}));
    // Valve 72 is in row (72 - 1) / 10 = 7 and column (72 - 1) % 10 = 1. Rows are 15 pixels apart
    // from y = 15 and columns 12 apart, which gives top 15 + 7 * 15 = 120 and left 12.
    EXPECT_EQ(valveCell({0, 0}, 72), (PanelRect{12, 120, 22, 133}));
}

TEST(Panels, UsedActionGroupsAreGreen) {
    ChainEditor editor;
    editor.addStep(0, -1);
    editor.program().steps[0].actionGroup = 13;
    const PanelPicture picture = actionGroupGridPicture({0, 0}, usedActionGroups(editor.program()));
    const auto areas = itemsOf(picture, PanelItemKind::Area);
    // Unused step slots name group 1 by default, so a single area also shows that slots past the
    // step count are left out. Cells are 17 pixels apart and the area starts one pixel in: left 1
    // + 2 * 17 = 35, top 1 + 17 = 18.
    ASSERT_EQ(areas.size(), 1u);
    // Group 13: row 1, column 2.
    EXPECT_EQ(areas[0].rect, (PanelRect{35, 18, 49, 32}));
    EXPECT_EQ(areas[0].colour, kGreen);
    // The frames are drawn for all 40 groups, used or not.
    EXPECT_EQ(itemsOf(picture, PanelItemKind::Frame3d).size(), 40u);
}

// Pairs a machine type with the number of track rows it shows. The same number limits how many of
// a group's six track entries are read.
struct MachineCase {
    int machineType;
    int rows;
};

class TrackPanels : public ::testing::TestWithParam<MachineCase> {};

TEST_P(TrackPanels, MachineTypeDecidesRowsAndTrackNumbersConsidered) {
    ChainProgram program;
    program.machineType = GetParam().machineType;
    program.stepCount = 1;
    program.steps[0].actionGroup = 2;
    // Index 1 is group 2, the one the step names. Its six entries name six different tracks, so on
    // type 5 the unread sixth entry shows up as track 6 being unused.
    program.actionGroups[1].tracks = {1, 2, 3, 4, 5, 6};
    program.needleSelection.tracks[0][10] = 1;

    const auto used = usedTracks(program);
    for (int t = 0; t < kTrackCount; ++t)
        EXPECT_EQ(used[static_cast<std::size_t>(t)], t < GetParam().rows) << t;
    const PanelPicture usage = trackUsagePicture(trackUsageOrigin({0, 0}), used);
    EXPECT_EQ(itemsOf(usage, PanelItemKind::Area).size(),
              static_cast<std::size_t>(GetParam().rows));

    const PanelPicture preview = trackPreviewPicture({0, 0}, program, 2);
    const auto lines = itemsOf(preview, PanelItemKind::Line);
    // Two lines are drawn per row and rows are 26 pixels apart. The last line is the second one of
    // the last row: 26 * 4 + 1 = 105 for five rows, 131 for six.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * GetParam().rows));
    EXPECT_EQ(lines.back().rect.top, 26 * (GetParam().rows - 1) + 1);
    // Needle 10 of track 1 (feeder 1C): three pixels above the first row.
    const auto pixels = itemsOf(preview, PanelItemKind::Pixel);
    ASSERT_EQ(pixels.size(), 3u);
    // The pixels are stacked upwards from the row's first line at y = 0, with tops at -1, -2 and
    // -3.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i].rect,
                  (PanelRect{10, -1 - static_cast<int>(i), 11, -static_cast<int>(i)}));
}

INSTANTIATE_TEST_SUITE_P(Machines, TrackPanels,
                         ::testing::Values(MachineCase{5, 5}, MachineCase{6, 6}));

TEST(Panels, PreviewLinesAreAtMost256PixelsLong) {
    // One count above the limit, one exactly on it and one below.
    for (auto [needles, width] : {std::pair{300, 256}, std::pair{256, 256}, std::pair{132, 132}}) {
        ChainProgram program;
        program.totalNeedles = needles;
        program.needleSelection.tracks[19].fill(1);  // every group selects with track 20
        const PanelPicture preview = trackPreviewPicture({0, 0}, program, 1);
        for (const PanelItem& line : itemsOf(preview, PanelItemKind::Line))
            EXPECT_EQ(line.rect.width(), width) << needles;
        // Six rows, three pixels for a selecting needle: 6 * 3 * 256 = 4608 pixels for 300
        // needles, 2376 for 132.
        EXPECT_EQ(itemsOf(preview, PanelItemKind::Pixel).size(),
                  static_cast<std::size_t>(6 * 3 * width));
    }
}

TEST(Panels, PreviewOfAGroupNamingNoTrackDrawsOnlyTheLines) {
    ChainProgram program;
    // Track numbers run from 1 to 20, so 0 and 21 lie just outside. Track 1 is filled below, so a
    // 0 taken as the first track would draw pixels.
    program.actionGroups[0].tracks = {0, 21, 0, 0, 0, 0};
    program.needleSelection.tracks[0].fill(1);
    EXPECT_TRUE(itemsOf(trackPreviewPicture({0, 0}, program, 1), PanelItemKind::Pixel).empty());
    // Group 41 is one past the last group and has to be refused before it is used as an index.
    EXPECT_TRUE(itemsOf(trackPreviewPicture({0, 0}, program, 41), PanelItemKind::Pixel).empty());
}

// A widget sized to a panel's bounds cuts off nothing the panel draws.
TEST(Panels, EveryPanelDrawsInsideItsBounds) {
    ChainProgram program;
    program.totalNeedles = 300;
    program.needleSelection.tracks[19].fill(1);
    // The arrays are filled so that the optional parts are drawn too and the bounds are tried at
    // their fullest.
    std::array<std::uint8_t, kFeederCount> feeders{};
    feeders.fill(1);
    std::array<std::uint8_t, kValveCount> valves{};
    valves.fill(3);
    std::array<bool, kActionGroupCount> groups{};
    groups.fill(true);
    std::array<bool, kTrackCount> tracks{};
    tracks.fill(true);
    // An origin away from zero catches a picture or a bounds function that ignores it.
    const PanelPoint o{500, 400};
    const std::pair<PanelPicture, PanelRect> panels[] = {
        {schematicPicture(o, feeders, {}), schematicBounds(o)},
        {valveGridPicture(o, valves), valveGridBounds(o)},
        {actionGroupGridPicture(o, groups), actionGroupGridBounds(o)},
        {trackUsagePicture(o, tracks), trackUsageBounds(o)},
        {trackPreviewPicture(o, program, 1), trackPreviewBounds(o)},
    };
    for (const auto& [picture, bounds] : panels) {
        ASSERT_FALSE(picture.empty());
        for (const PanelItem& item : picture) {
            EXPECT_TRUE(bounds.contains({item.rect.left, item.rect.top})) << item.text;
            // Right and bottom are exclusive, so the last pixel drawn is at right - 1 and bottom -
            // 1. For a text just the top left corner is checked.
            if (item.kind != PanelItemKind::Text) {
                EXPECT_TRUE(bounds.contains({item.rect.right - 1, item.rect.bottom - 1}));
            }
        }
    }
}

// An empty hit means that the point must not act.
struct ClickCase {
    PanelPoint point;  // from the schematic's origin or the valve grid's
    bool onValveGrid;
    PanelHit hit;
};

TEST(Panels, ClickAreasNameTheirFeederYarnValveOrGroup) {
    using K = PanelHitKind;
    // Valve cells are 10 by 13 pixels, so {117, 117} is the last pixel of valve 70, whose cell
    // starts at {108, 105}. Feeder boxes are drawn 11 wide but 10 apart, hence the shared edge at
    // x = 10.
    const ClickCase cases[] = {
        {{17, 125}, true, {K::Valve, 72}},  // second box of row "71~72"
        {{5, 125}, true, {K::Valve, 71}},
        {{11, 125}, true, {}},  // between the two boxes
        {{0, 15}, true, {K::Valve, 1}},
        {{117, 117}, true, {K::Valve, 70}},
        {{0, 15}, false, {K::MainFeeder, 0}},
        {{10, 15}, false, {K::MainFeeder, 1}},  // edge shared by boxes 1 and 2: the second
        {{75, 29}, false, {K::MainFeeder, 7}},
        {{75, 30}, false, {}},  // drawn, but below the click area
        {{80, 20}, false, {}},  // right edge of box 8
        {{25, 105}, false, {K::MainFeeder, kMd}},
        {{105, 20}, false, {K::MainFeeder, kRub}},
        {{25, 65}, false, {K::YarnFinger, kPh1}},
        {{20, 78}, false, {}},  // PH2
        {{20, 90}, false, {}},  // PH3
        {{35, 125}, false, {K::YarnFinger, 0}},
        {{80, 125}, false, {K::YarnFinger, 1}},
        {{90, 110}, false, {K::YarnFinger, 2}},
        {{95, 100}, false, {K::YarnFinger, 3}},
        {{100, 88}, false, {K::YarnFinger, 4}},
    };
    // Each point is tried twice: through the dialog, which must pick the right panel first, and
    // through the panel's own function. Both must agree.
    for (const ClickCase& c : cases) {
        const PanelPoint origin = c.onValveGrid ? kValveGridOrigin : kSchematicOrigin;
        const PanelPoint p{origin.x + c.point.x, origin.y + c.point.y};
        EXPECT_EQ(dialogPanelHit(p, 1), c.hit) << c.point.x << "," << c.point.y;
        const PanelHit own =
            c.onValveGrid ? valveGridHit(origin, p, 1) : schematicHit(origin, p, 1);
        EXPECT_EQ(own, c.hit);
    }
}

TEST(Panels, ActionGroupCellsAndTheGapsBetweenThem) {
    const PanelPoint o = kActionGroupGridOrigin;
    // Offset {1, 14} in row 1, column 2 gives group 10 + 2 + 1 = 13. Horizontally a cell still
    // answers at offset 14, while offset 15, tried below, is the gap.
    EXPECT_EQ(dialogPanelHit({o.x + 17 * 2 + 1, o.y + 17 + 14}, 1),
              (PanelHit{PanelHitKind::ActionGroup, 13}));
    EXPECT_EQ(dialogPanelHit({o.x + 17 * 9 + 14, o.y + 17 * 3}, 1),
              (PanelHit{PanelHitKind::ActionGroup, 40}));
    EXPECT_FALSE(dialogPanelHit({o.x + 15, o.y}, 1));
    // The point lies inside group 1's cell, so the step count of 0 is what refuses it.
    EXPECT_FALSE(actionGroupGridHit(o, {o.x + 1, o.y + 1}, 0));
}

}  // namespace
}  // namespace chain
