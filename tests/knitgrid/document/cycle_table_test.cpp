#include "knitgrid/document/cycle_table_model.h"

#include <gtest/gtest.h>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

using Model = CycleTableModel;

std::vector<std::string> column(const Model& model, int c) {
    std::vector<std::string> texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts.push_back(model.text(r, c));
    return texts;
}

Model withStarts(std::initializer_list<const char*> starts) {
    Model model;
    for (const char* start : starts) {
        int row = *model.add().addedRow;
        model.setText(row, Model::kStartColumn, start);
        model.setText(row, Model::kEndColumn, std::to_string(row));
    }
    return model;
}

TEST(CycleTable, OpensWithOneRowPerRecordInUse) {
    AppState app;
    CKnitgridDoc doc(app);
    doc.m_cycleCount = 1;
    doc.m_cycles[0] = {0, 500, 500};
    Model model(doc);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.row(0), (Model::Row{"0", "500", "500"}));
}

TEST(CycleTable, ColumnsComeFromTheColumnText) {
    const std::vector<Model::Column> expected = {
        {"Start Position", 80}, {"End Position", 80}, {"Cycle", 80}};
    EXPECT_EQ(Model::parseColumns(textFor(kLanguageEnglish, text::kCycleColumns)), expected);
    EXPECT_EQ(Model::parseColumns(textFor(kLanguageChinese, text::kCycleColumns))[2].name, "圈数");
}

TEST(CycleTable, EndCellIsRedBelowTheStart) {
    Model model = withStarts({"40"});
    model.setText(0, Model::kEndColumn, "30");
    EXPECT_TRUE(model.endCellRed(0));
    model.setText(0, Model::kEndColumn, "50");
    EXPECT_FALSE(model.endCellRed(0));
}

TEST(CycleTable, AddStopsAtTwentyRowsAndDeleteNeedsASelection) {
    Model model;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(model.add().addedRow, i);
    Model::AddResult full = model.add();
    EXPECT_FALSE(full.addedRow);
    EXPECT_EQ(full.refusalText, text::kMaxCycleRows);
    EXPECT_EQ(textFor(kLanguageEnglish, full.refusalText), "Already get to max line num!");

    EXPECT_EQ(model.remove(std::nullopt).refusalText, text::kSelectRowFirst);
    EXPECT_EQ(model.remove(5).selectRow, 4);
    EXPECT_EQ(model.rowCount(), 19);
    EXPECT_EQ(model.remove(0).selectRow, 0);

    Model one = withStarts({"1"});
    EXPECT_EQ(one.remove(0).selectRow, std::nullopt);
}

TEST(CycleTable, SortsNumbersByValueTextsAsTextAndReversesOnTheSecondClick) {
    Model model = withStarts({"10", "2", ""});
    model.sortBy(Model::kStartColumn);
    EXPECT_EQ(column(model, 0), (std::vector<std::string>{"", "2", "10"}));
    EXPECT_TRUE(model.ascending());
    model.sortBy(Model::kStartColumn);
    EXPECT_EQ(column(model, 0), (std::vector<std::string>{"10", "2", ""}));
    EXPECT_FALSE(model.ascending());
    model.sortBy(Model::kEndColumn);  // another column starts ascending
    EXPECT_TRUE(model.ascending());

    Model texts = withStarts({"b", "a", "b", "a1"});
    texts.setText(0, Model::kEndColumn, "9");
    texts.setText(2, Model::kEndColumn, "10");
    texts.sortBy(Model::kStartColumn);
    EXPECT_EQ(column(texts, 0), (std::vector<std::string>{"a", "a1", "b", "b"}));
    EXPECT_EQ(column(texts, 1), (std::vector<std::string>{"1", "3", "9", "10"}));
}

TEST(CycleTable, OkStoresLeadingDigitsInTheOrderShownAndRefusesValuesAbove65535) {
    AppState app;
    CKnitgridDoc doc(app);
    doc.m_cycleCount = 3;
    doc.m_cycles[2] = {7, 8, 9};
    Model model = withStarts({"12ab", "", "65535"});
    model.setText(1, Model::kCyclesColumn, "x5");
    ASSERT_EQ(model.apply(doc).refusalText, 0);
    EXPECT_EQ(doc.m_cycleCount, 3);
    EXPECT_EQ(doc.m_cycles[0], (CycleRecord{12, 0, 0}));
    EXPECT_EQ(doc.m_cycles[1], (CycleRecord{0, 1, 0}));
    EXPECT_EQ(doc.m_cycles[2], (CycleRecord{65535, 2, 0}));

    model.remove(2);
    model.setText(1, Model::kCyclesColumn, "65536");
    Model::ApplyResult refused = model.apply(doc);
    EXPECT_EQ(refused.refusalText, text::kCycleValueOutOfRange);
    EXPECT_EQ(refused.row, 1);
    EXPECT_EQ(refused.column, Model::kCyclesColumn);
    EXPECT_EQ(doc.m_cycleCount, 3);  // nothing stored

    model.setText(1, Model::kCyclesColumn, "4");
    ASSERT_EQ(model.apply(doc).refusalText, 0);
    EXPECT_EQ(doc.m_cycleCount, 2);
    EXPECT_EQ(doc.m_cycles[2], (CycleRecord{65535, 2, 0}));  // beyond the rows: kept
}

}  // namespace
}  // namespace knitgrid
