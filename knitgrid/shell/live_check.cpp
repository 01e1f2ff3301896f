#include "knitgrid/shell/live_check.h"

#include <algorithm>

namespace knitgrid {
namespace {

// From this share of the rows on, checking the whole document costs less
// than checking the rows one by one: the full check passes over rows that
// repeat the one above.
constexpr int kWholeCheckShare = 4;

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
    // The rows a stroke under way has written are not in a step yet; they
    // are checked now and again when its step is recorded.
    const std::vector<std::int32_t>& drawing = m_doc.m_history.pendingRows();
    m_rows.insert(m_rows.end(), drawing.begin(), drawing.end());
    if (m_everything ||
        static_cast<long long>(m_rows.size()) * kWholeCheckShare >= m_doc.m_height) {
        m_check.checkAll(m_doc);
    } else {
        std::sort(m_rows.begin(), m_rows.end());
        m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
        // The check itself turns to the whole document when the size, the
        // machine type or the colour table changed, and always checks the
        // cycle table again.
        m_check.recheckRows(m_doc, m_rows);
    }
    m_rows.clear();
    m_everything = false;
    emit changed();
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
