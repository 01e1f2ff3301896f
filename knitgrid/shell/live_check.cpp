#include "knitgrid/shell/live_check.h"

#include <algorithm>

namespace knitgrid {
namespace {

// From this share of the rows on, checking the whole document costs less
// than checking the rows one by one: the full check passes over rows that
// repeat the one above.
constexpr int kWholeCheckShare = 4;

void sortUnique(std::vector<int>& rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

// What a re-check of some rows can change: their problems, the cycle
// table's and the counts of each kind.
struct Outcome {
    std::vector<Problem> problems;
    std::array<int, kCheckKinds> counts{};
    int rows = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(const DocumentCheck& check, const std::vector<int>& rows) {
    Outcome outcome{check.tableProblems(), {}, check.rows()};
    for (int row : rows) {
        const std::span<const Problem> found = check.rowProblems(row);
        outcome.problems.insert(outcome.problems.end(), found.begin(), found.end());
    }
    for (std::size_t k = 0; k < kAllCheckKinds.size(); ++k)
        outcome.counts[k] = check.count(kAllCheckKinds[k]);
    return outcome;
}

}  // namespace

LiveCheck::LiveCheck(const CKnitgridDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LiveCheck::onTimer);
}

void LiveCheck::setSettings(const CheckSettings& settings) {
    m_check.setSettings(settings);
    m_everything = true;
    refresh();
}

void LiveCheck::refresh() {
    // The rows a stroke under way has written are not in a step yet: they
    // are checked now, and once more when the stroke is over, as its step
    // may put some of them back as they were or record nothing at all (a
    // shape dragged out and back).
    const std::vector<std::int32_t>& drawing = m_doc.m_history.pendingRows();
    if (drawing.empty()) {
        m_rows.insert(m_rows.end(), m_drawnRows.begin(), m_drawnRows.end());
        m_drawnRows.clear();
    } else {
        m_drawnRows.insert(m_drawnRows.end(), drawing.begin(), drawing.end());
        sortUnique(m_drawnRows);
        m_rows.insert(m_rows.end(), drawing.begin(), drawing.end());
    }
    if (!m_everything && m_rows.empty()) return;
    if (m_everything ||
        static_cast<long long>(m_rows.size()) * kWholeCheckShare >= m_doc.m_height) {
        m_check.checkAll(m_doc);
        m_rows.clear();
        m_everything = false;
        emit changed();
        return;
    }
    sortUnique(m_rows);
    const Outcome before = outcomeOf(m_check, m_rows);
    // The check itself turns to the whole document when the size, the
    // machine type or the colour table changed, and always checks the
    // cycle table again.
    m_check.recheckRows(m_doc, m_rows);
    // A stroke that rests (or a tool waiting for its second click) is checked
    // again at every tick; the window is told only of a change.
    const bool changedProblems = outcomeOf(m_check, m_rows) != before;
    m_rows.clear();
    if (changedProblems) emit changed();
}

void LiveCheck::scheduleRefresh() {
    if (!m_timer.isActive()) m_timer.start(0);
}

void LiveCheck::onTimer() {
    refresh();
    if (m_drawing && m_drawing()) m_timer.start(kDrawingRefresh);
}

void LiveCheck::cellsChanged(const EditStep* step) {
    if (step != nullptr && step->kind() == StepKind::Rows) {
        m_rows.insert(m_rows.end(), step->rows().begin(), step->rows().end());
    } else {
        // A row shift moves every row below it; a document command may have
        // changed anything.
        m_everything = true;
    }
    scheduleRefresh();
}

void LiveCheck::wholeDocumentChanged() {
    m_everything = true;
    scheduleRefresh();
}

}  // namespace knitgrid
