#pragma once

#include <span>
#include <string>
#include <string_view>

namespace chain {

// Why an editing operation changed nothing. The dialog shows the message
// (Chinese, under the caption "提示" with a warning icon) where one is given.
enum class EditRefusal {
    None,
    StepCapacity,       // adding or inserting past 200 steps
    StepCopyRange,      // From / Step to / Copy to do not describe a copy that fits
    ImportCapacity,     // a mode import would pass 200 steps
    ActionGroupFull,    // 27 actions already: nothing is added
    EmptyValveNumber,   // valve number 0 adds or changes no action (silently)
    ActionGroupNumber,  // a group number outside 1..40
    NeedleRunRange,     // a repeat or local copy whose from value exceeds its to value
};

// The message to show, or an empty view when the refusal is silent.
std::string_view refusalMessage(EditRefusal refusal);

// The caption of every message of the chain editor.
constexpr std::string_view kMessageCaption = "提示";

// A field whose text is not a whole number in its range.
struct FieldRefusal;
std::string fieldRangeMessage(const FieldRefusal& refusal);
// The same message for any field of the small dialogs.
std::string numberRangeMessage(long long min, long long max);

// After a needle rescaling: the steps (0-based) whose needles would have
// passed the largest needle number and were held at it. Empty when none.
std::string heldNeedlesMessage(std::span<const int> heldSteps);

}  // namespace chain
