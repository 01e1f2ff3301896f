#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "knitgrid/view/edit/selection.h"
#include "knitgrid/view/frame/frame_composer.h"

namespace knitgrid::view {
namespace {

constexpr Pixel kBeneath = 0xFF123456u;  // stands for the composed picture

struct DisplayCase {
    int cellSize;
    std::uint8_t layer;
    bool transparent;
    Point pixel;        // inside the block placed at view cell (1, 1)
    bool showsMark;     // the marked cell's colour
    bool showsBeneath;  // else the base colour
};

class SelectionDisplayTest : public EditFixture, public ::testing::WithParamInterface<DisplayCase> {
  protected:
    void SetUp() override { makePicture(20, 20); }
    // Draws the floating block over a frame filled with kBeneath.
    std::vector<Pixel> drawBlock(Block block, ViewCell at) {
        tools->selection().place(std::move(block), at);
        std::vector<Pixel> pixels(kWindowWidth * kWindowHeight, kBeneath);
        FrameBuffer frame{pixels.data(), kWindowWidth, kWindowHeight, kWindowWidth};
        tools->selection().draw(frame, engine->drawnArea());
        return pixels;
    }
};

TEST_P(SelectionDisplayTest, BlockCellsShowAsTheActiveLayerDrawsThem) {
    const DisplayCase& c = GetParam();
    zoomTo(c.cellSize);
    doc.m_activeLayer = c.layer;
    if (c.transparent) engine->command(command::kTransparent);
    // A marked cell (tuck) and a base cell side by side.
    std::vector<Pixel> pixels = drawBlock(Block{2, 1, {kTuckIndex, kBaseIndex}}, {1, 1});
    Pixel expected = c.showsMark      ? toPixel(app.color(kTuckIndex))
                     : c.showsBeneath ? kBeneath
                                      : toPixel(app.color(kBaseIndex));
    EXPECT_EQ(pixels[static_cast<std::size_t>(c.pixel.y * kWindowWidth + c.pixel.x)], expected);
}

INSTANTIATE_TEST_SUITE_P(Looks, SelectionDisplayTest,
                         ::testing::Values(
                             // Pattern layer: whole cells; a base cell lets the picture through
                             // only in transparent mode.
                             DisplayCase{4, kPatternLayer, false, {5, 6}, true, false},
                             DisplayCase{4, kPatternLayer, false, {9, 6}, false, false},
                             DisplayCase{4, kPatternLayer, true, {9, 6}, false, true},
                             // At cell size 10 the rubber layer shows a cross ...
                             DisplayCase{10, kRubberLayer, false, {12, 12}, true, false},
                             DisplayCase{10, kRubberLayer, false, {18, 12}, true, false},
                             DisplayCase{10, kRubberLayer, false, {13, 12}, false, false},
                             DisplayCase{10, kRubberLayer, true, {13, 12}, false, true},
                             DisplayCase{10, kRubberLayer, true, {22, 22}, false, true},
                             // ... and the combo layer a ring just inside the grid line.
                             DisplayCase{10, kComboLayer, false, {11, 15}, true, false},
                             DisplayCase{10, kComboLayer, false, {15, 19}, true, false},
                             DisplayCase{10, kComboLayer, false, {10, 15}, false, false},
                             DisplayCase{10, kComboLayer, true, {15, 15}, false, true},
                             // The pattern layer at cell size 10 still fills the cell.
                             DisplayCase{10, kPatternLayer, false, {10, 10}, true, false}));

TEST_F(SelectionDisplayTest, BlockPartlyOffScreenIsClippedToTheDrawnArea) {
    zoomTo(4);
    std::vector<Pixel> pixels =
        drawBlock(Block{3, 3, std::vector<std::uint8_t>(9, kTuckIndex)}, {-1, -2});
    Pixel tuck = toPixel(app.color(kTuckIndex));
    EXPECT_EQ(pixels[0], tuck);
    EXPECT_EQ(pixels[3 * kWindowWidth + 7], tuck);
    EXPECT_EQ(pixels[4 * kWindowWidth], kBeneath);
    EXPECT_EQ(pixels[8], kBeneath);
}

TEST_F(SelectionDisplayTest, TheComposedFrameShowsTheBlockUnderTheGrid) {
    zoomTo(4);
    tools->selection().place(Block{1, 1, {kTuckIndex}}, {2, 2});
    std::vector<Pixel> pixels(kWindowWidth * kWindowHeight, 0);
    engine->compose({pixels.data(), kWindowWidth, kWindowHeight, kWindowWidth});
    EXPECT_EQ(pixels[10 * kWindowWidth + 10], toPixel(app.color(kTuckIndex)));
    EXPECT_EQ(pixels[8 * kWindowWidth + 10], kGridPixel);
}

}  // namespace
}  // namespace knitgrid::view
