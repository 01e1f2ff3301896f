/*
 * Holds the range, label and control id of the editor's fields in one constant table and parses
 * typed text into whole numbers. Parsing does not look at the ranges: a caller combines the parsed
 * value with the field's rule to decide whether to accept it.
 */
#include "chain/model/field_table.h"

#include <charconv>
#include <cstdint>

namespace chain {
namespace {

constexpr int kI16Min = INT16_MIN;
constexpr int kI16Max = INT16_MAX;
// Space1 and Space2 are held in one byte; a larger value could not be kept.
constexpr int kSpaceMax = 255;

// Rows must stand in the order of FieldId, because fieldRule uses the enum value as index. A
// forgotten row would still compile: the later ones would shift up and the last entry would be all
// zero.
constexpr std::array<FieldRule, kFieldCount> kFields = {{
    {FieldId::Act, 1134, "Act", 1, 40},
    {FieldId::Size, 1135, "Size", 0, 999},
    {FieldId::Speed, 1137, "Speed", 0, 380},
    {FieldId::Stitch1, 1138, "Stitch1", 0, 200},
    {FieldId::Step, 1136, "Step", 0, 200},
    {FieldId::Grad1, 1236, "Grad1", -10, 10},
    {FieldId::Space1, 1235, "Space1", 0, kSpaceMax},
    {FieldId::Rubber, 1234, "Rubber", 0, 255},
    {FieldId::Track1, 1240, "1C", 1, 20},
    {FieldId::Track2, 1241, "2C", 1, 20},
    {FieldId::Track3, 1242, "3C", 1, 20},
    {FieldId::Track4, 1243, "4C", 1, 20},
    {FieldId::Track5, 1244, "5C", 1, 20},
    {FieldId::Track6, 1245, "1F", 1, 20},
    {FieldId::Stitch2, 1214, "Stitch2", 0, 200},
    {FieldId::ShownGroup, 1253, "Act", 1, 40},
    {FieldId::RevPos, 1298, "REVPOS:", kI16Min, kI16Max},
    {FieldId::PosPos, 1297, "POSPOS:", kI16Min, kI16Max},
    {FieldId::Space2, 1238, "Space2", 0, kSpaceMax},
    {FieldId::Grad2, 1239, "Grad2", 0, 10},
    {FieldId::Offset, 1000, "OFFSET:", 0, 360},
    {FieldId::TotalNeedles, 1255, "Total Needles:", 78, 300},
}};

bool isFieldPadding(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

const std::array<FieldRule, kFieldCount>& fieldTable() {
    return kFields;
}

const FieldRule& fieldRule(FieldId id) {
    return kFields[fieldIndex(id)];
}

// Blanks are stripped at both ends but not after a sign: " +5 " gives 5, while "+ 5" gives
// nothing.
std::optional<long long> parseFieldText(std::string_view text) {
    while (!text.empty() && isFieldPadding(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isFieldPadding(text.back()))
        text.remove_suffix(1);
    // One sign at most: "+5" and "-5" are numbers, "+-5" is not.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // std::from_chars reads a minus but no plus, so the plus is removed by hand; without this
        // test "+-5" would then be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses empty text, a lone sign, a number too large for long long, and trailing characters:
    // for "12a" the parse stops at the "a", short of the end.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace chain
