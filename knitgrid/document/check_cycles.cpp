/*
 * Checks the cycle table against the picture's height and appends its findings to the caller's
 * list. One pass over the records reports their own faults and collects their rows; the collected
 * spans are then sorted by first row so that the gaps between them can be reported.
 */
#include "knitgrid/document/check_cycles.h"

#include <algorithm>
#include <cstddef>

namespace knitgrid {
namespace {

Problem cycleProblem(int record, CycleFault fault) {
    Problem p;
    p.kind = CheckKind::Cycle;
    p.record = record;
    p.fault = fault;
    return p;
}

bool overlaps(const RowSpan& a, const RowSpan& b) {
    return a.first <= b.last && b.first <= a.last;
}

}  // namespace

void addCycleProblems(const CKnitgridDoc& doc, std::vector<Problem>& out) {
    const int height = doc.m_height;
    if (height <= 0) return;
    const int records = cycleRecordsInUse(doc);
    std::vector<std::optional<RowSpan>> covered;
    for (int i = 0; i < records; ++i) {
        const CycleRecord& record = doc.m_cycles[static_cast<std::size_t>(i)];
        const std::optional<RowSpan> rows = cycleRecordRows(record, height);
        if (record.end < record.start) out.push_back(cycleProblem(i, CycleFault::Reversed));
        // The end may equal the height but the start may not: with 10 rows, start 9 and end 10
        // pass, start 10 does not.
        if (record.start >= height || record.end > height) {
            out.push_back(cycleProblem(i, CycleFault::Beyond));
        }
        // `covered` holds only earlier records here, so the later of two clashing records is
        // reported, once however many it meets.
        const bool overlapping =
            rows && std::any_of(covered.begin(), covered.end(), [&](const auto& earlier) {
                return earlier && overlaps(*earlier, *rows);
            });
        if (overlapping) out.push_back(cycleProblem(i, CycleFault::Overlap));
        covered.push_back(rows);
    }

    // The uncovered rows: the spans sorted, the gaps between them.
    std::vector<RowSpan> spans;
    for (const auto& rows : covered) {
        if (rows) spans.push_back(*rows);
    }
    std::sort(spans.begin(), spans.end(),
              [](const RowSpan& a, const RowSpan& b) { return a.first < b.first; });
    int next = 0;  // the first row not known to be covered
    auto addGap = [&](int upTo) {
        if (upTo <= next) return;
        Problem p;
        p.kind = CheckKind::Uncovered;
        p.from = next;
        p.to = upTo - 1;
        out.push_back(p);
    };
    for (const RowSpan& span : spans) {
        addGap(span.first);
        // A span may lie inside an earlier one: after 0 .. 9, a span 2 .. 4 must leave `next` at
        // 10.
        next = std::max(next, span.last + 1);
    }
    addGap(height);
}

}  // namespace knitgrid
