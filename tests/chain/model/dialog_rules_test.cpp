/*
 * Checks the rules behind the dialogs without opening one: typed text is parsed against a number
 * rule, and stored values are turned into captions, ticked boxes, checked buttons and positions.
 * Out-of-range input mostly shows up as an empty optional or an unchosen position.
 */
#include <gtest/gtest.h>

#include "chain/model/dialog_rules.h"

namespace chain {
namespace {

// An empty expected value means that the text is refused. The type is long long because 4294967295
// must be told apart from a negative number.
struct NumberCase {
    const NumberRule* rule;
    const char* text;
    std::optional<long long> expected;
};

TEST(DialogRules, NumbersWithinTheirRange) {
    const NumberCase cases[] = {{&kValveNumberRule, "255", 255},
                                {&kValveNumberRule, "256", std::nullopt},
                                {&kValveNumberRule, "0", 0},
                                {&kActionAngleRule, "999", 999},
                                {&kActionAngleRule, "1000", std::nullopt},
                                {&kYarnNeedleRule, "-1", std::nullopt},
                                {&kCopyFromGroupRule, "0", std::nullopt},
                                {&kCopyToGroupRule, "41", std::nullopt},
                                {&kCopyToGroupRule, "40", 40},
                                {&kCopyBeforeStepRule, "4294967295", 4294967295},
                                {&kCopyBeforeStepRule, "4294967296", std::nullopt},
                                {&kCopyFromStepRule, "+-5", std::nullopt},
                                {&kCopyFromStepRule, "", std::nullopt}};
    for (const NumberCase& c : cases)
        EXPECT_EQ(parseDialogNumber(c.text, *c.rule), c.expected) << c.rule->label << " " << c.text;
    EXPECT_EQ(dialogRangeMessage(kCopyToGroupRule), "请输入1到40之间的整数");
}

// The flags are a bit mask with box 0 as the lowest bit: 5 is 4 + 1, so boxes 0 and 2 are ticked.
// Captions count from 1, so option 2 of MM-3 reads MM-3-3.
TEST(DialogRules, YarnSettingCaptionsAndFlags) {
    EXPECT_EQ(yarnSettingCaption(kDefaultYarnLabel), "Yarn设置");
    EXPECT_EQ(yarnSettingCaption(kMainFeederLabel), "MM设置");
    EXPECT_EQ(yarnOptionCaption("1C", 0), "1C-1");
    EXPECT_EQ(yarnOptionCaption("MM-3", 2), "MM-3-3");
    EXPECT_TRUE(yarnOptionTicked(5, 0));
    EXPECT_FALSE(yarnOptionTicked(5, 1));
    EXPECT_TRUE(yarnOptionTicked(5, 2));
    EXPECT_FALSE(yarnOptionTicked(0xFF, 3));  // only three boxes
    EXPECT_EQ(yarnFlagsFromOptions(false, true, false), 2);
    EXPECT_EQ(yarnFlagsFromOptions(true, true, true), 7);
    EXPECT_EQ(yarnIoName(0), "*");
    EXPECT_EQ(yarnIoName(2), "OUT");
}

// The two button groups treat unknown values differently: source 3 checks no button, while
// direction 200 falls back to button 2.
TEST(DialogRules, ChoicesAndPositions) {
    EXPECT_EQ(jacSourceCheckedButton(2), 2);
    EXPECT_EQ(jacSourceCheckedButton(3), std::nullopt);
    EXPECT_EQ(directionCheckedButton(1), 1);
    EXPECT_EQ(directionCheckedButton(2), 2);
    EXPECT_EQ(directionCheckedButton(200), 2);
    EXPECT_FALSE(positionChoiceForRow(-1).chosen());
    EXPECT_FALSE(positionChoiceForRow(20).chosen());
    const PositionChoice heel = positionChoiceForRow(16);
    EXPECT_TRUE(heel.chosen());
    EXPECT_EQ(heel.index, 16);
    EXPECT_EQ(heel.name, "Heel");
}

}  // namespace
}  // namespace chain
