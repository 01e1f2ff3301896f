#pragma once

#include <cstdint>

#include "chain/controls/report_list.h"
#include "chain/model/cell_colour_table.h"

namespace chain {

// A report list whose cells carry their own text colours. The colours sit in
// a table of colour rows bound to row positions (see CellColourTable): the
// owner recolours the rows it changed after inserting or deleting items. Rows
// without a colour row, and every cell background, keep the list's defaults.
class CColorListCtrl : public CReportList {
    Q_OBJECT
  public:
    explicit CColorListCtrl(QWidget* parent = nullptr);

    // Sets the text colour (0x00BBGGRR) of cell (row, column) and returns its
    // previous colour, or -1 when the list has no such cell.
    std::int64_t SetCellColor(int row, int column, std::uint32_t color);

    const CellColourTable& colourTable() const { return m_colours; }

  private:
    CellColourTable m_colours;
};

}  // namespace chain
