/*
 * Tests the table of cell colours kept beside a list. The caller passes the list's current row and
 * column counts with each set; the table checks the cell against them, creates rows as needed and
 * returns the colour the cell had before.
 */
#include <gtest/gtest.h>

#include "chain/model/cell_colour_table.h"

namespace chain {
namespace {

constexpr int kRows = 8;
constexpr int kColumns = 3;

TEST(CellColourTable, SettingARowCreatesTheRowsBeforeItInBlack) {
    CellColourTable table;
    // The cell is new, so its former colour is black. Setting row 5 creates rows 0 to 5, six in
    // all.
    EXPECT_EQ(table.setCellColor(5, 1, kRed, kRows, kColumns), kBlack);
    EXPECT_EQ(table.rowCount(), 6);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < kColumns; ++column)
            EXPECT_EQ(table.cellColour(row, column), kBlack) << row << "," << column;
    }
    EXPECT_EQ(table.cellColour(5, 1), kRed);
    EXPECT_EQ(table.cellColour(5, 0), kBlack);
    EXPECT_EQ(table.cellColour(6, 0), std::nullopt);  // the list's default colour
}

TEST(CellColourTable, CellsOutsideTheListAreRefusedAndChangeNothing) {
    struct Case {
        int row;
        int column;
    };
    for (Case c : {Case{kRows, 0}, Case{-1, 0}, Case{0, kColumns}, Case{0, -1}}) {
        CellColourTable table;
        EXPECT_EQ(table.setCellColor(c.row, c.column, kGreen, kRows, kColumns),
                  CellColourTable::kNothingSet)
            << c.row << "," << c.column;
        EXPECT_EQ(table.rowCount(), 0);
    }
    // A list without rows refuses even cell 0, 0.
    CellColourTable empty;
    EXPECT_EQ(empty.setCellColor(0, 0, kGreen, 0, kColumns), CellColourTable::kNothingSet);
}

TEST(CellColourTable, TheSecondSetReturnsTheFirstColour) {
    CellColourTable table;
    table.setCellColor(2, 2, kGreen, kRows, kColumns);
    EXPECT_EQ(table.setCellColor(2, 2, kRed, kRows, kColumns), kGreen);
    EXPECT_EQ(table.cellColour(2, 2), kRed);
}

TEST(CellColourTable, RowsStayWithTheirPositionsWhenTheListShrinks) {
    CellColourTable table;
    table.setCellColor(0, 0, kRed, kRows, kColumns);
    table.setCellColor(1, 0, kGreen, kRows, kColumns);
    // Item 0 deleted: the list has one row less, the table still holds both.
    EXPECT_EQ(table.cellColour(0, 0), kRed);
    // The bound is the count passed in, now 1, so row 1 is refused although the table still holds
    // it.
    EXPECT_EQ(table.setCellColor(1, 0, kBlue, 1, kColumns), CellColourTable::kNothingSet);
    EXPECT_EQ(table.rowCount(), 2);
}

TEST(CellColourTable, ARowMadeBeforeAColumnWasAddedReachesTheNewColumn) {
    CellColourTable table;
    table.setCellColor(0, 0, kRed, kRows, 2);
    // The row exists but is only two columns wide: its missing cell reads as black, whereas a
    // missing row gives nullopt.
    EXPECT_EQ(table.cellColour(0, 2), kBlack);
    EXPECT_EQ(table.setCellColor(0, 2, kGreen, kRows, 3), kBlack);
    EXPECT_EQ(table.cellColour(0, 2), kGreen);
    EXPECT_EQ(table.cellColour(0, 0), kRed);
}

}  // namespace
}  // namespace chain
