#pragma once

#include <optional>
#include <vector>

#include "knitgrid/document/check_problems.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {

// Rows first .. last of the picture, both included.
struct RowSpan {
    int first = 0;
    int last = 0;
    bool operator==(const RowSpan&) const = default;
};

// How the machine reads a cycle record, as far as it is known: the record
// repeats rows start .. end, both included, `cycles` times. An end equal to
// the picture's height stands for the last row (a new file's record is
// (0, H, H)); an end below the start covers nothing; rows from the height
// on do not exist. Returns the picture rows the record covers, or nothing.
std::optional<RowSpan> cycleRecordRows(const CycleRecord& record, int height);

// The cycle records in use (the first m_cycleCount, at most 20).
int cycleRecordsInUse(const CKnitgridDoc& doc);

// The problems of the cycle table, in record order (for one record: reversed,
// beyond, overlap), then the runs of rows no record covers. Nothing for a
// document without rows.
void addCycleProblems(const CKnitgridDoc& doc, std::vector<Problem>& out);

}  // namespace knitgrid
