#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace chain {

// The edit fields of the chain editor whose text the editor takes over, in
// the order of taking over.
enum class FieldId {
    Act,
    Size,
    Speed,
    Stitch1,
    Step,
    Grad1,
    Space1,
    Rubber,
    Track1,
    Track2,
    Track3,
    Track4,
    Track5,
    Track6,
    Stitch2,
    ShownGroup,
    RevPos,
    PosPos,
    Space2,
    Grad2,
    Offset,
    TotalNeedles,
};
constexpr std::size_t kFieldCount = static_cast<std::size_t>(FieldId::TotalNeedles) + 1;

struct FieldRule {
    FieldId id;
    int controlId;
    std::string_view label;
    int min;
    int max;
};

// All fields in the order of taking over.
const std::array<FieldRule, kFieldCount>& fieldTable();
const FieldRule& fieldRule(FieldId id);

inline std::size_t fieldIndex(FieldId id) {
    return static_cast<std::size_t>(id);
}
inline FieldId trackField(int k) {  // k = 0..5
    return static_cast<FieldId>(static_cast<int>(FieldId::Track1) + k);
}

struct FieldRefusal {
    FieldId field;
    int min;
    int max;
};

// The text of each field as the dialog shows it, indexed by fieldIndex.
using FieldTexts = std::array<std::string, kFieldCount>;

// A field's text as a whole number: blanks around it, one sign, digits.
std::optional<long long> parseFieldText(std::string_view text);

}  // namespace chain
