/*
 * Maps the check's enumerations to fixed lowercase words; the views refer to string literals, so
 * they stay valid for the whole run.
 */
#include "knitgrid/document/check_problems.h"

namespace knitgrid {

std::string_view kindName(CheckKind kind) {
    switch (kind) {
        case CheckKind::Spacing:
            return "spacing";
        case CheckKind::NoSlot:
            return "no-slot";
        case CheckKind::Marks:
            return "marks";
        case CheckKind::Cycle:
            return "cycle";
        case CheckKind::Uncovered:
            return "uncovered";
        case CheckKind::Float:
            return "float";
    }
    // Reached only by a value outside the enumerators, which gives an empty name.
    return {};
}

// Any layer other than Rubber reads as combo, so a third layer needs its own branch.
std::string_view layerName(MarkLayer layer) {
    return layer == MarkLayer::Rubber ? "rubber" : "combo";
}

std::string_view faultName(CycleFault fault) {
    switch (fault) {
        case CycleFault::Reversed:
            return "reversed";
        case CycleFault::Beyond:
            return "beyond";
        case CycleFault::Overlap:
            return "overlap";
    }
    return {};
}

}  // namespace knitgrid
