/*
 * Expands the cycle table into one pattern row per course, in knitting order, passing over the
 * records for which cycleRecordRows returns nothing.
 */
#include "knitgrid/document/knitting_order.h"

#include <algorithm>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {

int cycleRecordsInUse(const CKnitgridDoc& doc) {
    return std::clamp<int>(doc.m_cycleCount, 0, kMaxCycles);
}

std::optional<RowSpan> cycleRecordRows(const CycleRecord& record, int height) {
    const RowSpan rows{record.start, std::min<int>(record.end, height - 1)};
    if (rows.empty() || record.cycles == 0) return std::nullopt;
    return rows;
}

KnittingOrder knittingOrder(const CKnitgridDoc& doc) {
    KnittingOrder order;
    const int inUse = cycleRecordsInUse(doc);
    for (int i = 0; i < inUse; ++i) {
        const CycleRecord& record = doc.m_cycles[static_cast<std::size_t>(i)];
        const std::optional<RowSpan> rows = cycleRecordRows(record, doc.m_height);
        if (!rows) continue;
        // order.rows.size() is this run's first course only while its own rows are not yet
        // appended.
        KnittingRun run{i, rows->first, rows->last, record.cycles, order.rows.size()};
        order.runs.push_back(run);
        order.rows.reserve(order.rows.size() + static_cast<std::size_t>(run.cycles));
        // Record (10, 12, 5) gives rows 10, 11, 12, 10, 11: the last turn may stop partway.
        for (int k = 0; k < run.cycles; ++k)
            order.rows.push_back(run.firstRow + k % run.rowCount());
    }
    return order;
}

}  // namespace knitgrid
