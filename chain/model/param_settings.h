#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chain/model/chain_program.h"
#include "chain/model/machine_type.h"

namespace chain {

// What the parameter settings dialog edits: the machine parameter block and
// the valve table with its names. The dialog works on a copy of these and the
// caller takes them back only when the dialog is confirmed.
struct ParamSettings {
    MachineParams params;
    std::array<ValveEntry, kValveCount> valveEntries{};
    std::array<std::string, kValveCount> valveNames;  // UTF-8

    bool operator==(const ParamSettings&) const = default;
};

ParamSettings paramSettingsOf(const ChainProgram& program);
void applyParamSettings(ChainProgram& program, const ParamSettings& settings);

// ---- The 23 edits of the parameter block ----------------------------------

enum class ParamGroup {
    JacBaseAngle,     // "Jac Base Angle：", slots 0..5
    MainRingleAngle,  // "Main Ringle's Base Angle：", slot 6
    RubberAngle,      // "Rubber Action Angle：", slots 10..17
    MachineValue,     // the labelled values, slots 20..27
};

struct ParamSlotRule {
    int slot;    // index into the 28 values of the block
    int editId;  // the dialog's edit control
    ParamGroup group;
    std::string_view label;  // column label, or the label beside the edit
    std::string_view row;    // "IN:" / "OUT:" for the rubber angles, else empty
};

constexpr int kShownParamCount = 23;
// The seventh needle-selector edit, the main ringle, which a 5-feeder
// machine does not have.
constexpr int kMainRingleSlot = 6;

const std::array<ParamSlotRule, kShownParamCount>& paramSlotTable();
std::string_view paramGroupHeading(ParamGroup group);

// A 5-feeder machine has no fifth selector: the fifth edit belongs to 1F and
// the sixth to the main ringle, whose own edit is hidden.
std::string_view paramLabel(const ParamSlotRule& rule, int machineType);
bool isParamShown(const ParamSlotRule& rule, int machineType);

// The text of each of the 23 edits, in table order.
using ParamTexts = std::array<std::string, kShownParamCount>;
ParamTexts paramTextsOf(const MachineParams& params);

// Reads the shown edits back into `params`. Each must hold a whole number
// that fits a signed 16-bit value; the first that does not is returned (its
// index in the table) and `params` is left as it was. Hidden edits and the
// slots without an edit keep their values.
std::optional<int> takeBackParamTexts(const ParamTexts& texts, int machineType,
                                      MachineParams& params);
std::string paramRangeMessage();

// ---- The valve list ---------------------------------------------------------

// One row of the four-column valve list, as texts.
struct ValveRow {
    std::string number;
    std::string name;
    std::string state;  // the I/O letter, empty for 0
    std::string angle;

    bool operator==(const ValveRow&) const = default;
};

ValveRow valveRowOf(int index, const ValveEntry& entry, std::string_view name);

// The row's texts back into the valve: the name as it stands, the state's
// first character (0 when empty), the angle's leading whole number in 16
// bits. The byte the list does not show keeps its value.
void takeBackValveRow(const ValveRow& row, ValveEntry& entry, std::string& name);

// The state character as a one-character text and back. Letters other than
// 'I' and 'O' can come from files; every byte value survives the round trip
// (bytes above 127 travel as the character of the same number).
std::string stateTextOf(std::uint8_t letter);
std::uint8_t stateLetterOf(std::string_view text);

// A decimal number read from the start of a text: blanks, a sign, digits;
// anything else ends it and a text without digits reads as 0. The value is
// wrapped to 16 bits as the valve table stores it.
std::int16_t leadingAngle(std::string_view text);

// The modify dialog's drop-down: 0 "I", 1 "O", 2 empty.
constexpr int kIoChoiceCount = 3;
int ioChoiceOf(std::string_view stateText);
std::string_view ioTextOf(int choice);

}  // namespace chain
