/*
 * Carries the machine parameters and the valve table between a ChainProgram and the texts of an
 * edit form. A fixed table says which parameter slot each form row shows, and both directions walk
 * it by row, so texts and rules share one index. Parameter texts are validated and can be refused,
 * whereas valve rows are always accepted, with unreadable parts turned into substitute values.
 */
#include "chain/model/param_settings.h"

#include <limits>

#include "chain/model/field_table.h"
#include "chain/model/program_blocks.h"

namespace chain {
namespace {

using G = ParamGroup;

// The row position and the slot, the first value, are different numbers: slots 7 to 9 are not
// listed, so row 7 holds slot 10. Texts are indexed by row, parameter values by slot.
constexpr std::array<ParamSlotRule, kShownParamCount> kParamSlots = {{
    {0, 1262, G::JacBaseAngle, "1C", ""},
    {1, 1263, G::JacBaseAngle, "2C", ""},
    {2, 1264, G::JacBaseAngle, "3C", ""},
    {3, 1265, G::JacBaseAngle, "4C", ""},
    {4, 1266, G::JacBaseAngle, "5C", ""},
    {5, 1267, G::JacBaseAngle, "1F", ""},
    {6, 1268, G::MainRingleAngle, "MAIN", ""},
    {10, 1269, G::RubberAngle, "RubRingle", "IN:"},
    {11, 1270, G::RubberAngle, "RubSci", "IN:"},
    {12, 1271, G::RubberAngle, "RubCut", "IN:"},
    {13, 1272, G::RubberAngle, "RubMotor", "IN:"},
    {14, 1273, G::RubberAngle, "RubRingle", "OUT:"},
    {15, 1274, G::RubberAngle, "RubSci", "OUT:"},
    {16, 1275, G::RubberAngle, "RubCut", "OUT:"},
    {17, 1276, G::RubberAngle, "RubMotor", "OUT:"},
    {20, 1280, G::MachineValue, "ZeroPos:", ""},
    {21, 1281, G::MachineValue, "Pos/Rev Speed：", ""},
    {22, 1282, G::MachineValue, "LapNum:", ""},
    {23, 1283, G::MachineValue, "Oil Time:", ""},
    {24, 1284, G::MachineValue, "Oil Space:", ""},
    {25, 1292, G::MachineValue, "Jac SegNum:", ""},
    {26, 1293, G::MachineValue, "Left Pick Down:", ""},
    {27, 1294, G::MachineValue, "Right Pick Down:", ""},
}};

// On a 5-feeder machine the fifth and sixth selector edits move up one name.
constexpr int kFifthSelectorSlot = 4;
constexpr int kSixthSelectorSlot = 5;

constexpr std::array<std::string_view, kIoChoiceCount> kIoTexts = {"I", "O", ""};

// The characters the C library's number parsing skips before a number.
bool isCLocaleSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

ParamSettings paramSettingsOf(const ChainProgram& program) {
    return {program.params, program.valveEntries, program.valveNames};
}

// Writes back the same three members that paramSettingsOf reads and leaves the rest of the program
// alone.
void applyParamSettings(ChainProgram& program, const ParamSettings& settings) {
    program.params = settings.params;
    program.valveEntries = settings.valveEntries;
    program.valveNames = settings.valveNames;
}

const std::array<ParamSlotRule, kShownParamCount>& paramSlotTable() {
    return kParamSlots;
}

std::string_view paramGroupHeading(ParamGroup group) {
    switch (group) {
        case G::JacBaseAngle:
            return "Jac Base Angle：";
        case G::MainRingleAngle:
            return "Main Ringle's Base Angle：";
        case G::RubberAngle:
            return "Rubber Action Angle：";
        // Machine values have no heading and fall through to the empty text.
        case G::MachineValue:
            break;
    }
    return {};
}

// The renaming goes with isParamShown, which hides the main ringle row on the same machine.
std::string_view paramLabel(const ParamSlotRule& rule, int machineType) {
    if (machineType == kFiveFeederMachine) {
        if (rule.slot == kFifthSelectorSlot) return "1F";
        if (rule.slot == kSixthSelectorSlot) return "MAIN";
    }
    return rule.label;
}

bool isParamShown(const ParamSlotRule& rule, int machineType) {
    return !(machineType == kFiveFeederMachine && rule.slot == kMainRingleSlot);
}

// Fills hidden rows too, so that a text's index stays equal to its table row on both machine
// types.
ParamTexts paramTextsOf(const MachineParams& params) {
    const auto slots = paramSlots(params);
    ParamTexts texts;
    for (std::size_t i = 0; i < kParamSlots.size(); ++i)
        texts[i] = std::to_string(slots[static_cast<std::size_t>(kParamSlots[i].slot)]);
    return texts;
}

// Returns the table row of the first text that is no number or does not fit 16 bits, or none on
// success. `params` is assigned only after every shown row has passed: "40000" in row 3 returns 3
// and leaves it unassigned. Hidden rows are skipped before parsing, so their texts cannot cause a
// refusal and their slots keep the old value.
std::optional<int> takeBackParamTexts(const ParamTexts& texts, int machineType,
                                      MachineParams& params) {
    auto slots = paramSlots(params);
    for (std::size_t i = 0; i < kParamSlots.size(); ++i) {
        if (!isParamShown(kParamSlots[i], machineType)) continue;
        const std::optional<long long> value = parseFieldText(texts[i]);
        if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
            *value > std::numeric_limits<std::int16_t>::max()) {
            return static_cast<int>(i);
        }
        slots[static_cast<std::size_t>(kParamSlots[i].slot)] = static_cast<std::int16_t>(*value);
    }
    params = paramsFromSlots(slots);
    return std::nullopt;
}

std::string paramRangeMessage() {
    return "请输入" + std::to_string(std::numeric_limits<std::int16_t>::min()) + "到" +
           std::to_string(std::numeric_limits<std::int16_t>::max()) + "之间的整数";
}

ValveRow valveRowOf(int index, const ValveEntry& entry, std::string_view name) {
    return {std::to_string(index + 1), std::string(name), stateTextOf(entry.ioLetter),
            std::to_string(entry.angle)};
}

// The row's number is not read back, so the caller must pass the entry and name that belong to the
// row.
void takeBackValveRow(const ValveRow& row, ValveEntry& entry, std::string& name) {
    name = row.name;
    entry.ioLetter = stateLetterOf(row.state);
    entry.angle = leadingAngle(row.angle);
}

// Treats the byte as a character code and 0 as no state. 0xE9 becomes the two bytes 0xC3 0xA9,
// which stateLetterOf turns back into 0xE9.
std::string stateTextOf(std::uint8_t letter) {
    if (letter == 0) return {};
    if (letter < 0x80) return std::string(1, static_cast<char>(letter));
    // The character U+0080..U+00FF in UTF-8.
    return {static_cast<char>(0xC0 | (letter >> 6)), static_cast<char>(0x80 | (letter & 0x3F))};
}

// Only the first character counts, so "IO" gives 'I'. The lead bytes 0xC2 and 0xC3 are the ones
// that encode U+0080 to U+00FF, the range that still fits one byte.
std::uint8_t stateLetterOf(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (lead < 0x80) return lead;
    if ((lead == 0xC2 || lead == 0xC3) && text.size() >= 2) {
        const auto next = static_cast<std::uint8_t>(text[1]);
        if ((next & 0xC0) == 0x80)
            return static_cast<std::uint8_t>(((lead & 0x03) << 6) | (next & 0x3F));
    }
    return '?';  // a character the table cannot hold
}

// Never fails: reading stops at the first character that is not a digit, so "12x" gives 12 and
// "abc" gives 0. Large numbers wrap: "70000" gives 70000 - 65536 = 4464.
std::int16_t leadingAngle(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isCLocaleSpace(text[at]))
        ++at;
    bool negative = false;
    // At most one sign is taken, so "+-5" stops at the minus and gives 0.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    // Accumulated modulo 2^16: the same low 16 bits as the whole number.
    std::uint16_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[at] - '0'));
    if (negative) value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
}

// An empty text matches the third choice, but a text that matches none falls back to choice 0,
// "I".
int ioChoiceOf(std::string_view stateText) {
    for (int choice = 0; choice < kIoChoiceCount; ++choice)
        if (stateText == kIoTexts[static_cast<std::size_t>(choice)]) return choice;
    return 0;
}

// A choice out of range gives the same empty text as the third choice.
std::string_view ioTextOf(int choice) {
    if (choice < 0 || choice >= kIoChoiceCount) return {};
    return kIoTexts[static_cast<std::size_t>(choice)];
}

}  // namespace chain
