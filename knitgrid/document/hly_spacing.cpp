#include "knitgrid/document/hly_spacing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "common/word_bytes.h"
#include "knitgrid/document/hly_format.h"

namespace knitgrid {
namespace {

// The feeder group of a pattern value: {5,6,7}, {8,9,10}, … share a group;
// group 0 (values up to 4) never conflicts. Read from a table, which costs
// less than the division on the checks' path.
constexpr std::array<std::uint8_t, 256> kFeederGroups = [] {
    std::array<std::uint8_t, 256> groups{};
    for (int value = 0; value < 256; ++value)
        groups[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>((value - 2) / 3);
    return groups;
}();

int feederGroup(std::uint8_t value) {
    return kFeederGroups[value];
}

// Bit 7 of each byte of the result is set where that byte of `x` is 5 or
// more: a colour of a feeder group other than group 0. No byte's sum carries
// into the next.
std::uint64_t groupColourBytes(std::uint64_t x) {
    constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7F;
    constexpr std::uint64_t kUpFromFive = 0x7B7B7B7B7B7B7B7B;  // 0x80 − 5 in each byte
    return (((x & kLowSevenBits) + kUpFromFive) | x) & ~kLowSevenBits;
}

// The columns before a cell that the rule looks at: the eleven nearest.
constexpr int kWindow = hly::kMinFeederSpacing - 1;

// The window's cells one by one. Bitwise, without an early exit: the loop
// then compiles without branches, which the colours of a picture would
// mislead.
bool windowKeepsSpacing(const std::uint8_t* row, int at) {
    const std::uint8_t value = row[at];
    const int group = feederGroup(value);
    bool conflict = false;
    for (int j = std::max(0, at - kWindow); j < at; ++j) {
        conflict |= (feederGroup(row[j]) == group) & (row[j] != value);
    }
    return !conflict;
}

// The spacing rule seen from the first cell of a run whose colour belongs to a
// feeder group: no other colour of its group may stand in the window of
// kWindow columns before it. When the run before, starting at `runBefore`,
// reaches back over the whole window, the window holds that run's colour
// alone, so one comparison decides; only after a short run are the window's
// cells looked at one by one.
bool runStartKeepsSpacing(const std::uint8_t* row, int at, int runBefore) {
    if (runBefore <= at - kWindow) return feederGroup(row[at - 1]) != feederGroup(row[at]);
    return windowKeepsSpacing(row, at);
}

// The column of the byte of the highest bit set in `mask`, the word's first
// column being `first`.
int lastByteColumn(std::uint64_t mask, int first) {
    return first + (63 - std::countl_zero(mask)) / 8;
}

}  // namespace

// Only the first cell of a run of equal cells can add a conflict: a cell of
// another colour near enough to a later cell of the run is nearer still to
// the first; and only a run of a group's colour, as group 0 never conflicts.
// The run starts are found eight cells at a time, as the bytes that differ
// from the cell before, those of a group's colour kept apart; long runs and
// runs of the base colour cost almost nothing.
bool rowKeepsSpacing(const std::uint8_t* row, int width) {
    int runStart = 0;  // where the run reaching the next cell to look at began
    int k = 1;
    if constexpr (std::endian::native == std::endian::little) {
        for (; k + 8 <= width; k += 8) {
            std::uint64_t here = 0, before = 0;
            std::memcpy(&here, row + k, sizeof here);
            std::memcpy(&before, row + k - 1, sizeof before);
            // The first cell is the lowest byte.
            const std::uint64_t starts = common::nonZeroBytes(here ^ before);
            if (starts == 0) continue;
            for (std::uint64_t checked = starts & groupColourBytes(here); checked != 0;
                 checked &= checked - 1) {
                const int bit = std::countr_zero(checked);
                const std::uint64_t startsBefore = starts & ((std::uint64_t{1} << bit) - 1);
                const int runBefore =
                    startsBefore != 0 ? lastByteColumn(startsBefore, k) : runStart;
                if (!runStartKeepsSpacing(row, k + bit / 8, runBefore)) return false;
            }
            runStart = lastByteColumn(starts, k);
        }
    }
    for (; k < width; ++k) {
        if (row[k] == row[k - 1]) continue;
        if (feederGroup(row[k]) != 0 && !runStartKeepsSpacing(row, k, runStart)) return false;
        runStart = k;
    }
    return true;
}

bool RowSpacingCheck::keepsSpacing(const std::uint8_t* row) {
    const auto bytes = static_cast<std::size_t>(m_width > 0 ? m_width : 0);
    if (m_previous == nullptr || std::memcmp(row, m_previous, bytes) != 0) {
        m_previousKeeps = rowKeepsSpacing(row, m_width);
    }
    m_previous = row;
    return m_previousKeeps;
}

}  // namespace knitgrid
