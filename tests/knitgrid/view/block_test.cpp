/*
 * Checks mirroring, transposing and scaling on small blocks stored row by row, with cells numbered
 * so that the expected vectors show where each one went.
 */
#include "knitgrid/view/edit/block.h"

#include <gtest/gtest.h>

namespace knitgrid::view {
namespace {

Block make(int width, int height, std::vector<std::uint8_t> cells) {
    return Block{width, height, std::move(cells)};
}

TEST(BlockTest, FlipsAndTransposeMoveCellsAsMirrored) {
    Block b = make(3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(flippedLeftRight(b), make(3, 2, {3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(flippedUpDown(b), make(3, 2, {4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(transposed(b), make(2, 3, {1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(flippedLeftRight(flippedLeftRight(b)), b);
    EXPECT_EQ(flippedUpDown(flippedUpDown(b)), b);
    // The cell order stays the same here, so only the swapped width and height tell the two blocks
    // apart.
    EXPECT_EQ(transposed(make(3, 1, {7, 8, 9})), make(1, 3, {7, 8, 9}));
}

struct ScaleCase {
    int width;
    int height;
    std::vector<std::uint8_t> expected;
};

class ScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTest, NearestNeighbourInTwoPasses) {
    const ScaleCase& c = GetParam();
    Block source = make(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(scaledNearest(source, c.width, c.height), make(c.width, c.height, c.expected));
}

// The expected cells take source index = target index * old size / new size, rounded down: from 2
// to 3 that is 0, 0, 1, so 1 2 becomes 1 1 2.
INSTANTIATE_TEST_SUITE_P(Sizes, ScaleTest,
                         ::testing::Values(ScaleCase{4, 3, {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4}},
                                           ScaleCase{2, 2, {1, 2, 3, 4}}, ScaleCase{1, 1, {1}},
                                           ScaleCase{3, 1, {1, 1, 2}}));

TEST(BlockTest, ScalingNeverGoesBelowOneCell) {
    // Both sizes are raised to 1, which leaves the top-left cell.
    EXPECT_EQ(scaledNearest(make(2, 2, {1, 2, 3, 4}), 0, -3), make(1, 1, {1}));
}

}  // namespace
}  // namespace knitgrid::view
