#include "knitgrid/document/document_check.h"

#include <algorithm>
#include <numeric>

#include "knitgrid/document/check_cycles.h"
#include "knitgrid/document/check_rows.h"
#include "knitgrid/document/hly_spacing.h"

namespace knitgrid {

namespace {

// The checks of one row. Rows without problems, by far the most, cost a fast
// pass per layer; only a row that fails one is looked at cell by cell.
class RowChecker {
  public:
    RowChecker(const CKnitgridDoc& doc, const CheckSettings& settings)
        : m_doc(doc),
          m_settings(settings),
          m_slots(doc.m_machineType, doc.app().colorTable()),
          m_slotRun(m_slots.onlyRun()),
          m_width(doc.m_width) {}

    const std::uint8_t* patternRow(int row) const {
        return m_doc.m_pattern.data() + m_doc.cellIndex(row, 0);
    }

    // One pass over the row's layers: whether its pattern repeats the row
    // above (none for the first) and whether its marks are well formed.
    RowScan scan(int row) const {
        const std::size_t at = m_doc.cellIndex(row, 0);
        return scanRow(patternRow(row), row > 0 ? patternRow(row - 1) : nullptr,
                       m_doc.m_rubber.data() + at, m_doc.m_combo.data() + at, m_width, m_slotRun);
    }

    // The problems read from the pattern layer alone; `hasSlots` when a scan
    // found that every cell has a slot.
    void addPatternProblems(int row, std::vector<Problem>& out, bool hasSlots = false) const {
        const std::uint8_t* pattern = patternRow(row);
        if (!rowKeepsSpacing(pattern, m_width)) addSpacingPairs(pattern, m_width, row, out);
        if (!hasSlots && !m_slots.rowHasSlots(pattern, m_width)) {
            addNoSlotRuns(pattern, m_width, row, m_slots, out);
        }
        if (m_settings.longestFloat) {
            addFloats(pattern, m_width, row, *m_settings.longestFloat, out);
        }
    }

    void addMarkProblems(int row, std::vector<Problem>& out) const {
        if (!rowMarksWellFormed(rubberRow(row), comboRow(row), m_width)) addMarkRuns(row, out);
    }
    // The runs of ill-formed marks, for a row known to have some.
    void addMarkRuns(int row, std::vector<Problem>& out) const {
        knitgrid::addMarkRuns(rubberRow(row), comboRow(row), m_width, row, out);
    }

  private:
    const std::uint8_t* rubberRow(int row) const {
        return m_doc.m_rubber.data() + m_doc.cellIndex(row, 0);
    }
    const std::uint8_t* comboRow(int row) const {
        return m_doc.m_combo.data() + m_doc.cellIndex(row, 0);
    }

    const CKnitgridDoc& m_doc;
    const CheckSettings& m_settings;
    SlotRule m_slots;
    std::optional<ValueRange> m_slotRun;
    int m_width;
};

bool layersCoverGrid(const CKnitgridDoc& doc) {
    const std::size_t cells = doc.layerSize();
    return doc.m_width > 0 && doc.m_height > 0 && doc.m_pattern.size() >= cells &&
           doc.m_rubber.size() >= cells && doc.m_combo.size() >= cells;
}

// Problems of one row sorted in kind order, keeping each kind's own order.
void sortByKind(std::vector<Problem>& problems) {
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return kindIndex(a.kind) < kindIndex(b.kind);
    });
}

}  // namespace

void DocumentCheck::setSettings(const CheckSettings& settings) {
    m_settings = settings;
}

DocumentCheck::Basis DocumentCheck::basisOf(const CKnitgridDoc& doc) const {
    return {doc.m_width, doc.m_height, doc.m_machineType, doc.app().colorTable(), m_settings};
}

int DocumentCheck::totalCount() const {
    return std::accumulate(m_totals.begin(), m_totals.end(), 0);
}

void DocumentCheck::addRowCounts(const RowResult& row, int sign) {
    for (std::size_t k = 0; k < m_totals.size(); ++k)
        m_totals[k] += sign * static_cast<int>(row.counts[k]);
}

// Keeps what a row's checks found: every problem counted, at most
// kListedPerRowKind of each kind listed.
void DocumentCheck::storeRow(int row, std::vector<Problem>& found) {
    RowResult& result = m_rows[static_cast<std::size_t>(row)];
    addRowCounts(result, -1);
    result.counts.fill(0);
    result.listed.clear();
    if (!found.empty()) {
        sortByKind(found);
        for (const Problem& p : found) {
            std::uint32_t& n = result.counts[static_cast<std::size_t>(kindIndex(p.kind))];
            if (n++ < static_cast<std::uint32_t>(kListedPerRowKind)) result.listed.push_back(p);
        }
    }
    addRowCounts(result, +1);
}

void DocumentCheck::copyPatternCounts(int from, int to) {
    RowResult& target = m_rows[static_cast<std::size_t>(to)];
    const RowResult& source = m_rows[static_cast<std::size_t>(from)];
    addRowCounts(target, -1);
    for (CheckKind kind : {CheckKind::Spacing, CheckKind::NoSlot, CheckKind::Float}) {
        const auto k = static_cast<std::size_t>(kindIndex(kind));
        target.counts[k] = source.counts[k];
    }
    addRowCounts(target, +1);
}

void DocumentCheck::checkTable(const CKnitgridDoc& doc) {
    for (const Problem& p : m_table)
        --m_totals[static_cast<std::size_t>(kindIndex(p.kind))];
    m_table.clear();
    addCycleProblems(doc, m_table);
    for (const Problem& p : m_table)
        ++m_totals[static_cast<std::size_t>(kindIndex(p.kind))];
}

// Patterns repeat rows a lot (a motif is knitted over several courses): a
// pattern row equal to the one before it has the same pattern problems. One
// pass over each row's layers tells whether it repeats the row above and
// whether its marks are well formed; only what that pass cannot settle is
// looked at again.
void DocumentCheck::checkAll(const CKnitgridDoc& doc) {
    ++m_generation;
    m_basis = basisOf(doc);
    m_totals.fill(0);
    m_table.clear();
    if (!layersCoverGrid(doc)) {
        m_rows.clear();
        return;
    }
    const int height = doc.m_height;
    m_rows.resize(static_cast<std::size_t>(height));
    for (RowResult& row : m_rows) {
        row.listed.clear();
        row.counts.fill(0);
    }
    RowChecker checker(doc, m_settings);
    for (int r = 0; r < height; ++r) {
        m_scratch.clear();
        const RowScan scan = checker.scan(r);
        const bool repeated = scan.patternRepeats;
        if (repeated) {
            for (const Problem& p : m_rows[static_cast<std::size_t>(r - 1)].listed) {
                if (p.kind == CheckKind::Marks) continue;
                m_scratch.push_back(p);
                m_scratch.back().row = r;
            }
        } else {
            checker.addPatternProblems(r, m_scratch, scan.hasSlots);
        }
        if (!scan.marksWellFormed) checker.addMarkRuns(r, m_scratch);
        if (m_scratch.empty()) continue;
        storeRow(r, m_scratch);
        // Past the listing limit the row above kept only its first problems:
        // its counts are the true ones.
        if (repeated) copyPatternCounts(r - 1, r);
    }
    checkTable(doc);
}

void DocumentCheck::recheckRows(const CKnitgridDoc& doc, std::span<const int> rows) {
    if (basisOf(doc) != m_basis || !layersCoverGrid(doc) ||
        m_rows.size() != static_cast<std::size_t>(doc.m_height)) {
        checkAll(doc);
        return;
    }
    ++m_generation;
    RowChecker checker(doc, m_settings);
    for (int r : rows) {
        if (r < 0 || r >= doc.m_height) continue;
        m_scratch.clear();
        checker.addPatternProblems(r, m_scratch);
        checker.addMarkProblems(r, m_scratch);
        storeRow(r, m_scratch);
    }
    checkTable(doc);
}

std::vector<Problem> DocumentCheck::problems(CheckKind kind) const {
    if (!isRowKind(kind)) {
        std::vector<Problem> table;
        std::copy_if(m_table.begin(), m_table.end(), std::back_inserter(table),
                     [kind](const Problem& p) { return p.kind == kind; });
        return table;
    }
    std::vector<Problem> listed;
    const auto k = static_cast<std::size_t>(kindIndex(kind));
    for (const RowResult& row : m_rows) {
        if (row.counts[k] == 0) continue;
        std::copy_if(row.listed.begin(), row.listed.end(), std::back_inserter(listed),
                     [kind](const Problem& p) { return p.kind == kind; });
    }
    return listed;
}

std::span<const Problem> DocumentCheck::rowProblems(int row) const {
    if (row < 0 || row >= rows()) return {};
    return m_rows[static_cast<std::size_t>(row)].listed;
}

void forEachProblem(const CKnitgridDoc& doc, const CheckSettings& settings,
                    const std::function<void(const Problem&)>& take) {
    std::vector<Problem> table;
    addCycleProblems(doc, table);
    const bool rows = layersCoverGrid(doc);
    RowChecker checker(doc, settings);
    std::vector<Problem> found;
    for (CheckKind kind : kAllCheckKinds) {
        if (!isRowKind(kind)) {
            for (const Problem& p : table) {
                if (p.kind == kind) take(p);
            }
            continue;
        }
        for (int r = 0; rows && r < doc.m_height; ++r) {
            found.clear();
            if (kind == CheckKind::Marks) {
                checker.addMarkProblems(r, found);
            } else {
                checker.addPatternProblems(r, found);
            }
            for (const Problem& p : found) {
                if (p.kind == kind) take(p);
            }
        }
    }
}

}  // namespace knitgrid
