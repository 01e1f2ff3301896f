/*
 * Keeps one colour per cell in rows that are created on demand. setCellColor checks the cell
 * against the list size its caller passes, while cellColour knows only the rows stored so far, so
 * the two can differ on whether a cell exists.
 */
#include "chain/model/cell_colour_table.h"

#include <cstddef>

namespace chain {

std::int64_t CellColourTable::setCellColor(int row, int column, Colour colour, int rowCount,
                                           int columnCount) {
    if (column < 0 || column >= columnCount || row < 0 || row >= rowCount) return kNothingSet;
    // Setting row 3 of an empty table adds rows 0 to 3, which keeps a row's index equal to its
    // list position.
    while (static_cast<int>(m_rows.size()) <= row)
        m_rows.emplace_back(static_cast<std::size_t>(columnCount), kBlack);
    std::vector<Colour>& cells = m_rows[static_cast<std::size_t>(row)];
    // A row made while the list had fewer columns grows to reach the new ones.
    if (static_cast<int>(cells.size()) <= column)
        cells.resize(static_cast<std::size_t>(columnCount), kBlack);
    const Colour previous = cells[static_cast<std::size_t>(column)];
    cells[static_cast<std::size_t>(column)] = colour;
    return previous;
}

std::optional<Colour> CellColourTable::cellColour(int row, int column) const {
    if (row < 0 || row >= rowCount()) return std::nullopt;
    const std::vector<Colour>& cells = m_rows[static_cast<std::size_t>(row)];
    // The row exists but is too short, so the cell counts as never coloured.
    if (column < 0 || column >= static_cast<int>(cells.size())) return kBlack;
    return cells[static_cast<std::size_t>(column)];
}

}  // namespace chain
