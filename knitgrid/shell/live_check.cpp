#include "knitgrid/shell/live_check.h"

#include <vector>

namespace knitgrid {

LiveCheck::LiveCheck(const CKnitgridDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LiveCheck::onTimer);
}

void LiveCheck::setSettings(const CheckSettings& settings) {
    m_check.setSettings(settings);
    m_check.checkAll(m_doc);
    m_prints.changedRows(m_doc);
    emit changed();
}

void LiveCheck::refresh() {
    // The check itself turns to the whole document when the size, the
    // machine type or the colour table changed.
    m_check.recheckRows(m_doc, m_prints.changedRows(m_doc));
    emit changed();
}

void LiveCheck::scheduleRefresh() {
    if (!m_timer.isActive()) m_timer.start(0);
}

void LiveCheck::onTimer() {
    refresh();
    if (m_drawing && m_drawing()) m_timer.start(kDrawingRefresh);
}

void LiveCheck::rowsChanged(std::span<const int> rows) {
    // The fingerprints still hold the rows' old cells: the next refresh
    // finds them changed and checks them once more, which does no harm.
    m_check.recheckRows(m_doc, rows);
    emit changed();
}

}  // namespace knitgrid
