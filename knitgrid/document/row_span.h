#pragma once

namespace knitgrid {

// An inclusive range of rows, first to last; empty when last lies before first.
struct RowSpan {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
    bool operator==(const RowSpan&) const = default;
};

}  // namespace knitgrid
