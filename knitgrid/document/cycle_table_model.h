#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace knitgrid {

class CKnitgridDoc;

// The decimal value of a cell text: its leading digits, 0 when there are
// none. Saturates far above 65535 instead of overflowing.
std::uint64_t leadingDigitsValue(std::string_view text);

// Dialog 143's table: one row of three free texts (start, end, cycles) per
// cycle record. Texts become numbers only on OK.
class CycleTableModel {
  public:
    static constexpr int kColumnCount = 3;
    static constexpr int kStartColumn = 0;
    static constexpr int kEndColumn = 1;
    static constexpr int kCyclesColumn = 2;
    static constexpr std::uint64_t kMaxValue = 65535;

    using Row = std::array<std::string, kColumnCount>;

    struct Column {
        std::string name;
        int width = 0;
        bool operator==(const Column&) const = default;
    };
    // The columns of a "name,width;name,width;…" text (text 2147).
    static std::vector<Column> parseColumns(std::string_view text);

    CycleTableModel() = default;
    // One row per record in use, each number written in decimal.
    explicit CycleTableModel(const CKnitgridDoc& doc);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }
    const std::string& text(int rowIndex, int column) const;
    void setText(int rowIndex, int column, std::string text);

    // The end cell is drawn red when its value is below the start's.
    bool endCellRed(int rowIndex) const;

    // Add: a row of three empty texts at the end, returned as the row to
    // select; refused with text 2144 at the limit of 20 rows.
    struct AddResult {
        std::optional<int> addedRow;
        int refusalText = 0;
    };
    AddResult add();

    // Delete: removes the first selected row; refused with text 2146 when
    // none is selected. The row above becomes selected (the new first row
    // when the first was deleted, none when the table became empty).
    struct DeleteResult {
        std::optional<int> selectRow;
        int refusalText = 0;
    };
    DeleteResult remove(std::optional<int> firstSelected);

    // A click on a column header: ascending on the first click of a column,
    // reversed on each further click of the same one. Two rows compare by
    // their texts in that column, as numbers when the first row's text is
    // digits only (the empty text too), as text otherwise; equal texts of the
    // first column are decided by the second.
    void sortBy(int column);
    std::optional<int> sortColumn() const { return m_sortColumn; }
    bool ascending() const { return m_ascending; }

    // OK: refuses a value above 65535 with text 2214 and names the cell;
    // otherwise the rows become the records in use, in the order shown, and
    // the records beyond keep their values.
    struct ApplyResult {
        int refusalText = 0;
        int row = 0;
        int column = 0;
    };
    ApplyResult apply(CKnitgridDoc& doc) const;

  private:
    int compareRows(const Row& a, const Row& b, int column) const;

    std::vector<Row> m_rows;
    std::optional<int> m_sortColumn;
    bool m_ascending = true;
};

}  // namespace knitgrid
