#pragma once

#include <optional>
#include <vector>

#include "knitgrid/document/check_problems.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/knitting_order.h"

namespace knitgrid {

// The records in use and the rows each knits are read from the table as the
// knitting order reads it (knitting_order.h: cycleRecordsInUse,
// cycleRecordRows), so the check and the knitted sock never disagree.

// The problems of the cycle table, in record order (for one record: reversed,
// beyond, overlap), then the runs of rows no record covers. Nothing for a
// document without rows.
void addCycleProblems(const CKnitgridDoc& doc, std::vector<Problem>& out);

}  // namespace knitgrid
