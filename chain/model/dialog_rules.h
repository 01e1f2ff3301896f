#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chain/model/chain_program.h"

namespace chain {

// The rules of the chain editor's small dialogs (position, valve action, yarn
// setting, step copy, action copy, jac source and direction choosers). The
// dialogs only bind widgets to these.

// A numeric field of a small dialog: its label and the range its value takes.
struct NumberRule {
    std::string_view label;
    long long min;
    long long max;
};

// The valve action dialog: the valve number is one byte, so 0..255 (0 is
// accepted here; the action list decides what 0 means); the angle 0..999.
constexpr NumberRule kValveNumberRule = {"Air:", 0, 255};
constexpr NumberRule kActionAngleRule = {"Angle:", 0, kLinkedValue};
// The yarn setting dialog's needle, 999 being the marker.
constexpr NumberRule kYarnNeedleRule = {"Needle:", 0, kLinkedValue};
// The step copy dialog takes any unsigned 32-bit number; the copy itself
// refuses steps that do not exist.
constexpr NumberRule kCopyFromStepRule = {"From", 0, UINT32_MAX};
constexpr NumberRule kCopyToStepRule = {"Step to", 0, UINT32_MAX};
constexpr NumberRule kCopyBeforeStepRule = {"Copy to", 0, UINT32_MAX};
// The action copy dialog's group numbers.
constexpr NumberRule kCopyFromGroupRule = {"From", 1, kActionGroupCount};
constexpr NumberRule kCopyToGroupRule = {"Copy To", 1, kActionGroupCount};

// The value of a field's text, or nothing when it is not a whole number in
// the rule's range.
std::optional<long long> parseDialogNumber(std::string_view text, const NumberRule& rule);
// The message shown for a refused field.
std::string dialogRangeMessage(const NumberRule& rule);

// Yarn setting dialog: its caption ("Yarn设置", "MM设置"), the captions of its
// three option boxes ("1C-1", "1C-2", "1C-3") and the flags rebuilt from the
// boxes alone (bits 0, 1, 2), whatever the flags were before.
constexpr std::string_view kDefaultYarnLabel = "Yarn";
constexpr std::string_view kMainFeederLabel = "MM";
constexpr int kYarnOptionCount = 3;
std::string yarnSettingCaption(std::string_view label);
std::string yarnOptionCaption(std::string_view itemName, int option);  // option 0..2
bool yarnOptionTicked(std::uint8_t flags, int option);
std::uint8_t yarnFlagsFromOptions(bool first, bool second, bool third);
// The I/O states of a setting as its drop-down lists them: "*", "IN", "OUT".
constexpr int kYarnIoCount = 3;
std::string_view yarnIoName(int io);

// Position chooser: what OK hands back. No row gives index -1 and an empty
// name, which the callers take as no choice at all.
struct PositionChoice {
    int index = -1;
    std::string name;

    bool chosen() const { return index >= 0 && !name.empty(); }
};
PositionChoice positionChoiceForRow(int row);

// Choice dialogs. The button checked when the dialog opens: the jac source
// chooser checks none for a value above 2; the direction chooser checks
// "Pick Down" for anything but 0 and 1. A click makes its button's value the
// choice; OK hands the choice back (the given value when nothing was clicked)
// and Cancel hands nothing back.
std::optional<int> jacSourceCheckedButton(int source);
int directionCheckedButton(int direction);

}  // namespace chain
