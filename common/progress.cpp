/*
 * Calls the sink and turns its refusal into Cancelled; report() needs a sink, which update()
 * checks.
 */
#include "common/progress.h"

namespace common {

void ProgressMeter::report(int percent) const {
    m_last = percent;
    if (!m_sink->progress(percent)) throw Cancelled();
}

void ProgressMeter::check() const {
    if (m_sink == nullptr) return;
    // Before the first report m_last is -1, so the start of the share is sent instead.
    if (!m_sink->progress(m_last < m_from ? m_from : m_last)) throw Cancelled();
}

}  // namespace common
