#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "knitgrid/document/check_problems.h"
#include "knitgrid/document/colors.h"

namespace knitgrid {

// A run of byte values lo .. lo + span.
struct ValueRange {
    std::uint8_t lo = 0;
    std::uint8_t span = 0;
};

// Which pattern values a machine can knit: tuck, 1F and the C-feeder colours
// of its slot total, each only while its colour-table entry holds a colour
// (the slot map marks a blank entry's slot unused). Any other value would be
// saved as the stitch code of another feeder's slot.
class SlotRule {
  public:
    SlotRule(int machineType, const ColorTable& colors);

    bool hasSlot(std::uint8_t value) const { return m_causes[value] == kHasSlot; }
    NoSlotCause cause(std::uint8_t value) const;
    // Whether every cell of the row has a slot; fast, for rows without problems.
    bool rowHasSlots(const std::uint8_t* row, int width) const;
    // The values with a slot, when they form one run.
    std::optional<ValueRange> onlyRun() const;

  private:
    bool chunkHasSlots(const std::uint8_t* cells) const;

    static constexpr std::uint8_t kHasSlot = 0xFF;
    std::array<std::uint8_t, 256> m_causes{};
    std::vector<ValueRange> m_ranges;  // the values with a slot, as runs
};

// Each check adds the problems of one pattern row to `out`, in column order.
// `pattern`, `rubber` and `combo` point at the row's first cell of each layer;
// only the `width` picture columns are read.

// Every pair of cells breaking the spacing rule (the pairs that make a save
// warn): different colours of one feeder group other than group 0 fewer than
// twelve columns apart. Pairs ordered by first, then second column.
void addSpacingPairs(const std::uint8_t* pattern, int width, int row, std::vector<Problem>& out);

// Runs of equal cells whose value has no feeder slot.
void addNoSlotRuns(const std::uint8_t* pattern, int width, int row, const SlotRule& slotRule,
                   std::vector<Problem>& out);

// Runs of cells that are neither a mark nor empty: rubber cells other than 0
// or 3, combo cells other than 1 or 3. Ordered by column; rubber first where
// runs of both layers start at one column.
void addMarkRuns(const std::uint8_t* rubber, const std::uint8_t* combo, int width, int row,
                 std::vector<Problem>& out);
// Whether the row's marks are all well formed; fast, for rows without problems.
bool rowMarksWellFormed(const std::uint8_t* rubber, const std::uint8_t* combo, int width);

// What one pass over a row's three layers tells: whether its pattern cells
// repeat those of the row above, whether its marks are well formed, and
// whether every pattern cell has a feeder slot (only when the slotted
// values form one run, the usual case; false when unknown).
struct RowScan {
    bool patternRepeats = false;
    bool marksWellFormed = true;
    bool hasSlots = false;
};
// `above` is the pattern row above, or null for the first row; `slots` the
// one run of values with a slot, if they form one. Each layer is read once,
// all in one loop without an early end: the whole picture has to be read
// anyway, and the tests cost little next to reading the cells.
RowScan scanRow(const std::uint8_t* pattern, const std::uint8_t* above, const std::uint8_t* rubber,
                const std::uint8_t* combo, int width, std::optional<ValueRange> slots);

// The floats of a row: for each yarn (1F and the C-feeder colours) used in
// the row, every stretch between two of its stitches longer than
// `longestFloat` needles, where it runs behind the other yarns. Ordered by
// first needle, then value.
void addFloats(const std::uint8_t* pattern, int width, int row, int longestFloat,
               std::vector<Problem>& out);

}  // namespace knitgrid
