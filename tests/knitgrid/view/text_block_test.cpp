/*
 * Checks that textBlock turns a coverage mask into a Block of the same size, colouring every
 * nonzero byte and giving the rest kBaseIndex.
 */
#include "knitgrid/view/edit/text_block.h"

#include <gtest/gtest.h>

namespace knitgrid::view {
namespace {

TEST(TextBlockTest, InkedPixelsTakeTheColourAndTheRestTheBaseIndex) {
    // Read row by row, three to a row; 17 counts as ink just as 255 does, so faint pixels are
    // kept.
    const std::uint8_t mask[] = {0, 255, 0, 17, 0, 0};
    Block block = textBlock({3, 2, mask}, kTuckIndex);
    EXPECT_EQ(
        block,
        (Block{3, 2, {kBaseIndex, kTuckIndex, kBaseIndex, kTuckIndex, kBaseIndex, kBaseIndex}}));
}

TEST(TextBlockTest, TheBlockIsAsLargeAsTheTextsExtent) {
    std::vector<std::uint8_t> wide(450 * 120, 0);
    wide.back() = 1;
    Block block = textBlock({450, 120, wide}, 5);
    EXPECT_EQ(block.width, 450);
    EXPECT_EQ(block.height, 120);
    EXPECT_EQ(block.at(119, 449), 5);
    EXPECT_EQ(block.at(110, 420), kBaseIndex);
}

TEST(TextBlockTest, EmptyOrShortMasksGiveNoBlock) {
    const std::uint8_t two[] = {1, 1};
    EXPECT_TRUE(textBlock({0, 0, {}}, 5).empty());
    // A 2 by 2 extent needs four bytes and gets two.
    EXPECT_TRUE(textBlock({2, 2, two}, 5).empty());
    EXPECT_EQ(TextFont{}.height, -12);
    EXPECT_EQ(TextFont{}.faceName, "宋体");
}

}  // namespace
}  // namespace knitgrid::view
