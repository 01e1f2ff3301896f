/*
 * Keeps a text copy of a document's cycle records so that they can be edited freely before
 * anything is written back. The constructor turns the records into rows of decimal text, the
 * editing calls change those rows alone, and apply() reads them back as numbers, either for the
 * whole table or not at all. The red end cell, numeric sorting and apply() share
 * leadingDigitsValue(), so they agree on what a cell is worth.
 */
#include "knitgrid/document/cycle_table_model.h"

#include <algorithm>
#include <utility>

#include "common/ini_file.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

// Far above any value a cell may hold; parsing stops growing here.
constexpr std::uint64_t kSaturation = std::uint64_t{1} << 40;
constexpr char kPairSeparator = ';';
constexpr char kNameSeparator = ',';

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An empty text passes too, so compareRows() treats an empty cell as the number 0.
bool digitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isDigit);
}

int sign(std::uint64_t a, std::uint64_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

std::uint64_t leadingDigitsValue(std::string_view text) {
    std::uint64_t value = 0;
    for (char c : text) {
        if (!isDigit(c)) break;
        // Clamping after each digit keeps value * 10 + 9 far inside 64 bits however long the text
        // is. "12a3" gives 12.
        value = std::min(value * 10 + static_cast<std::uint64_t>(c - '0'), kSaturation);
    }
    return value;
}

std::vector<CycleTableModel::Column> CycleTableModel::parseColumns(std::string_view text) {
    std::vector<Column> columns;
    while (!text.empty()) {
        std::size_t end = text.find(kPairSeparator);
        std::string_view pair = text.substr(0, end);
        // The rest is cut off before the comma test, so skipping a pair still moves the loop on:
        // "a,10;b;c,5" yields a with 10 and c with 5.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::size_t comma = pair.find(kNameSeparator);
        if (comma == std::string_view::npos) continue;
        columns.push_back({std::string(pair.substr(0, comma)),
                           static_cast<int>(common::leadingInteger(pair.substr(comma + 1)))});
    }
    return columns;
}

CycleTableModel::CycleTableModel(const CKnitgridDoc& doc) {
    // The clamp bounds the index into m_cycles; a negative count gives an empty table.
    int inUse = std::clamp(doc.m_cycleCount, 0, kMaxCycles);
    for (int i = 0; i < inUse; ++i) {
        const CycleRecord& record = doc.m_cycles[static_cast<std::size_t>(i)];
        m_rows.push_back({std::to_string(record.start), std::to_string(record.end),
                          std::to_string(record.cycles)});
    }
}

const std::string& CycleTableModel::text(int rowIndex, int column) const {
    // A negative index becomes a huge size_t, so at() throws for it as it does for one past the
    // end.
    return row(rowIndex).at(static_cast<std::size_t>(column));
}

void CycleTableModel::setText(int rowIndex, int column, std::string text) {
    m_rows.at(static_cast<std::size_t>(rowIndex)).at(static_cast<std::size_t>(column)) =
        std::move(text);
}

bool CycleTableModel::endCellRed(int rowIndex) const {
    return leadingDigitsValue(text(rowIndex, kEndColumn)) <
           leadingDigitsValue(text(rowIndex, kStartColumn));
}

CycleTableModel::AddResult CycleTableModel::add() {
    if (rowCount() >= kMaxCycles) return {std::nullopt, text::kMaxCycleRows};
    m_rows.emplace_back();
    return {rowCount() - 1, 0};
}

CycleTableModel::DeleteResult CycleTableModel::remove(std::optional<int> firstSelected) {
    if (!firstSelected || *firstSelected < 0 || *firstSelected >= rowCount()) {
        return {std::nullopt, text::kSelectRowFirst};
    }
    m_rows.erase(m_rows.begin() + *firstSelected);
    if (m_rows.empty()) return {std::nullopt, 0};
    // Deleting row 3 selects row 2; deleting row 0 selects 0, the row that moved up.
    return {std::max(*firstSelected - 1, 0), 0};
}

int CycleTableModel::compareRows(const Row& a, const Row& b, int column) const {
    const std::string& left = a[static_cast<std::size_t>(column)];
    const std::string& right = b[static_cast<std::size_t>(column)];
    // As numbers "10" sorts after "9", while as text "x10" sorts before "x9".
    if (digitsOnly(left)) return sign(leadingDigitsValue(left), leadingDigitsValue(right));
    int byText = left.compare(right);
    if (byText == 0 && column == kStartColumn) return compareRows(a, b, kEndColumn);
    return byText < 0 ? -1 : byText > 0 ? 1 : 0;
}

void CycleTableModel::sortBy(int column) {
    // The direction must be settled before m_sortColumn is overwritten, or each click would look
    // like a repeated one.
    m_ascending = m_sortColumn == column ? !m_ascending : true;
    m_sortColumn = column;
    // The comparison looks only at the first row's text to choose between
    // numbers and text, so it is no strict order: a plain insertion sort
    // stays well defined with it.
    for (std::size_t i = 1; i < m_rows.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            int order = compareRows(m_rows[j - 1], m_rows[j], column);
            // Stopping at 0 as well leaves rows that compare equal in their order, in both
            // directions.
            if ((m_ascending ? order : -order) <= 0) break;
            std::swap(m_rows[j - 1], m_rows[j]);
        }
    }
}

CycleTableModel::ApplyResult CycleTableModel::apply(CKnitgridDoc& doc) const {
    // All cells are tested before the first write, so a refusal leaves the document untouched.
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < kColumnCount; ++c) {
            if (leadingDigitsValue(text(r, c)) > kMaxValue) {
                return {text::kCycleValueOutOfRange, r, c};
            }
        }
    }
    doc.m_cycleCount = rowCount();
    for (int r = 0; r < rowCount(); ++r) {
        auto value = [&](int c) {
            // The check above makes this narrowing lossless.
            return static_cast<std::uint16_t>(leadingDigitsValue(text(r, c)));
        };
        doc.m_cycles[static_cast<std::size_t>(r)] = {value(kStartColumn), value(kEndColumn),
                                                     value(kCyclesColumn)};
    }
    return {};
}

}  // namespace knitgrid
