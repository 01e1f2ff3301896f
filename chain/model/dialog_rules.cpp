/*
 * Holds the checks, captions and value conversions behind the small dialogs, as functions without
 * state. Input outside a table's range gets a defined fallback, such as an empty caption, no
 * choice or the unknown name, before it can index anything.
 */
#include "chain/model/dialog_rules.h"

#include <array>

#include "chain/model/editor_messages.h"
#include "chain/model/field_table.h"
#include "chain/model/name_tables.h"

namespace chain {
namespace {

constexpr std::string_view kSettingCaptionSuffix = "设置";
constexpr std::array<std::string_view, kYarnOptionCount> kOptionSuffixes = {"-1", "-2", "-3"};
constexpr std::array<std::string_view, kYarnIoCount> kYarnIoNames = {"*", "IN", "OUT"};
constexpr int kPickDown = 2;

}  // namespace

std::optional<long long> parseDialogNumber(std::string_view text, const NumberRule& rule) {
    const auto value = parseFieldText(text);
    // The empty result is tested first, because the comparisons dereference it. Both limits are
    // accepted.
    if (!value || *value < rule.min || *value > rule.max) return std::nullopt;
    return value;
}

std::string dialogRangeMessage(const NumberRule& rule) {
    return numberRangeMessage(rule.min, rule.max);
}

std::string yarnSettingCaption(std::string_view label) {
    return std::string(label) + std::string(kSettingCaptionSuffix);
}

std::string yarnOptionCaption(std::string_view itemName, int option) {
    if (option < 0 || option >= kYarnOptionCount) return {};
    return std::string(itemName) + std::string(kOptionSuffixes[static_cast<std::size_t>(option)]);
}

bool yarnOptionTicked(std::uint8_t flags, int option) {
    // The range test comes before the shift. Flags 5 tick options 0 and 2: 5 >> 1 is 2, whose low
    // bit is clear, so option 1 stays unticked.
    return option >= 0 && option < kYarnOptionCount && ((flags >> option) & 1) != 0;
}

std::uint8_t yarnFlagsFromOptions(bool first, bool second, bool third) {
    return static_cast<std::uint8_t>((first ? 1 : 0) | (second ? 2 : 0) | (third ? 4 : 0));
}

std::string_view yarnIoName(int io) {
    if (io < 0 || io >= kYarnIoCount) return kUnknownName;
    return kYarnIoNames[static_cast<std::size_t>(io)];
}

PositionChoice positionChoiceForRow(int row) {
    // The default choice has index -1 and no name, so chosen() is false.
    if (row < 0 || row >= kPositionCount) return {};
    return {row, std::string(positionName(row))};
}

std::optional<int> jacSourceCheckedButton(int source) {
    if (source < 0 || source >= kChoiceCount) return std::nullopt;
    return source;
}

int directionCheckedButton(int direction) {
    // Stored values above 1 share one button: 7 checks button 2, as does a negative number.
    return direction == 0 || direction == 1 ? direction : kPickDown;
}

}  // namespace chain
