/*
 * Checks how picture colours are assigned to the slots of a ColorConfigModel and what applying the
 * assignment does to the document. The steps have an order: countPictureColors lists the
 * document's colours, the model is built from that list, a colour is picked and then stored in
 * slots, and apply rewrites the cells, the marks in the other layers and the colour table. One
 * test at the end covers the separate ColorTransitionModel.
 */
#include "knitgrid/document/color_config.h"

#include <gtest/gtest.h>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {
namespace {

class ColorConfig : public ::testing::Test {
  protected:
    // A 3 × 2 picture of the colour indices 3, 4 and 5 as an import leaves it.
    void threeColours() {
        ASSERT_EQ(doc.NewFile(3, 2), SizeCheck::Ok);
        const std::uint8_t cells[2][3] = {{3, 4, 5}, {5, 4, 3}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                doc.m_pattern[doc.cellIndex(r, c)] = cells[r][c];
        doc.m_pattern[doc.cellIndex(0, 3 + 2)] = kRubberIndex;  // a control that is on
        // The model takes its colours from the document, so the count has to run before a model is
        // built. Picture colours 0, 1 and 2 are then the indices 3, 4 and 5.
        PictureColorCount count = countPictureColors(doc);
        ASSERT_TRUE(count.hasCells);
        ASSERT_EQ(doc.m_colorCount, 3);
    }
    int cell(const std::vector<std::uint8_t>& layer, int r, int c) const {
        return layer[doc.cellIndex(r, c)];
    }

    AppState app;
    CKnitgridDoc doc{app};
};

TEST_F(ColorConfig, ThreeColourExampleRearrangesTheTableAndConvertsTheCells) {
    threeColours();
    const ColorTable before = app.colorTable();
    ColorConfigModel model(doc);
    ASSERT_TRUE(model.pickPictureColor(0));
    // Feeder slot s stands for colour index s + 3, so slot 0 leaves cells of index 3 as they are.
    ASSERT_TRUE(model.storePicked(0));  // 3 → 1F
    ASSERT_TRUE(model.pickPictureColor(1));
    ASSERT_TRUE(model.storePicked(ColorConfigModel::kRubberSlot));  // 4 → rubber
    ASSERT_TRUE(model.pickPictureColor(2));
    ASSERT_TRUE(model.storePicked(4));  // 5 → 2C1 (slot 4, colour index 7)
    EXPECT_EQ(model.slotSwatch(4, app.colorTable()), before[5]);
    model.apply(doc);

    EXPECT_EQ(cell(doc.m_pattern, 0, 0), 3);
    // A cell sent to the rubber slot is split over two layers: the pattern gets the base index 3
    // and the rubber layer gets the mark.
    EXPECT_EQ(cell(doc.m_pattern, 0, 1), 3);
    EXPECT_EQ(cell(doc.m_rubber, 0, 1), kRubberIndex);
    EXPECT_EQ(cell(doc.m_rubber, 0, 0), kBaseIndex);
    EXPECT_EQ(cell(doc.m_pattern, 0, 2), 7);
    EXPECT_EQ(cell(doc.m_pattern, 1, 0), 7);
    EXPECT_EQ(cell(doc.m_pattern, 0, 3 + 2), kRubberIndex);  // the control area is untouched
    EXPECT_EQ(app.color(3), before[3]);
    EXPECT_EQ(app.color(7), before[5]);
    for (int i = 4; i < kColorIndexCount; ++i) {
        if (i == 7) continue;
        EXPECT_EQ(app.color(i), kBlankColor) << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(app.color(i), before[static_cast<std::size_t>(i)]);
    // The count is left at 3 although the pattern cells now hold just 3 and 7.
    EXPECT_EQ(doc.m_colorCount, 3);
}

TEST_F(ColorConfig, ColourInTwoSlotsTakesTheLowerAndBothShowIt) {
    threeColours();
    const ColorTable before = app.colorTable();
    ColorConfigModel model(doc);
    model.pickPictureColor(2);
    model.storePicked(9);
    // The pick stays in force after a store, so one colour can go into several slots. Slot 2 is
    // stored after slot 9 and still decides the cells: 3 + 2 = 5.
    model.storePicked(2);
    model.pickPictureColor(1);
    model.storePicked(ColorConfigModel::kComboSlot);
    model.pickPictureColor(0);
    model.storePicked(ColorConfigModel::kTuckSlot);
    model.apply(doc);
    EXPECT_EQ(cell(doc.m_pattern, 0, 2), 3 + 2);
    EXPECT_EQ(app.color(3 + 2), before[5]);
    EXPECT_EQ(app.color(3 + 9), before[5]);
    EXPECT_EQ(cell(doc.m_pattern, 0, 1), kBaseIndex);
    EXPECT_EQ(cell(doc.m_combo, 0, 1), kComboIndex);
    // Tuck is an index of the pattern layer itself, unlike combo, which leaves the base index
    // there and marks its own layer.
    EXPECT_EQ(cell(doc.m_pattern, 0, 0), kTuckIndex);
}

TEST_F(ColorConfig, AllSlotsEmptyBlanksTheFeederColoursAndKeepsEveryCell) {
    threeColours();
    const std::vector<std::uint8_t> pattern = doc.m_pattern;
    ColorConfigModel model(doc);
    model.pickPictureColor(0);
    model.storePicked(0);
    model.clearSlot(0);  // the right button
    model.storePicked(1);
    model.clearAllSlots();  // "刷新"
    for (int s = 0; s < ColorConfigModel::kSlotCount; ++s)
        EXPECT_EQ(model.slot(s), ColorConfigModel::kNoColor);
    model.apply(doc);
    // With no slot to send a colour to, cells keep their numbers while the table entries behind
    // them turn to the blank grey.
    EXPECT_EQ(doc.m_pattern, pattern);
    for (int i = 3; i < kColorIndexCount; ++i)
        EXPECT_EQ(app.color(i), kBlankColor) << i;
}

TEST_F(ColorConfig, MachineTypeDecidesWhichFeederSlotsExist) {
    struct Case {
        int machineType;
        int feederSlots;
        bool label5C, label6C;
    };
    const std::array<std::uint8_t, kMaxPictureColors> list{3};
    for (const Case& c :
         {Case{5, 13, false, false}, Case{6, 16, true, false}, Case{7, 19, true, true}}) {
        ColorConfigModel model(c.machineType, 1, list);
        model.pickPictureColor(0);
        int shown = 0;
        for (int s = 0; s < ColorConfigModel::kFeederSlotCount; ++s) {
            // A colour is picked, so a false result here comes from the slot not existing on that
            // machine type: type 5 takes slots 0 to 12 and refuses those from 13 up.
            EXPECT_EQ(model.storePicked(s), s < c.feederSlots);
            shown += model.slotShown(s);
        }
        EXPECT_EQ(shown, c.feederSlots);
        for (int s : {ColorConfigModel::kRubberSlot, ColorConfigModel::kComboSlot,
                      ColorConfigModel::kTuckSlot}) {
            EXPECT_TRUE(model.slotShown(s));
        }
        EXPECT_EQ(model.label5CShown(), c.label5C);
        EXPECT_EQ(model.label6CShown(), c.label6C);
    }
}

TEST_F(ColorConfig, PictureCellsBeyondTheCountPickNothingAndShowGrey) {
    threeColours();
    ColorConfigModel model(doc);
    EXPECT_FALSE(model.pickPictureColor(3));
    EXPECT_EQ(model.picked(), ColorConfigModel::kNoColor);
    EXPECT_EQ(model.pictureSwatch(3, app.colorTable()), kBlankColor);
    EXPECT_EQ(model.pictureSwatch(1, app.colorTable()), app.color(4));
}

TEST_F(ColorConfig, CountStopsAtSixteenAndReportsEveryRowWithMore) {
    ASSERT_EQ(doc.NewFile(20, 3), SizeCheck::Ok);
    // Row 0 holds twenty colours, row 1 only listed ones, row 2 two unlisted.
    for (int c = 0; c < 20; ++c)
        doc.m_pattern[doc.cellIndex(0, c)] = static_cast<std::uint8_t>(2 + c);
    doc.m_pattern[doc.cellIndex(2, 5)] = 20;
    doc.m_pattern[doc.cellIndex(2, 6)] = 21;
    PictureColorCount count = countPictureColors(doc);
    // Row 0 lists 2 to 17 and has 18 to 21 left over; row 2 has 20 and 21. The result counts rows,
    // not colours, hence 2.
    EXPECT_EQ(count.overflowRows, 2);
    EXPECT_EQ(doc.m_colorCount, 16);
    EXPECT_EQ(doc.m_colorList[0], 2);
    EXPECT_EQ(doc.m_colorList[15], 17);

    AppState emptyApp;
    CKnitgridDoc empty(emptyApp);
    EXPECT_FALSE(countPictureColors(empty).hasCells);
}

TEST(ColorTransition, EntriesStandForColourIndicesFromTuck) {
    ColorTransitionModel twoWay(17, false);
    ColorTransitionModel oneWay(16, true);
    EXPECT_STREQ(twoWay.arrowText(), "<--->");
    EXPECT_STREQ(oneWay.arrowText(), "--->");
    // Entry 0 is tuck, index 2, so entry i stands for index i + 2 and entry 16 for 18.
    EXPECT_EQ(ColorTransitionModel::colorIndexOf(0), kTuckIndex);
    EXPECT_EQ(ColorTransitionModel::colorIndexOf(16), 18);
    EXPECT_EQ(ColorTransitionModel::entryColor(1, defaultColorTable()), defaultColorTable()[3]);
}

}  // namespace
}  // namespace knitgrid
