/*
 * Checks swapping and replacing colours on a 6 × 4 picture whose control columns also hold the two
 * colours concerned. The calls take positions in a colour list, not colour values, and the tests
 * compare counts taken over the picture before and after, looking separately at the cells that
 * have to stay as they were.
 */
#include "knitgrid/view/tools/colour_commands.h"

#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace knitgrid::view {
namespace {

class ColourCommandsTest : public EditFixture {
  protected:
    void SetUp() override {
        makePicture(6, 4);
        // Colours 4 and 5 in the rubber layer and the control columns too.
        cell(doc.m_rubber, 0, 0) = 4;
        cell(doc.m_pattern, 6, 0) = 4;
        cell(doc.m_pattern, 7, 1) = 5;
    }
    // Covers the six picture columns only, so the 4 and 5 that SetUp puts into control columns 6
    // and 7 stay out of the total.
    int count(std::uint8_t colour) {
        int n = 0;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 6; ++column)
                n += pattern(column, row) == colour;
        }
        return n;
    }
};

TEST_F(ColourCommandsTest, SwapExchangesBothWaysAndTwiceRestores) {
    CKnitgridDoc before = doc;
    int fours = count(4), fives = count(5);
    ASSERT_GT(fours, 0);
    ASSERT_GT(fives, 0);
    ASSERT_TRUE(swapColours(doc, 2, 3));  // positions 2 and 3: colours 4 and 5
    EXPECT_EQ(count(4), fives);
    EXPECT_EQ(count(5), fours);
    EXPECT_EQ(doc.m_rubber, before.m_rubber);
    EXPECT_EQ(pattern(6, 0), 4);
    EXPECT_EQ(pattern(7, 1), 5);
    ASSERT_TRUE(swapColours(doc, 2, 3));
    EXPECT_EQ(doc.m_pattern, before.m_pattern);
}

TEST_F(ColourCommandsTest, ReplaceIsOneWayOverTheOfferedColours) {
    int fours = count(4), fives = count(5);
    ASSERT_TRUE(replaceColour(doc, 2, 3));
    EXPECT_EQ(count(4), 0);
    EXPECT_EQ(count(5), fours + fives);
    EXPECT_EQ(pattern(6, 0), 4);

    doc.ApplyMachineType(5);
    EXPECT_EQ(replaceColourCount(doc), 13);
    // With 13 colours on offer the positions run from 0 to 12, so 12 is the last one accepted and
    // 13 is refused.
    EXPECT_TRUE(replaceColour(doc, 12, 0));
    EXPECT_FALSE(replaceColour(doc, 13, 0));
    EXPECT_FALSE(swapColours(doc, 17, 0));
    EXPECT_FALSE(swapColours(doc, 0, -1));
}

TEST(ColourCommandsEmptyTest, NothingWithoutAPicture) {
    AppState app;
    CKnitgridDoc doc{app};
    EXPECT_FALSE(swapColours(doc, 2, 3));
    EXPECT_FALSE(replaceColour(doc, 2, 3));
}

}  // namespace
}  // namespace knitgrid::view
