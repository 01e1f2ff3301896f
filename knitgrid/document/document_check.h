#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "knitgrid/document/check_problems.h"
#include "knitgrid/document/colors.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {

// The problems of a document, kept by row so that after an edit only the rows
// it changed are checked again. The problems of one row are listed up to a
// limit per kind (a noisy picture can break the spacing rule thousands of
// times in a row); the counts always cover all of them.
class DocumentCheck {
  public:
    // Problems of one kind listed per row at most.
    static constexpr int kListedPerRowKind = 200;

    explicit DocumentCheck(CheckSettings settings = {}) : m_settings(settings) {}

    const CheckSettings& settings() const { return m_settings; }
    // New settings take effect at the next check, which then checks everything.
    void setSettings(const CheckSettings& settings);

    // Checks the whole document.
    void checkAll(const CKnitgridDoc& doc);
    // Checks the given rows again and the cycle table, after an edit that
    // changed the cells of those rows only; rows outside the picture are
    // left out. When the picture's size, the machine type, the colour table
    // or the settings changed since the last check, checks everything.
    void recheckRows(const CKnitgridDoc& doc, std::span<const int> rows);
    // The same for the cycle table alone (the cells did not change).
    void recheckCycles(const CKnitgridDoc& doc) { recheckRows(doc, {}); }

    // How many problems of a kind there are, listed or not.
    int count(CheckKind kind) const { return m_totals[static_cast<std::size_t>(kindIndex(kind))]; }
    int totalCount() const;
    bool clean() const { return totalCount() == 0; }
    // The listed problems of a kind, by row then column (as the tool writes them).
    std::vector<Problem> problems(CheckKind kind) const;
    // The listed problems of one row, in kind order; none outside the picture.
    std::span<const Problem> rowProblems(int row) const;
    // The problems of the cycle table: cycle records, then uncovered rows.
    const std::vector<Problem>& tableProblems() const { return m_table; }
    // The rows the last check covered.
    int rows() const { return static_cast<int>(m_rows.size()); }
    // Grows with every check that may have changed the problems.
    std::uint64_t generation() const { return m_generation; }

  private:
    // What the row problems depend on besides the cells.
    struct Basis {
        int width = -1;
        int height = -1;
        int machineType = 0;
        ColorTable colors{};
        CheckSettings settings;
        bool operator==(const Basis&) const = default;
    };
    struct RowResult {
        std::vector<Problem> listed;
        std::array<std::uint32_t, kCheckKinds> counts{};
    };

    Basis basisOf(const CKnitgridDoc& doc) const;
    void storeRow(int row, std::vector<Problem>& found);
    void addRowCounts(const RowResult& row, int sign);
    void copyPatternCounts(int from, int to);
    void checkTable(const CKnitgridDoc& doc);

    CheckSettings m_settings;
    Basis m_basis;
    std::vector<RowResult> m_rows;
    std::vector<Problem> m_table;
    std::array<int, kCheckKinds> m_totals{};
    std::vector<Problem> m_scratch;
    std::uint64_t m_generation = 0;
};

// Every problem of a document in the order DocumentCheck lists them (kinds in
// order, each by row then column), none left out, handed over one by one so
// that none need be kept.
void forEachProblem(const CKnitgridDoc& doc, const CheckSettings& settings,
                    const std::function<void(const Problem&)>& take);

}  // namespace knitgrid
