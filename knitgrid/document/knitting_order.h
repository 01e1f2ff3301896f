#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "knitgrid/document/row_span.h"

namespace knitgrid {

class CKnitgridDoc;
struct CycleRecord;

// One cycle record that knits: `cycles` courses from the rows firstRow ..
// lastRow taken in turn, starting at course `firstCourse` of the sock.
struct KnittingRun {
    int record = 0;    // its index in the cycle table
    int firstRow = 0;  // the record's start row
    int lastRow = 0;   // its end row, clipped to the last row of the pattern
    int cycles = 0;    // courses knitted, at least 1
    std::size_t firstCourse = 0;

    int rowCount() const { return lastRow - firstRow + 1; }
    bool operator==(const KnittingRun&) const = default;
};

// The courses of a whole sock in the order the machine knits them.
struct KnittingOrder {
    std::vector<std::int32_t> rows;  // the pattern row of every course
    std::vector<KnittingRun> runs;   // the records that knit, in table order

    std::size_t courseCount() const { return rows.size(); }
};

// How the machine reads the cycle table, in this one place:
//  - the records in use (the first m_cycleCount, at most kMaxCycles) are
//    knitted in table order, one after the other;
//  - a record (start s, end e, cycles c) knits c courses from the rows
//    s .. e, e clipped to the last row, taking them in turn and starting
//    again at s: course k of the record knits row s + (k mod (e − s + 1));
//  - a record whose (clipped) end lies below its start, or with 0 cycles,
//    knits nothing; so does a table with no record in use.
// A new file's record (0, H, H) therefore knits every row once, and
// (10, 19, 30) knits rows 10 .. 19 three times. Everything that shows the
// knitted sock, checks the table or draws its records takes them from here.

// The number of records in use.
int cycleRecordsInUse(const CKnitgridDoc& doc);

// The picture rows s .. e (e clipped) a record of a picture `height` rows
// high knits; nothing when it knits nothing.
std::optional<RowSpan> cycleRecordRows(const CycleRecord& record, int height);

// Every course of the sock.
KnittingOrder knittingOrder(const CKnitgridDoc& doc);

}  // namespace knitgrid
