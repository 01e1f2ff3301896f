#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace knitgrid {

// What the machine cannot knit, or knits otherwise than the chart shows. The
// order is the order problems are listed in.
enum class CheckKind : std::uint8_t {
    Spacing,    // two colours of one feeder group closer than the spacing rule allows
    NoSlot,     // pattern cells whose value the machine type has no feeder slot for
    Marks,      // rubber or combo cells that are neither a mark nor empty
    Cycle,      // a cycle record the machine cannot use as it stands
    Uncovered,  // rows that no cycle record covers
    Float,      // a yarn that floats behind more needles than allowed
};
constexpr int kCheckKinds = 6;
constexpr std::array<CheckKind, kCheckKinds> kAllCheckKinds = {
    CheckKind::Spacing, CheckKind::NoSlot,    CheckKind::Marks,
    CheckKind::Cycle,   CheckKind::Uncovered, CheckKind::Float};

constexpr int kindIndex(CheckKind kind) {
    return static_cast<int>(kind);
}
// Whether problems of this kind belong to one row of the picture.
constexpr bool isRowKind(CheckKind kind) {
    return kind != CheckKind::Cycle && kind != CheckKind::Uncovered;
}

enum class MarkLayer : std::uint8_t { Rubber, Combo };

enum class CycleFault : std::uint8_t {
    Reversed,  // the end row lies above the start row
    Beyond,    // rows outside the picture
    Overlap,   // rows an earlier record covers already
};

// Why a pattern value has no feeder slot.
enum class NoSlotCause : std::uint8_t {
    MachineType,  // the value lies beyond the slots of the machine type (or is no stitch)
    BlankColour,  // the colour-table entry is blank, so the slot map marks the slot unused
};

// One problem and its place. Rows and columns count from 0; `to` is
// inclusive. Which fields mean something depends on the kind:
//   Spacing:   row, from (first column) < to (second column), value (at
//              `from`), secondValue (at `to`)
//   NoSlot:    row, from .. to, value, noSlotCause
//   Marks:     row, from .. to, layer
//   Cycle:     record, fault
//   Uncovered: from .. to (rows)
//   Float:     row, from .. to (the needles the yarn is absent from), value
struct Problem {
    CheckKind kind = CheckKind::Spacing;
    std::uint8_t value = 0;
    std::uint8_t secondValue = 0;
    MarkLayer layer = MarkLayer::Rubber;
    CycleFault fault = CycleFault::Reversed;
    NoSlotCause noSlotCause = NoSlotCause::MachineType;
    std::int32_t row = -1;
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t record = -1;

    bool operator==(const Problem&) const = default;
};

// The feeder group of a pattern value for the spacing rule: values 5, 6, 7
// form group 1, 8, 9, 10 group 2 and so on; values up to 4 are group 0,
// which the rule leaves alone.
constexpr int spacingGroup(int value) {
    return (value - 2) / 3;
}

// What the check looks for beyond the machine's fixed rules.
struct CheckSettings {
    // The longest float allowed, in needles; no float check without it.
    std::optional<int> longestFloat;
    bool operator==(const CheckSettings&) const = default;
};

// The names the command-line tool writes for kinds, layers and faults.
std::string_view kindName(CheckKind kind);
std::string_view layerName(MarkLayer layer);
std::string_view faultName(CycleFault fault);

}  // namespace knitgrid
