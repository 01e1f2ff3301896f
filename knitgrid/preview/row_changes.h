#pragma once

#include <cstdint>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::preview {

// What changed in a document since it was last looked at, as far as the
// knitted sock shows it: the picture cells of some rows, or everything (a
// new size, other colours or another cycle table).
struct DocumentChanges {
    bool everything = false;
    std::vector<int> rows;  // changed rows in increasing order, when not everything

    bool none() const { return !everything && rows.empty(); }
};

// Remembers a fingerprint of every row's picture cells (all three layers)
// and of what else the preview draws from, so that an edit made anywhere,
// by any command, is found without being told: the preview then draws again
// only the courses of the rows that changed.
class RowChangeTracker {
  public:
    // Everything counts as changed at the first look.
    DocumentChanges look(const CKnitgridDoc& doc);

  private:
    std::uint64_t rowFingerprint(const CKnitgridDoc& doc, int row) const;

    bool m_seen = false;
    int m_width = 0;
    int m_height = 0;
    ColorTable m_colours{};
    std::int32_t m_cycleCount = 0;
    std::array<CycleRecord, kMaxCycles> m_cycles{};
    std::vector<std::uint64_t> m_rows;
};

}  // namespace knitgrid::preview
