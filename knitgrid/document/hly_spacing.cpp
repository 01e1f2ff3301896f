#include "knitgrid/document/hly_spacing.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "knitgrid/document/hly_format.h"

namespace knitgrid {
namespace {

// The feeder group of a pattern value: {5,6,7}, {8,9,10}, … share a group;
// group 0 (values up to 4) never conflicts.
int feederGroup(std::uint8_t value) {
    return (value - 2) / 3;
}

// Bit 7 of each byte of the result is set where that byte of `x` is not zero.
std::uint64_t nonZeroBytes(std::uint64_t x) {
    constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7F;
    return (((x & kLowSevenBits) + kLowSevenBits) | x) & ~kLowSevenBits;
}

// The spacing rule seen from the first cell of a run of equal cells: no
// other colour of its feeder group may have been seen fewer than
// kMinFeederSpacing columns before. For each colour the column from which it
// no longer conflicts is kept; zero, for a colour not seen yet, lets a fresh
// check start from a plain zero fill.
class SpacingCheck {
  public:
    // The run that ended at column `at` − 1 and the one starting at `at`.
    bool runStartKeepsSpacing(const std::uint8_t* row, int at) {
        if (at > 0) m_clearFrom[row[at - 1]] = at - 1 + hly::kMinFeederSpacing;
        const std::uint8_t value = row[at];
        const int group = feederGroup(value);
        if (group == 0) return true;
        // The group's colours are first .. first + 2. Bitwise and unrolled,
        // without an early exit: the tests then compile without branches,
        // which the colours of a picture would mislead.
        const int first = group * 3 + 2;
        const int* clearFrom = &m_clearFrom[static_cast<std::size_t>(first)];
        const bool conflict = ((first != value) & (at < clearFrom[0])) |
                              ((first + 1 != value) & (at < clearFrom[1])) |
                              ((first + 2 != value) & (at < clearFrom[2]));
        return !conflict;
    }

  private:
    std::array<int, 256 + 3> m_clearFrom{};  // room for the group of 254 and 255
};

}  // namespace

// Only the first cell of a run of equal cells can add a conflict: any cell
// near enough to a later one is nearer still to the first. The run starts are
// found eight cells at a time, as the bytes that differ from the cell before;
// each start is taken from the mask of those bytes, so long runs cost almost
// nothing and no step waits for the end of the run before it.
bool rowKeepsSpacing(const std::uint8_t* row, int width) {
    if (width <= 0) return true;
    SpacingCheck check;
    if (!check.runStartKeepsSpacing(row, 0)) return false;
    int k = 1;
    if constexpr (std::endian::native == std::endian::little) {
        for (; k + 8 <= width; k += 8) {
            std::uint64_t here = 0, before = 0;
            std::memcpy(&here, row + k, sizeof here);
            std::memcpy(&before, row + k - 1, sizeof before);
            // The first cell is the lowest byte.
            for (std::uint64_t starts = nonZeroBytes(here ^ before); starts != 0;
                 starts &= starts - 1) {
                if (!check.runStartKeepsSpacing(row, k + std::countr_zero(starts) / 8)) {
                    return false;
                }
            }
        }
    }
    for (; k < width; ++k) {
        if (row[k] != row[k - 1] && !check.runStartKeepsSpacing(row, k)) return false;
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
