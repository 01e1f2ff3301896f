/*
 * Checks inserting and deleting a row in a picture of fixed height: later rows shift by one and a
 * blank row fills the gap. A table names the old row that each new row must show, and whole rows
 * of all three layers are compared with a copy of the document taken before the edit. Presses
 * outside the grid must be refused.
 */
#include "knitgrid/view/edit/row_edit.h"

#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace knitgrid::view {
namespace {

constexpr int kRows = 10;
constexpr int kBlank = -1;

struct RowCase {
    bool insert;
    int column;
    int row;
    // The old row every new row 0 .. 9 shows, kBlank for an emptied row.
    std::vector<int> source;
};

class RowEditTest : public EditFixture, public ::testing::WithParamInterface<RowCase> {
  protected:
    void SetUp() override {
        makePicture(4, kRows);
        // Inserting at row 3 pushes this mark out and moves the combo mark to row 4; deleting row
        // 3 lifts this mark to row 8 and removes the combo mark.
        cell(doc.m_rubber, 2, 9) = kRubberIndex;  // a mark in the last row
        cell(doc.m_combo, 4 + control::kSlow2, 3) = kRubberIndex;
    }
    std::vector<std::uint8_t> rowOf(const std::vector<std::uint8_t>& layer, int row) const {
        // Copying m_stride bytes brings the control columns into the comparison. The document's
        // own indexing also serves layers of the earlier copy, which have the same row layout.
        auto first = layer.begin() + static_cast<std::ptrdiff_t>(doc.cellIndex(row, 0));
        return {first, first + doc.m_stride};
    }
};

TEST_P(RowEditTest, RowsMoveInAllThreeLayersAndThePictureKeepsItsHeight) {
    const RowCase& c = GetParam();
    CKnitgridDoc before = doc;
    std::array<CycleRecord, kMaxCycles> cycles = doc.m_cycles;
    bool done = c.insert ? insertRow(doc, c.column, c.row) : deleteRow(doc, c.column, c.row);
    EXPECT_TRUE(done);
    EXPECT_EQ(doc.m_height, kRows);
    EXPECT_EQ(doc.m_cycles, cycles);
    std::vector<std::uint8_t> blank(static_cast<std::size_t>(doc.m_stride), kBaseIndex);
    for (auto layer : {&CKnitgridDoc::m_pattern, &CKnitgridDoc::m_rubber, &CKnitgridDoc::m_combo}) {
        for (int row = 0; row < kRows; ++row) {
            int from = c.source[static_cast<std::size_t>(row)];
            EXPECT_EQ(rowOf(doc.*layer, row), from == kBlank ? blank : rowOf(before.*layer, from))
                << "row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, RowEditTest,
                         ::testing::Values(
                             // Insert at row 3: the mark in row 9 is lost.
                             RowCase{true, 0, 3, {0, 1, 2, kBlank, 3, 4, 5, 6, 7, 8}},
                             // A press in the control columns counts too.
                             RowCase{true, 19, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, kBlank}},
                             RowCase{false, 2, 3, {0, 1, 2, 4, 5, 6, 7, 8, 9, kBlank}},
                             RowCase{false, 0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, kBlank}},
                             RowCase{false, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, kBlank}}));

TEST_F(RowEditTest, PressesOutsideTheGridDoNothing) {
    std::vector<std::uint8_t> before = doc.m_pattern;
    // The picture's 4 columns and the 16 control columns make 0 to 19 valid, so column 20 and row
    // 10 are the first ones past the grid.
    for (auto [column, row] :
         {std::pair{20, 0}, std::pair{-1, 0}, std::pair{0, 10}, std::pair{0, -1}}) {
        EXPECT_FALSE(insertRow(doc, column, row));
        EXPECT_FALSE(deleteRow(doc, column, row));
    }
    EXPECT_EQ(doc.m_pattern, before);
}

}  // namespace
}  // namespace knitgrid::view
