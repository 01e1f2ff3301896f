#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chain/model/name_tables.h"

namespace chain {

// The text colours of the cells of a report list (the colour list control).
// Colour row r belongs to list row position r, not to the item that sits
// there: inserting or deleting items moves no colour row, so a list that
// changes its items recolours the rows it touched. Rows are only ever added,
// each starting black in every cell.
class CellColourTable {
  public:
    // SetCellColor's answer when the cell does not exist in the list.
    static constexpr std::int64_t kNothingSet = -1;

    // Sets cell (row, column) of a list of `rowCount` items and `columnCount`
    // columns and returns the colour it had, or kNothingSet (changing nothing)
    // when the list has no such cell. Missing colour rows up to `row` are
    // added with one black cell per column.
    std::int64_t setCellColor(int row, int column, Colour colour, int rowCount, int columnCount);

    // The colour to draw cell (row, column) with, none when the table holds no
    // colour row `row` (the list's default colour applies).
    std::optional<Colour> cellColour(int row, int column) const;

    int rowCount() const { return static_cast<int>(m_rows.size()); }

  private:
    std::vector<std::vector<Colour>> m_rows;
};

}  // namespace chain
