/*
 * Checks how a vertical drag over the control columns becomes cell changes. A set of flags says
 * which controls are on, appendControlRows turns the dragged rows into a list of cells, and
 * applyControlPreview writes that list to all three layers while keeping the old values for the
 * next preview. The last test covers the guide lines drawn during such a drag.
 */
#include "knitgrid/view/edit/control_area.h"

#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace knitgrid::view {
namespace {

class ControlAreaTest : public EditFixture {
  protected:
    void SetUp() override { makePicture(8, 10); }
};

TEST(ControlAreaFlagsTest, OnlyOneSlowSpeedStaysTicked) {
    ControlAreaFlags flags;
    flags.set(control::kR1, true);
    // The slow speeds exclude one another: ticking kSlow3 unticks kSlow1, while kR1 is outside
    // that group and stays ticked.
    flags.set(control::kSlow1, true);
    flags.set(control::kSlow3, true);
    EXPECT_FALSE(flags.isSet(control::kSlow1));
    EXPECT_FALSE(flags.isSet(control::kSlow2));
    EXPECT_TRUE(flags.isSet(control::kSlow3));
    EXPECT_TRUE(flags.isSet(control::kR1));
    flags.set(control::kSlow3, false);
    EXPECT_FALSE(flags.isSet(control::kSlow3));
}

TEST_F(ControlAreaTest, DragFromRowThreeToFiveSetsAllThreeLayers) {
    ControlAreaFlags flags;
    flags.set(control::kR1, true);
    flags.set(control::kSlow2, true);
    // Start with every control on, so that the cleared ones show.
    for (std::vector<std::uint8_t>* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        for (int row = 0; row < 10; ++row) {
            for (int k = 0; k < kControlColumns; ++k)
                cell(*layer, 8 + k, row) = kRubberIndex;
        }
    }
    CellList pending, saved;
    // Dragged upwards, from view row 5 to 3.
    appendControlRows(pending, flags, 5, 3, 0, picture());
    applyControlPreview(doc, pending, saved);
    EXPECT_TRUE(pending.empty());
    // Three rows of 16 control columns make 48 saved values, one for a cell and not one for each
    // layer.
    EXPECT_EQ(saved.size(), 48u);
    for (std::vector<std::uint8_t>* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        for (int row = 2; row <= 6; ++row) {
            for (int k = 0; k < kControlColumns; ++k) {
                // Rows 2 and 6 lie just outside the drag and must keep the value set above; inside
                // it, the controls without a flag are switched off.
                bool on = row < 3 || row > 5 || k == control::kR1 || k == control::kSlow2;
                EXPECT_EQ(cell(*layer, 8 + k, row), on ? kRubberIndex : kBaseIndex)
                    << "row " << row << " control " << k;
            }
        }
    }
}

TEST_F(ControlAreaTest, PreviewIsTakenBackFromThePatternLayersValues) {
    ControlAreaFlags flags;
    flags.set(control::kBlow, true);
    cell(doc.m_pattern, 8 + control::kPH1, 4) = kRubberIndex;  // only in the pattern layer
    CellList pending, saved;
    appendControlRows(pending, flags, 2, 6, 0, picture());
    applyControlPreview(doc, pending, saved);
    // The pointer comes back to row 3: rows 4 .. 6 are taken back.
    appendControlRows(pending, flags, 2, 3, 0, picture());
    // The second preview first puts back what the first one saved, then writes rows 2 and 3. The
    // PH1 cell of row 4 therefore returns as set in all layers, although only the pattern layer
    // had it before.
    applyControlPreview(doc, pending, saved);
    for (std::vector<std::uint8_t>* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        EXPECT_EQ(cell(*layer, 8 + control::kBlow, 3), kRubberIndex);
        EXPECT_EQ(cell(*layer, 8 + control::kBlow, 4), kBaseIndex);
        EXPECT_EQ(cell(*layer, 8 + control::kPH1, 4), kRubberIndex);
    }
}

TEST_F(ControlAreaTest, ClickScrollAndEdgesLimitTheRows) {
    ControlAreaFlags flags;
    CellList cells;
    appendControlRows(cells, flags, 4, 4, 0, picture());
    // Equal start and end rows are a click without a drag, which adds no cells.
    EXPECT_TRUE(cells.empty());
    // Scrolled by 7 rows, view rows 1 .. 5 reach picture rows 8 and 9 only.
    appendControlRows(cells, flags, 1, 5, 7, picture());
    // View rows 1 to 5 plus 7 give picture rows 8 to 12, and a height of 10 leaves rows 8 and 9: 2
    // × 16 = 32 cells, from column 8 to column 23.
    ASSERT_EQ(cells.size(), 32u);
    EXPECT_EQ(cells.front(), (CellEntry{8, 8, kBaseIndex}));
    EXPECT_EQ(cells.back(), (CellEntry{23, 9, kBaseIndex}));
}

TEST_F(ControlAreaTest, GuideLinesRunAcrossThePictureColumns) {
    // At cell size 4 the top y of 13 goes down to 12 and the bottom y of 21 goes up to 24; eight
    // columns end at x 32. A bottom of 24 already lies on a cell edge and stays there.
    zoomTo(4);
    EXPECT_EQ(controlGuideLines({5, 13}, {9, 21}, geometry(), picture()),
              (ControlGuideLines{12, 24, 32}));
    EXPECT_EQ(controlGuideLines({5, 13}, {9, 24}, geometry(), picture()).bottomY, 24);
}

}  // namespace
}  // namespace knitgrid::view
