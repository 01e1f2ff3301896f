#pragma once

#include <optional>
#include <vector>

#include "knitgrid/document/check_problems.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/row_span.h"

namespace knitgrid {

// The rows a cycle record knits, read as the knitting order reads the table
// (knitting_order.h): rows start .. end, both included, taken in turn for
// `cycles` courses. An end past the last row stands for the last row (a new
// file's record is (0, H, H)); an end below the start, or no cycles, knits
// nothing; rows from the height on do not exist. Returns the picture rows
// the record covers, or nothing.
std::optional<RowSpan> cycleRecordRows(const CycleRecord& record, int height);

// The cycle records in use (the first m_cycleCount, at most 20).
int cycleRecordsInUse(const CKnitgridDoc& doc);

// The problems of the cycle table, in record order (for one record: reversed,
// beyond, overlap), then the runs of rows no record covers. Nothing for a
// document without rows.
void addCycleProblems(const CKnitgridDoc& doc, std::vector<Problem>& out);

}  // namespace knitgrid
