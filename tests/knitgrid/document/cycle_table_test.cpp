/*
 * Covers the table model that edits the cycle records of a document. Rows are copied out of the
 * document as text when the model is built, are edited, added, removed and sorted in that form,
 * and are turned back into numbers when apply runs. A request that cannot be met returns a text id
 * in refusalText and leaves rows and records as they were.
 */
#include "knitgrid/document/cycle_table_model.h"

#include <gtest/gtest.h>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

std::vector<std::string> column(const CycleTableModel& model, int c) {
    std::vector<std::string> texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts.push_back(model.text(r, c));
    return texts;
}

CycleTableModel withStarts(std::initializer_list<const char*> starts) {
    CycleTableModel model;
    for (const char* start : starts) {
        // add gives no row once the table is full, so this helper suits lists of up to twenty
        // starts.
        int row = *model.add().addedRow;
        model.setText(row, CycleTableModel::kStartColumn, start);
        // The end cell records the row's number at creation, which lets a test see where the row
        // went after sorting.
        model.setText(row, CycleTableModel::kEndColumn, std::to_string(row));
    }
    return model;
}

TEST(CycleTable, OpensWithOneRowPerRecordInUse) {
    AppState app;
    CKnitgridDoc doc(app);
    doc.m_cycleCount = 1;
    doc.m_cycles[0] = {0, 500, 500};
    CycleTableModel model(doc);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.row(0), (CycleTableModel::Row{"0", "500", "500"}));
}

TEST(CycleTable, ColumnsComeFromTheColumnText) {
    const std::vector<CycleTableModel::Column> expected = {
        {"Start Position", 80}, {"End Position", 80}, {"Cycle", 80}};
    EXPECT_EQ(CycleTableModel::parseColumns(textFor(kLanguageEnglish, text::kCycleColumns)),
              expected);
    EXPECT_EQ(CycleTableModel::parseColumns(textFor(kLanguageChinese, text::kCycleColumns))[2].name,
              "圈数");
}

TEST(CycleTable, EndCellIsRedBelowTheStart) {
    CycleTableModel model = withStarts({"40"});
    model.setText(0, CycleTableModel::kEndColumn, "30");
    EXPECT_TRUE(model.endCellRed(0));
    model.setText(0, CycleTableModel::kEndColumn, "50");
    EXPECT_FALSE(model.endCellRed(0));
}

TEST(CycleTable, AddStopsAtTwentyRowsAndDeleteNeedsASelection) {
    CycleTableModel model;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(model.add().addedRow, i);
    CycleTableModel::AddResult full = model.add();
    EXPECT_FALSE(full.addedRow);
    EXPECT_EQ(full.refusalText, text::kMaxCycleRows);
    EXPECT_EQ(textFor(kLanguageEnglish, full.refusalText), "Already get to max line num!");

    EXPECT_EQ(model.remove(std::nullopt).refusalText, text::kSelectRowFirst);
    // The selection moves to the row above the removed one, from 5 to 4. At the top it stays at 0,
    // and with no row left there is none.
    EXPECT_EQ(model.remove(5).selectRow, 4);
    EXPECT_EQ(model.rowCount(), 19);
    EXPECT_EQ(model.remove(0).selectRow, 0);

    CycleTableModel one = withStarts({"1"});
    EXPECT_EQ(one.remove(0).selectRow, std::nullopt);
}

TEST(CycleTable, SortsNumbersByValueTextsAsTextAndReversesOnTheSecondClick) {
    CycleTableModel model = withStarts({"10", "2", ""});
    model.sortBy(CycleTableModel::kStartColumn);
    // An empty cell comes first, and 2 stands before 10 where text order would put 10 first.
    EXPECT_EQ(column(model, 0), (std::vector<std::string>{"", "2", "10"}));
    EXPECT_TRUE(model.ascending());
    model.sortBy(CycleTableModel::kStartColumn);
    EXPECT_EQ(column(model, 0), (std::vector<std::string>{"10", "2", ""}));
    EXPECT_FALSE(model.ascending());
    model.sortBy(CycleTableModel::kEndColumn);  // another column starts ascending
    EXPECT_TRUE(model.ascending());

    CycleTableModel texts = withStarts({"b", "a", "b", "a1"});
    texts.setText(0, CycleTableModel::kEndColumn, "9");
    texts.setText(2, CycleTableModel::kEndColumn, "10");
    texts.sortBy(CycleTableModel::kStartColumn);
    EXPECT_EQ(column(texts, 0), (std::vector<std::string>{"a", "a1", "b", "b"}));
    // The end cells travel with their rows. The two rows that both start with b keep their order,
    // 9 before 10.
    EXPECT_EQ(column(texts, 1), (std::vector<std::string>{"1", "3", "9", "10"}));
}

TEST(CycleTable, OkStoresLeadingDigitsInTheOrderShownAndRefusesValuesAbove65535) {
    AppState app;
    CKnitgridDoc doc(app);
    doc.m_cycleCount = 3;
    doc.m_cycles[2] = {7, 8, 9};
    CycleTableModel model = withStarts({"12ab", "", "65535"});
    model.setText(1, CycleTableModel::kCyclesColumn, "x5");
    ASSERT_EQ(model.apply(doc).refusalText, 0);
    EXPECT_EQ(doc.m_cycleCount, 3);
    // Digits are read up to the first other character: 12ab gives 12, while an empty cell and x5
    // give 0.
    EXPECT_EQ(doc.m_cycles[0], (CycleRecord{12, 0, 0}));
    EXPECT_EQ(doc.m_cycles[1], (CycleRecord{0, 1, 0}));
    EXPECT_EQ(doc.m_cycles[2], (CycleRecord{65535, 2, 0}));

    model.remove(2);
    model.setText(1, CycleTableModel::kCyclesColumn, "65536");
    CycleTableModel::ApplyResult refused = model.apply(doc);
    // 65535 was stored above and 65536 is refused, with the row and column of the cell returned.
    // Values are checked before the records are replaced, so a bad cell in the last row leaves the
    // count at 3.
    EXPECT_EQ(refused.refusalText, text::kCycleValueOutOfRange);
    EXPECT_EQ(refused.row, 1);
    EXPECT_EQ(refused.column, CycleTableModel::kCyclesColumn);
    EXPECT_EQ(doc.m_cycleCount, 3);  // nothing stored

    model.setText(1, CycleTableModel::kCyclesColumn, "4");
    ASSERT_EQ(model.apply(doc).refusalText, 0);
    EXPECT_EQ(doc.m_cycleCount, 2);
    EXPECT_EQ(doc.m_cycles[2], (CycleRecord{65535, 2, 0}));  // beyond the rows: kept
}

}  // namespace
}  // namespace knitgrid
