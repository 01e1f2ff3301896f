/*
 * Checks the program model: its defaults, name tables, the machine type read from a configuration
 * file, timing warnings and rescaling to a new needle count. A timing check turns an angle into
 * needles with the total needle count, adds the valve's own angle and compares the result with
 * limits set by neighbouring picker steps. Rescaling changes the needle selection tracks and, on
 * request, the needles of the steps, and returns the steps where a needle had to be held at 998.
 * Integer division rounds throughout, so many expected values sit exactly on a limit or right
 * beside it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "chain/model/chain_files.h"
#include "chain/model/chain_program.h"
#include "chain/model/editor_messages.h"
#include "chain/model/machine_type.h"
#include "chain/model/name_tables.h"
#include "chain/model/timing.h"
#include "common/text_codec.h"
#include "test_support.h"

namespace chain {
namespace {

TEST(ChainProgram, FreshProgramHoldsTheDefaults) {
    const ChainProgram p;
    EXPECT_EQ(p.stepCount, 0);
    EXPECT_EQ(p.totalNeedles, 132);
    ChainStep expectedStep;
    // Group numbers count from 1, so a fresh step names the first action group.
    expectedStep.actionGroup = 1;
    // Checks all step slots, although the step count is 0, since a later step may take over any of
    // them as it stands.
    for (const ChainStep& s : p.steps)
        EXPECT_EQ(s, expectedStep);
    EXPECT_EQ(p.stepTemplate, expectedStep);
    for (const ActionGroup& g : p.actionGroups) {
        EXPECT_EQ(g.usedCount(), 0);
        EXPECT_EQ(g.tracks, (std::array<std::uint16_t, 6>{20, 20, 20, 20, 20, 20}));
        EXPECT_EQ(g.reserved, (std::array<std::uint8_t, 2>{0, 0}));
    }
    for (const ValveEntry& e : p.valveEntries)
        EXPECT_EQ(e, ValveEntry{});
    EXPECT_EQ(p.params, MachineParams{});
    EXPECT_EQ(p.needleSelection, NeedleSelection{});
    EXPECT_EQ(p.valveName(1), "Left Stitch Cam Up-Down");
    // The blank at the end belongs to the stored name and is compared too.
    EXPECT_EQ(p.valveName(16), "Needle Breakage Detector ");
    EXPECT_EQ(p.valveName(36), "Empty");
    EXPECT_EQ(p.valveName(41), "Yarn Finger 1");
    EXPECT_EQ(p.valveName(49), "DP");
    EXPECT_EQ(p.valveName(63), "5C-3");
    EXPECT_EQ(p.valveName(72), "Empty");
    // Valve numbers run from 1 to 72. The numbers just outside give an empty text.
    EXPECT_EQ(p.valveName(0), "");
    EXPECT_EQ(p.valveName(73), "");
}

TEST(NameTables, TextsAndOutOfRangeValues) {
    EXPECT_EQ(positionName(0), "Reset");
    EXPECT_EQ(positionName(19), "Immediately Reset");
    // Codes run from 0 to 19, so 20 is the first without a name.
    EXPECT_EQ(positionName(20), "?");
    EXPECT_EQ(ioModeName(3), "IN->");
    EXPECT_EQ(ioModeName(6), "->OUT");
    EXPECT_EQ(ioModeName(8), "?");
    EXPECT_EQ(directionText(1), "Upper Picker");
    EXPECT_EQ(directionChoiceLabel(2), "Pick Down");
    EXPECT_EQ(jacSourceText(0), "Jacruard data");
    EXPECT_EQ(jacSourceText(3), "?");
    EXPECT_EQ(feederRowName(8), "MD");
    EXPECT_EQ(yarnRowName(7), "PH3");
    for (int code = 0; code < 20; ++code) {
        const bool pattern = code == 7 || code == 11 || code == 12 || code == 16 || code == 17;
        EXPECT_EQ(isPatternPosition(code), pattern) << code;
    }
    // The results are indexes into valveEntries, one less than the valve number: 40 is valve 41.
    // Rows without a valve of their own give std::nullopt, and the timing checks then flag
    // nothing.
    EXPECT_EQ(feederValveEntry(0), 40);
    EXPECT_EQ(feederValveEntry(8), 38);
    EXPECT_EQ(feederValveEntry(9), std::nullopt);
    EXPECT_EQ(yarnValveEntry(4), 61);
    EXPECT_EQ(yarnValveEntry(5), std::nullopt);
}

TEST(ChainProgram, ValveAngleIsSignedAndBounded) {
    ChainProgram p;
    p.valveEntries[71].angle = -40;
    // valveAngle takes an index from 0 to 71, whereas valveName takes a number from 1 to 72. An
    // index outside the range gives 0.
    EXPECT_EQ(p.valveAngle(71), -40);
    EXPECT_EQ(p.valveAngle(72), 0);
    EXPECT_EQ(p.valveAngle(-1), 0);
}

struct MachineTypeCase {
    const char* fileText;  // nullptr: no file
    int expected;
};

class MachineTypeTest : public ::testing::TestWithParam<MachineTypeCase> {};

TEST_P(MachineTypeTest, ReadsTheConfigurationFile) {
    test::TempDir dir;
    if (GetParam().fileText != nullptr) {
        // Binary mode keeps the line ends as written. The stream closes at the end of this block,
        // so the text is on disk before readMachineType opens the file.
        std::ofstream out(dir.path() / std::filesystem::u8path("配置.ini"), std::ios::binary);
        out << common::utf8ToGbk(GetParam().fileText);
    }
    EXPECT_EQ(readMachineType(dir.path()), GetParam().expected);
}

// A missing file and an unsupported type both give 6, and "6F" is read up to its letter. A file
// that has the key under another section gives 0 and not 6.
INSTANTIATE_TEST_SUITE_P(Cases, MachineTypeTest,
                         ::testing::Values(MachineTypeCase{nullptr, 6},
                                           MachineTypeCase{"[配置]\r\n机型=7\r\n", 6},
                                           MachineTypeCase{"[配置]\r\n机型=5\r\n", 5},
                                           MachineTypeCase{"[配置]\r\n机型=6F\r\n", 6},
                                           MachineTypeCase{"[其他]\r\n机型=5\r\n", 0}));

// Steps 0..3 with directions plain, picker, plain, plain; 144 needles.
ChainProgram pickerProgram() {
    ChainProgram p;
    p.totalNeedles = 144;
    p.stepCount = 4;
    p.steps[1].direction = 1;
    // Moves the limit before the picker step by 90 degrees, a quarter of 144 needles.
    p.steps[0].posPos = 90;
    return p;
}

TEST(TimingWarning, WindowsNextToPickerSteps) {
    const ChainProgram p = pickerProgram();
    // After the picker: flagged below 4 * 144 / 9 = 64.
    EXPECT_TRUE(p.timingWarning(2, 63));
    EXPECT_FALSE(p.timingWarning(2, 64));
    // Before the picker: flagged above 144 + 90 * 144 / 360 = 180.
    EXPECT_FALSE(p.timingWarning(0, 180));
    EXPECT_TRUE(p.timingWarning(0, 181));
    // Nothing in the picker step itself, nor in a step with plain neighbours.
    EXPECT_FALSE(p.timingWarning(1, 0));
    EXPECT_FALSE(p.timingWarning(1, 1000));
    // Step 3 is the last one: the step before it is plain and none follows, so neither limit
    // applies.
    EXPECT_FALSE(p.timingWarning(3, 0));
    EXPECT_FALSE(p.timingWarning(3, 1000));
}

// A plain step between two picker steps is judged only by the picker before
// it: its own POSPOS, which would flag everything above needle 0, plays no part.
TEST(TimingWarning, PlainStepBetweenPickersUsesOnlyTheWindowAfterThePicker) {
    ChainProgram p;
    p.totalNeedles = 144;
    p.stepCount = 4;
    p.steps[1].direction = 1;
    p.steps[3].direction = 1;
    p.steps[2].posPos = -360;  // 144 + (-360 * 144) / 360 = 0
    // 65 is above the limit of 0 that POSPOS would set, but not below the 64 set by the picker
    // before it.
    EXPECT_FALSE(p.timingWarning(2, 65));
    EXPECT_TRUE(p.timingWarning(2, 63));
    // Actions of that step's group: (163 * 144) / 360 = 65, (157 * 144) / 360 = 62.
    EXPECT_FALSE(actionTimingWarning(p, 2, ValveAction{1, 1, 163}));
    // Both divisions drop a remainder, 65.2 to 65 and 62.8 to 62, so the two angles land on either
    // side of the limit.
    EXPECT_TRUE(actionTimingWarning(p, 2, ValveAction{1, 1, 157}));
}

TEST(TimingWarning, FirstStepWithoutPickerAfterItIsNeverFlagged) {
    ChainProgram p;
    p.stepCount = 2;
    // No step comes before step 0 and step 1 is plain, so even extreme needles have no limit to
    // break.
    EXPECT_FALSE(p.timingWarning(0, -1000));
    EXPECT_FALSE(p.timingWarning(0, 1000));
}

TEST(TimingWarning, SettingsUseTheirValveAngle) {
    ChainProgram p = pickerProgram();
    // 90 * 144 / 360 = 36 needles, which makes needle 27 land on 63 and needle 28 on 64.
    p.valveEntries[40].angle = 90;  // MM-1: position = needle + 36
    p.steps[2].feeders[0].needle = 27;
    EXPECT_TRUE(feederTimingWarning(p, 2, 0));  // 63 < 64
    p.steps[2].feeders[0].needle = 28;
    EXPECT_FALSE(feederTimingWarning(p, 2, 0));
    // RUB has no valve entry, so even needle 0, far below the limit, is not flagged. The same
    // holds for PH1 below.
    p.steps[2].feeders[kRub].needle = 0;
    EXPECT_FALSE(feederTimingWarning(p, 2, kRub));
    p.steps[2].yarns[kPh1].needle = 0;
    EXPECT_FALSE(yarnTimingWarning(p, 2, kPh1));
    p.steps[2].yarns[0].needle = 0;
    EXPECT_TRUE(yarnTimingWarning(p, 2, 0));
    p.steps[2].yarns[0].needle = 999;
    EXPECT_FALSE(yarnTimingWarning(p, 2, 0));

    p.valveEntries[4].angle = 20;                                   // valve 5
    // The action's angle and the valve's are added before the division: (20 + 20) * 144 / 360 =
    // 16, which is below 64.
    EXPECT_TRUE(actionTimingWarning(p, 2, ValveAction{5, 1, 20}));  // (40*144)/360 = 16
    EXPECT_FALSE(actionTimingWarning(p, 2, ValveAction{5, 1, 999}));
    // Valve 73 does not exist. Its angle of 0 would be flagged for a real valve here.
    EXPECT_FALSE(actionTimingWarning(p, 2, ValveAction{73, 1, 0}));
    EXPECT_FALSE(actionTimingWarning(p, 2, ValveAction{5, 1, 140}));  // 64
}

TEST(TimingWarning, LargeAnglesAndCountsFromFilesDoNotWrap) {
    ChainProgram p;
    p.stepCount = 2;
    p.steps[1].direction = 1;
    p.totalNeedles = 60000;  // a chain file's count field holds up to 65535
    p.valveEntries[0].angle = 30000;
    // The angles add up to 60000, and 60000 * 60000 = 3,600,000,000 does not fit a signed 32-bit
    // integer; wrapped, it would turn negative and miss the limit. The true position is
    // 10,000,000, far above the limit of 60000.
    EXPECT_TRUE(actionTimingWarning(p, 0, ValveAction{1, 1, 30000}));
}

using Track = NeedleSelection::Track;

// Builds a track from `head` once, then `cycle` over and over up to `count`; the needles after
// that stay 0. With head {1, 1} and cycle {0, 1}, needle 2 takes cycle[0] = 0. The cycle must not
// be empty if count goes past the head, as its size is the divisor.
Track patternTrack(std::initializer_list<std::uint8_t> head,
                   std::initializer_list<std::uint8_t> cycle, int count) {
    Track t{};
    std::vector<std::uint8_t> h(head);
    std::vector<std::uint8_t> c(cycle);
    for (int i = 0; i < count; ++i) {
        const auto u = static_cast<std::size_t>(i);
        t[u] = u < h.size() ? h[u] : c[(u - h.size()) % c.size()];
    }
    return t;
}

// `before` is laid out for oldCount needles and `expected` for newCount.
struct RescaleCase {
    const char* name;
    Track before;
    int oldCount;
    int newCount;
    Track expected;
};

class RescaleTest : public ::testing::TestWithParam<RescaleCase> {};

TEST_P(RescaleTest, SpreadsTheTrack) {
    ChainProgram p;
    p.needleSelection.tracks[7] = GetParam().before;
    // The final false leaves step needles alone, so just the tracks are rescaled.
    p.rescaleNeedles(GetParam().oldCount, GetParam().newCount, false);
    EXPECT_EQ(p.needleSelection.tracks[7], GetParam().expected);
    // A track without any needle set must stay empty.
    EXPECT_EQ(p.needleSelection.tracks[0], Track{});
}

// Rescaling keeps the rhythm of a pattern and does not simply stretch it. Going from 144 to 168
// needles, a plain stretch would double some needles of an alternation, while the expected track
// still alternates from end to end.
INSTANTIATE_TEST_SUITE_P(
    Examples, RescaleTest,
    ::testing::Values(
        RescaleCase{"Alternation", patternTrack({}, {0, 1}, 144), 144, 168,
                    patternTrack({}, {0, 1}, 168)},
        RescaleCase{"AllOnes", patternTrack({}, {1}, 144), 144, 200, patternTrack({}, {1}, 200)},
        RescaleCase{"Triples", patternTrack({}, {1, 0, 0}, 144), 144, 200,
                    patternTrack({}, {1, 0, 0}, 200)},
        RescaleCase{"PairThenAlternation", patternTrack({1, 1}, {0, 1}, 144), 144, 168,
                    patternTrack({1, 1}, {0, 1}, 168)},
        // The alternation's pairs start on needle 10, which
        // lands on needle 11: the odd-start branch keeps the
        // ones on odd needles. Its last pair would reach
        // needle 169, past the cylinder, and is cut at 168.
        // Needles 0..10 are what the single, pair, triple and
        // quadruple runs found at needle 0 lay down in turn.
        RescaleCase{"PairOnTheOtherParity", patternTrack({1, 0}, {0, 1}, 144), 144, 168,
                    patternTrack({1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1}, {1, 0}, 168)},
        // Positions from 256 on read as 0: the 256 ones of a
        // 300-needle track end at 256 * 280 / 300 = 238.
        RescaleCase{"PastTheTrack", patternTrack({}, {1}, 256), 300, 280,
                    patternTrack({}, {1}, 238)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Rescale, StepNeedlesFollowOnlyWhenAsked) {
    ChainProgram p;
    p.stepCount = 1;
    p.steps[0].feeders[0].needle = 66;
    // 999 is a marker and no needle number, so it must come through unscaled; as a needle it would
    // become 999 * 144 / 132 = 1089.
    p.steps[0].yarns[2].needle = 999;
    p.steps[1].feeders[0].needle = 66;  // beyond the step count
    p.rescaleNeedles(132, 144, false);
    EXPECT_EQ(p.steps[0].feeders[0].needle, 66);
    p.rescaleNeedles(132, 144, true);
    // 66 * 144 / 132 = 72.
    EXPECT_EQ(p.steps[0].feeders[0].needle, 72);
    EXPECT_EQ(p.steps[0].yarns[2].needle, 999);
    EXPECT_EQ(p.steps[1].feeders[0].needle, 66);
}

// `held` says whether the step must be reported as having a needle set back to 998.
struct HeldNeedleCase {
    int needle, oldCount, newCount, expected;
    bool held;
};

class HeldNeedleTest : public ::testing::TestWithParam<HeldNeedleCase> {};

// A scaled needle stays a needle number: never past 998, never the marker 999.
TEST_P(HeldNeedleTest, StaysANeedleNumber) {
    const HeldNeedleCase& c = GetParam();
    ChainProgram p;
    // Just step 1 gets a needle to scale, so a reported step must be index 1, counted from 0.
    p.stepCount = 3;
    p.steps[1].yarns[2].needle = static_cast<std::uint16_t>(c.needle);
    p.totalNeedles = c.newCount;
    const std::vector<int> held = p.rescaleNeedles(c.oldCount, c.newCount, true);
    EXPECT_EQ(p.steps[1].yarns[2].needle, c.expected);
    EXPECT_EQ(held, c.held ? std::vector<int>{1} : std::vector<int>{});
    // The file keeps what memory holds.
    ChainProgram back;
    // Writing and reading back shows that the held value fits the needle field of the step record,
    // which has 11 bits.
    readCatalogueFile(buildCatalogue(p), back);
    EXPECT_EQ(back.steps[1].yarns[2].needle, c.expected);
}

// 714 * 168 / 120 drops to exactly 999 and would turn a needle into the marker, so it is held. 713
// drops to 998 by itself and is not reported. 1500 becomes 1375 and is held even though the count
// shrinks.
INSTANTIATE_TEST_SUITE_P(Cases, HeldNeedleTest,
                         ::testing::Values(HeldNeedleCase{600, 78, 300, 998, true},    // 2307
                                           HeldNeedleCase{714, 120, 168, 998, true},   // 999
                                           HeldNeedleCase{713, 120, 168, 998, false},  // 998.2
                                           HeldNeedleCase{999, 78, 300, 999, false},
                                           HeldNeedleCase{1500, 144, 132, 998, true}));

TEST(Rescale, EveryStepWithAHeldNeedleIsNamed) {
    ChainProgram p;
    p.stepCount = 4;
    p.steps[0].feeders[kMd].needle = 100;
    p.steps[2].feeders[0].needle = 600;
    p.steps[3].yarns[0].needle = 700;
    // Step 3 now has two needles that are held, yet it must be listed once.
    p.steps[3].feeders[3].needle = 800;
    EXPECT_EQ(p.rescaleNeedles(78, 300, true), (std::vector<int>{2, 3}));
    EXPECT_EQ(p.steps[0].feeders[kMd].needle, 384);
    // The list holds indexes from 0 while the message counts steps from 1, so {2, 3} reads as
    // steps 3 and 4. An empty list gives no message.
    EXPECT_EQ(heldNeedlesMessage(std::vector<int>{2, 3}),
              "第3、4步的针号按新针数将超过998，已设为998");
    EXPECT_EQ(heldNeedlesMessage({}), "");
    // Without step needles in the request nothing can be held, so the list is empty.
    EXPECT_TRUE(p.rescaleNeedles(300, 78, false).empty());
}

TEST(Rescale, ANonPositiveOldCountChangesNothing) {
    ChainProgram p;
    p.stepCount = 1;
    p.steps[0].feeders[0].needle = 66;
    p.needleSelection.tracks[0][3] = 1;
    const ChainProgram before = p;
    // The old count is the divisor of the scaling, so 0 must be turned away before tracks or steps
    // are touched, even though step needles are asked for.
    p.rescaleNeedles(0, 144, true);
    EXPECT_EQ(p.steps[0], before.steps[0]);
    EXPECT_EQ(p.needleSelection, before.needleSelection);
}

}  // namespace
}  // namespace chain
