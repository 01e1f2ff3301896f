/*
 * Checks single rows of a knitting picture for problems. Quick tests on SlotRule, the marks and
 * the combined scan say only whether a row passes, working on blocks of cells. The add functions
 * walk a row cell by cell and append a Problem for each fault, with its columns. SlotRule is built
 * from a machine type and colour table and answers for both kinds, so quick and detailed results
 * agree on slots. Nothing is kept between rows; the caller owns the list, and sorting touches only
 * entries added by the same call.
 */
#include "knitgrid/document/check_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "knitgrid/document/hly_format.h"

namespace knitgrid {
namespace {

// Rows are tested for problems in chunks of a fixed length: the compiler
// turns each chunk's loop into vector instructions, and a chunk ends in one
// test of whether any of its cells failed.
constexpr int kCheckChunk = 64;

// The last C-feeder colour of the colour indices.
constexpr int kLastColourIndex = kColorIndexCount - 1;

// The columns the spacing rule looks at after a cell: the eleven nearest.
constexpr int kSpacingWindow = hly::kMinFeederSpacing - 1;

// Sets the fields the row checks share; the callers add layer, secondValue or noSlotCause where
// the kind needs them.
Problem rowProblem(CheckKind kind, int row, int from, int to, std::uint8_t value) {
    Problem p;
    p.kind = kind;
    p.row = row;
    p.from = from;
    p.to = to;
    p.value = value;
    return p;
}

// The same conditions are written out again in chunkMarksWellFormed and ScanLanes::add; a change
// here has to be made there too, or the quick tests and the reported runs disagree.
bool rubberWellFormed(std::uint8_t v) {
    return v == kRubberIndex || v == kBaseIndex;
}
bool comboWellFormed(std::uint8_t v) {
    return v == kComboIndex || v == kBaseIndex;
}

// Runs of cells failing `wellFormed` in one layer.
template <typename WellFormed>
void addLayerRuns(const std::uint8_t* cells, int width, int row, MarkLayer layer,
                  WellFormed wellFormed, std::vector<Problem>& out) {
    // Neighbouring bad cells join one run even when their values differ, and the problem keeps the
    // first one's value. Rubber cells 3 5 7 3 give one problem, columns 1 to 2, value 5.
    for (int c = 0; c < width;) {
        if (wellFormed(cells[c])) {
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 < width && !wellFormed(cells[end + 1]))
            ++end;
        Problem p = rowProblem(CheckKind::Marks, row, c, end, cells[c]);
        p.layer = layer;
        out.push_back(p);
        c = end + 1;
    }
}

}  // namespace

// Every value starts without a slot because of the machine type, then those from tuck to lastValue
// are decided by their colour entry. Type 5 has 13 slots, so values 2 .. 15 qualify; type 8 has
// 22, and the limit of 24 is cut to 21, the last colour index. kHasSlot shares the array with the
// causes, so no cause may equal 0xFF.
SlotRule::SlotRule(int machineType, const ColorTable& colors) {
    m_causes.fill(static_cast<std::uint8_t>(NoSlotCause::MachineType));
    const int slotTotal = 3 * machineType - 2;
    // Tuck and 1F have slots N and N − 1; the C-feeder colours 4 .. N + 2
    // slots 0 .. N − 2.
    const int lastValue = std::min(slotTotal + 2, kLastColourIndex);
    for (int v = kTuckIndex; v <= lastValue; ++v) {
        const bool blank = colors[static_cast<std::size_t>(v)] == kBlankColor;
        m_causes[static_cast<std::size_t>(v)] =
            blank ? static_cast<std::uint8_t>(NoSlotCause::BlankColour) : kHasSlot;
    }
    // The counter is an int because a byte would wrap before reaching 256. A span is the last
    // value minus the first, so a single value has span 0: type 5 with only entry 7 blank gives 2
    // with span 4 and 8 with span 7.
    for (int v = 0; v < 256;) {
        if (!hasSlot(static_cast<std::uint8_t>(v))) {
            ++v;
            continue;
        }
        int end = v;
        while (end + 1 < 256 && hasSlot(static_cast<std::uint8_t>(end + 1)))
            ++end;
        m_ranges.push_back({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(end - v)});
        v = end + 1;
    }
}

// Meaningful only after hasSlot has returned false; for a slotted value this casts the kHasSlot
// marker, which is no cause.
NoSlotCause SlotRule::cause(std::uint8_t value) const {
    return static_cast<NoSlotCause>(m_causes[value]);
}

// Reads exactly kCheckChunk cells, so the caller must have that many left. With no ranges at all
// every cell counts as outside and the chunk fails.
bool SlotRule::chunkHasSlots(const std::uint8_t* cells) const {
    std::array<std::uint8_t, kCheckChunk> inRange{};
    for (const ValueRange& range : m_ranges) {
        for (int k = 0; k < kCheckChunk; ++k) {
            // One unsigned comparison tests both ends of the range, as values below lo wrap round
            // to large ones. For lo 2 and span 13, cell 15 gives 13 and passes, 16 gives 14 and
            // fails, and 1 gives 255 and fails.
            const auto offset = static_cast<std::uint8_t>(cells[k] - range.lo);
            inRange[k] = static_cast<std::uint8_t>(inRange[k] | (offset <= range.span));
        }
    }
    std::uint8_t outside = 0;
    for (int k = 0; k < kCheckChunk; ++k)
        outside = static_cast<std::uint8_t>(outside | (inRange[k] ^ 1));
    return outside == 0;
}

// A row of at least one chunk ends with the chunk that ends at its last
// cell, overlapping the one before: no cell is looked at one by one.
bool SlotRule::rowHasSlots(const std::uint8_t* row, int width) const {
    // A shorter row cannot fill a chunk, and stepping back from its end would read before its
    // first cell. An empty row passes.
    if (width < kCheckChunk) {
        for (int c = 0; c < width; ++c) {
            if (!hasSlot(row[c])) return false;
        }
        return true;
    }
    int c = 0;
    for (; c + kCheckChunk <= width; c += kCheckChunk) {
        if (!chunkHasSlots(row + c)) return false;
    }
    // At width 150 the loop covers columns 0 .. 127, and the last chunk starts at 86, testing 86
    // .. 127 a second time without harm.
    return c == width || chunkHasSlots(row + width - kCheckChunk);
}

// Looks only to the right of each cell, so a pair is reported once, and the two nested loops give
// the promised order without sorting. A cell in column 10 is compared with columns 11 .. 21;
// column 22 is far enough away.
void addSpacingPairs(const std::uint8_t* pattern, int width, int row, std::vector<Problem>& out) {
    for (int j = 0; j < width; ++j) {
        const std::uint8_t first = pattern[j];
        const int group = spacingGroup(first);
        if (group <= 0) continue;
        const int last = std::min(j + kSpacingWindow, width - 1);
        for (int k = j + 1; k <= last; ++k) {
            const std::uint8_t second = pattern[k];
            // Repeats of the same colour are one feeder's own stitches and never conflict.
            if (second == first || spacingGroup(second) != group) continue;
            Problem p = rowProblem(CheckKind::Spacing, row, j, k, first);
            p.secondValue = second;
            out.push_back(p);
        }
    }
}

// Unlike the mark runs, a run here ends wherever the value changes, since each problem names one
// colour: cells 30 30 31 give two problems.
void addNoSlotRuns(const std::uint8_t* pattern, int width, int row, const SlotRule& slotRule,
                   std::vector<Problem>& out) {
    for (int c = 0; c < width;) {
        const std::uint8_t value = pattern[c];
        int end = c;
        while (end + 1 < width && pattern[end + 1] == value)
            ++end;
        if (!slotRule.hasSlot(value)) {
            Problem p = rowProblem(CheckKind::NoSlot, row, c, end, value);
            p.noSlotCause = slotRule.cause(value);
            out.push_back(p);
        }
        c = end + 1;
    }
}

namespace {

bool chunkMarksWellFormed(const std::uint8_t* r, const std::uint8_t* m) {
    std::uint8_t bad = 0;
    for (int k = 0; k < kCheckChunk; ++k) {
        // The single & evaluates both comparisons without a branch, which keeps the loop easy to
        // turn into vector instructions.
        const bool rubberBad = (r[k] != kRubberIndex) & (r[k] != kBaseIndex);
        const bool comboBad = (m[k] != kComboIndex) & (m[k] != kBaseIndex);
        bad = static_cast<std::uint8_t>(bad | rubberBad | comboBad);
    }
    return bad == 0;
}

}  // namespace

// Tests both layers at the same columns and stops at the first bad chunk, without telling where or
// in which layer; addMarkRuns finds that out.
bool rowMarksWellFormed(const std::uint8_t* rubber, const std::uint8_t* combo, int width) {
    if (width < kCheckChunk) {
        for (int c = 0; c < width; ++c) {
            if (!rubberWellFormed(rubber[c]) || !comboWellFormed(combo[c])) return false;
        }
        return true;
    }
    int c = 0;
    for (; c + kCheckChunk <= width; c += kCheckChunk) {
        if (!chunkMarksWellFormed(rubber + c, combo + c)) return false;
    }
    const int last = width - kCheckChunk;
    return c == width || chunkMarksWellFormed(rubber + last, combo + last);
}

namespace {

// Sixteen cells, tested side by side in one vector register.
using Cells16 = std::uint8_t __attribute__((vector_size(16)));
constexpr int kScanStep = static_cast<int>(sizeof(Cells16));

// Copying through memcpy allows cells at any address; the scan's last step rarely starts on a
// multiple of sixteen.
Cells16 load16(const std::uint8_t* cells) {
    Cells16 v;
    std::memcpy(&v, cells, sizeof v);
    return v;
}

// The scan's three tests, each result or-ed into its own register: pattern
// bits unlike the row above, marks neither mark nor empty, values outside
// the slots' run.
struct ScanLanes {
    Cells16 difference{};
    Cells16 badMarks{};
    Cells16 noSlot{};

    void add(const std::uint8_t* p, const std::uint8_t* above, const std::uint8_t* r,
             const std::uint8_t* m, ValueRange slots) {
        const Cells16 cells = load16(p);
        const Cells16 rubber = load16(r);
        const Cells16 combo = load16(m);
        // Exclusive or leaves a non-zero byte exactly where the two rows differ.
        difference |= cells ^ load16(above);
        // A vector comparison yields all ones or all zeros per cell in a signed vector type, hence
        // the cast back before or-ing.
        badMarks |= (Cells16)((rubber != kRubberIndex) & (rubber != kBaseIndex));
        badMarks |= (Cells16)((combo != kComboIndex) & (combo != kBaseIndex));
        noSlot |= (Cells16)((Cells16)(cells - slots.lo) > slots.span);
    }
};

bool anyLane(Cells16 lanes) {
    std::uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace

// Empty both when no value has a slot and when a blank colour splits the values into several runs;
// rowHasSlots handles either case.
std::optional<ValueRange> SlotRule::onlyRun() const {
    if (m_ranges.size() != 1) return std::nullopt;
    return m_ranges.front();
}

RowScan scanRow(const std::uint8_t* pattern, const std::uint8_t* above, const std::uint8_t* rubber,
                const std::uint8_t* combo, int width, std::optional<ValueRange> slots) {
    // Without a single run of slotted values every value passes here.
    const ValueRange run = slots.value_or(ValueRange{0, 0xFF});
    // Rows under sixteen cells cannot fill a register, so they get the same three answers from
    // plain loops.
    if (width < kScanStep) {
        const bool inRun = std::all_of(pattern, pattern + width, [run](std::uint8_t v) {
            return static_cast<std::uint8_t>(v - run.lo) <= run.span;
        });
        return {
            above != nullptr && std::memcmp(pattern, above, static_cast<std::size_t>(width)) == 0,
            rowMarksWellFormed(rubber, combo, width), slots && inRun};
    }
    ScanLanes lanes;
    // The first row compares with itself; the last step ends at the row's
    // last cell, overlapping the one before.
    const std::uint8_t* compared = above != nullptr ? above : pattern;
    // At width 40 the steps start at 0, 16 and 24, the last pulled back from 32 so that it ends on
    // column 39. Reading some cells twice is harmless because results are only or-ed together.
    for (int c = 0;; c += kScanStep) {
        const int at = std::min(c, width - kScanStep);
        lanes.add(pattern + at, compared + at, rubber + at, combo + at, run);
        if (at + kScanStep >= width) break;
    }
    // The first row, compared with itself, shows no difference, so the null test is what keeps it
    // from counting as a repeat.
    return {above != nullptr && !anyLane(lanes.difference), !anyLane(lanes.badMarks),
            slots && !anyLane(lanes.noSlot)};
}

void addMarkRuns(const std::uint8_t* rubber, const std::uint8_t* combo, int width, int row,
                 std::vector<Problem>& out) {
    // Kept as an index because push_back may move the vector's storage and invalidate an iterator.
    // Problems already in the list stay where they are.
    const std::size_t first = out.size();
    addLayerRuns(rubber, width, row, MarkLayer::Rubber, rubberWellFormed, out);
    addLayerRuns(combo, width, row, MarkLayer::Combo, comboWellFormed, out);
    // The stable sort keeps rubber ahead of combo at equal columns, as rubber was appended first.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const Problem& a, const Problem& b) { return a.from < b.from; });
}

// Remembers the last column of each yarn and measures the gap when the yarn comes up again, so
// stretches before its first and after its last stitch are not floats. With a limit of 5, stitches
// in columns 2 and 9 leave 6 needles between them and give a float from 3 to 8.
void addFloats(const std::uint8_t* pattern, int width, int row, int longestFloat,
               std::vector<Problem>& out) {
    std::array<int, kColorIndexCount> lastSeen;
    lastSeen.fill(-1);
    const std::size_t first = out.size();
    for (int c = 0; c < width; ++c) {
        const std::uint8_t value = pattern[c];
        // Also keeps the index into lastSeen within bounds, as a cell may hold any byte.
        if (value < kBaseIndex || value > kLastColourIndex) continue;
        int& previous = lastSeen[value];
        if (previous >= 0 && c - previous - 1 > longestFloat) {
            out.push_back(rowProblem(CheckKind::Float, row, previous + 1, c - 1, value));
        }
        previous = c;
    }
    // Floats are found in the order they end. One over needles 2 .. 5 is appended before one over
    // 1 .. 8, so they need sorting by start.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Problem& a, const Problem& b) {
                  return a.from != b.from ? a.from < b.from : a.value < b.value;
              });
}

}  // namespace knitgrid
