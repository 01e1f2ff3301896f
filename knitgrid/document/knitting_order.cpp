#include "knitgrid/document/knitting_order.h"

#include <algorithm>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {

KnittingOrder knittingOrder(const CKnitgridDoc& doc) {
    KnittingOrder order;
    const int lastRow = doc.m_height - 1;
    const int inUse = std::clamp<int>(doc.m_cycleCount, 0, kMaxCycles);
    for (int i = 0; i < inUse; ++i) {
        const CycleRecord& record = doc.m_cycles[static_cast<std::size_t>(i)];
        KnittingRun run{i, record.start, std::min<int>(record.end, lastRow), record.cycles,
                        order.rows.size()};
        if (run.lastRow < run.firstRow || run.cycles == 0) continue;
        order.runs.push_back(run);
        order.rows.reserve(order.rows.size() + static_cast<std::size_t>(run.cycles));
        for (int k = 0; k < run.cycles; ++k)
            order.rows.push_back(run.firstRow + k % run.rowCount());
    }
    return order;
}

}  // namespace knitgrid
