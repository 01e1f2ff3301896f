/*
 * Checks how machine parameters and valve entries become editable texts and are read back.
 * Parameters go from slots to one text per table row; on the way back the machine type decides
 * which texts are read, and one bad number refuses the whole set. Valve rows are more lenient:
 * their angle is read from the leading digits and their state from a single letter. ParamSettings
 * gathers both with the valve names as a copy, which reaches the program through
 * applyParamSettings.
 */
#include "chain/model/param_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "chain/model/program_blocks.h"

namespace chain {
namespace {

// Every slot of the block told apart by its value.
MachineParams numberedParams() {
    // Slot i holds 100 + i, so slot 18 must still read 118 after a take-back that leaves it alone.
    std::array<std::int16_t, kParamCount> slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = static_cast<std::int16_t>(100 + i);
    return paramsFromSlots(slots);
}

// Labels come out in table order, and the tests compare that order as well as the wording.
std::vector<std::string> shownLabels(ParamGroup group, int machineType) {
    std::vector<std::string> labels;
    for (const ParamSlotRule& rule : paramSlotTable())
        if (rule.group == group && isParamShown(rule, machineType))
            labels.emplace_back(paramLabel(rule, machineType));
    return labels;
}

// The set drops duplicates, so two edits bound to the same slot would make its size fall below 23.
TEST(ParamSlots, TwentyThreeEditsOverDistinctSlotsSkippingTheReservedOnes) {
    std::set<int> slots;
    for (const ParamSlotRule& rule : paramSlotTable())
        slots.insert(rule.slot);
    EXPECT_EQ(slots.size(), 23u);
    for (int reserved : {7, 8, 9, 18, 19})
        EXPECT_EQ(slots.count(reserved), 0u) << reserved;
}

TEST(ParamSlots, FiveFeederMachineRelabelsTheSelectorsAndHidesTheMainRingle) {
    using Labels = std::vector<std::string>;
    EXPECT_EQ(shownLabels(ParamGroup::JacBaseAngle, 6),
              (Labels{"1C", "2C", "3C", "4C", "5C", "1F"}));
    EXPECT_EQ(shownLabels(ParamGroup::MainRingleAngle, 6), Labels{"MAIN"});
    // Without 5C, the labels 1F and MAIN each move up one edit. The sixth selector edit then
    // serves as MAIN, which is why the separate MAIN group must be empty.
    EXPECT_EQ(shownLabels(ParamGroup::JacBaseAngle, 5),
              (Labels{"1C", "2C", "3C", "4C", "1F", "MAIN"}));
    EXPECT_TRUE(shownLabels(ParamGroup::MainRingleAngle, 5).empty());
    // Any other type keeps the 6-feeder layout.
    EXPECT_EQ(shownLabels(ParamGroup::JacBaseAngle, 7), shownLabels(ParamGroup::JacBaseAngle, 6));
}

TEST(ParamTakeBack, StoresTheShownSlotsAndKeepsTheRest) {
    const MachineParams before = numberedParams();
    ParamTexts texts = paramTextsOf(before);
    EXPECT_EQ(texts[0], "100");
    // Edit i gets -(i + 1). Negative values cannot be confused with the original 100 and up, so a
    // slot that was not written stands out.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = std::to_string(-static_cast<int>(i) - 1);
    MachineParams params = before;
    // std::nullopt means that no edit was refused. Type 6 shows all edits, so all of them are
    // stored.
    ASSERT_EQ(takeBackParamTexts(texts, 6, params), std::nullopt);
    const auto slots = paramSlots(params);
    // Texts are indexed by table row, not by slot. The rule's slot number says where the value
    // must land.
    for (std::size_t i = 0; i < paramSlotTable().size(); ++i)
        EXPECT_EQ(slots[static_cast<std::size_t>(paramSlotTable()[i].slot)],
                  -1 - static_cast<int>(i));
    for (int reserved : {7, 8, 9, 18, 19})
        EXPECT_EQ(slots[static_cast<std::size_t>(reserved)], 100 + reserved);
}

TEST(ParamTakeBack, FiveFeederMachineKeepsTheMainRingleSlot) {
    MachineParams params = numberedParams();
    ParamTexts texts = paramTextsOf(params);
    // This text is no number and would be refused if it were read, so the success below shows that
    // a hidden edit is skipped.
    texts[kMainRingleSlot] = "not read";  // the hidden edit
    texts[4] = "44";
    ASSERT_EQ(takeBackParamTexts(texts, 5, params), std::nullopt);
    EXPECT_EQ(params.jacBaseAngles[4], 44);
    // Still 100 + 6, the value numberedParams gave that slot.
    EXPECT_EQ(params.jacBaseAngles[kMainRingleSlot], 106);
}

TEST(ParamTakeBack, EachEditMustHoldASigned16BitNumber) {
    // An empty `stored` means that the text must be refused.
    struct Case {
        const char* text;
        std::optional<int> stored;
    };
    // Both ends of the 16-bit range and the first value beyond each. Blanks around the number and
    // a plus sign are accepted, but trailing letters are not, unlike in a valve's angle.
    const Case cases[] = {{"32767", 32767}, {"-32768", -32768}, {" 12 ", 12}, {"+5", 5},
                          {"32768", {}},    {"-32769", {}},     {"", {}},     {"12ab", {}}};
    for (const Case& c : cases) {
        const MachineParams before = numberedParams();
        MachineParams params = before;
        ParamTexts texts = paramTextsOf(params);
        texts[20] = c.text;  // "Jac SegNum:"
        const auto refused = takeBackParamTexts(texts, 6, params);
        if (c.stored) {
            EXPECT_EQ(refused, std::nullopt) << c.text;
            EXPECT_EQ(params.jacSegNum, *c.stored) << c.text;
        } else {
            // The result is the index of the refused edit, so the caller can tell which one was
            // wrong.
            EXPECT_EQ(refused, 20) << c.text;
            EXPECT_EQ(params, before) << c.text;  // nothing stored at all
        }
    }
}

TEST(ValveRows, ShowNumberNameStateAndAngle) {
    // The row shows index + 1 as its number. The entry's first byte, 7 here, appears in none of
    // the four texts.
    EXPECT_EQ(valveRowOf(0, {7, 'I', -30}, "Opener"), (ValveRow{"1", "Opener", "I", "-30"}));
    EXPECT_EQ(valveRowOf(71, {0, 0, 5}, "Empty"), (ValveRow{"72", "Empty", "", "5"}));
}

TEST(ValveRows, TakeBackReadsLeadingDigitsAndKeepsTheHiddenByte) {
    // 0xA5 is not part of the row, so it can survive only if the entry is updated in place and not
    // built anew.
    ValveEntry entry{0xA5, 0, 90};
    std::string name;
    const std::string longName = "Right Terry Sinker Cam 2Step";
    takeBackValveRow({"3", longName, "I", "12ab"}, entry, name);
    EXPECT_EQ(entry, (ValveEntry{0xA5, 'I', 12}));
    EXPECT_EQ(name, longName);  // longer than 14 characters: unchanged
    // An empty state text stores 0, and an angle with no leading digits also reads as 0 and is not
    // refused.
    takeBackValveRow({"3", longName, "", "abc"}, entry, name);
    EXPECT_EQ(entry, (ValveEntry{0xA5, 0, 0}));
}

TEST(ValveRows, AngleTextReadsLikeTheMachineStoresIt) {
    struct Case {
        const char* text;
        int angle;
    };
    // Blanks are skipped, a sign must be followed directly by a digit, and reading stops at the
    // first other character. The result keeps the low 16 bits as a signed number: 65536 becomes 0
    // and 40000 becomes 40000 - 65536 = -25536.
    const Case cases[] = {{"12ab", 12},
                          {"ab12", 0},
                          {"", 0},
                          {" -45", -45},
                          {"+7x", 7},
                          {"- 3", 0},
                          {"65536", 0},
                          {"40000", -25536},
                          {"-32768", -32768},
                          {"999999999999999999999", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(leadingAngle(c.text), c.angle) << c.text;
}

TEST(ValveRows, EveryStateByteSurvivesTheListText) {
    // Covers bytes from 128 up as well, which are not complete characters in UTF-8 and could be
    // lost on the way through a text.
    for (int byte = 0; byte < 256; ++byte) {
        const auto letter = static_cast<std::uint8_t>(byte);
        EXPECT_EQ(stateLetterOf(stateTextOf(letter)), letter) << byte;
    }
    EXPECT_EQ(stateTextOf(0), "");
    EXPECT_EQ(stateTextOf('O'), "O");
}

TEST(ValveModifyChoice, FollowsTheStateText) {
    EXPECT_EQ(ioChoiceOf("I"), 0);
    EXPECT_EQ(ioChoiceOf("O"), 1);
    EXPECT_EQ(ioChoiceOf(""), 2);
    EXPECT_EQ(ioChoiceOf("X"), 0);  // a letter from a file starts on "I"
    EXPECT_EQ(ioTextOf(0), "I");
    EXPECT_EQ(ioTextOf(1), "O");
    EXPECT_EQ(ioTextOf(2), "");
}

TEST(ParamSettingsCopy, RoundTripsThroughTheProgram) {
    ChainProgram program;
    // This is a separate copy: the edits below do not touch the program until applyParamSettings
    // runs.
    ParamSettings settings = paramSettingsOf(program);
    settings.params.zeroPos = 9;
    settings.valveEntries[3].ioLetter = 'O';
    settings.valveNames[3] = "Cam";
    applyParamSettings(program, settings);
    EXPECT_EQ(paramSettingsOf(program), settings);
    // Index 3 is valve number 4, as valveName counts from 1.
    EXPECT_EQ(program.valveName(4), "Cam");
}

}  // namespace
}  // namespace chain
