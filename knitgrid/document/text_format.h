#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace knitgrid {

// One value for a placeholder of an interface text.
using TextArg = std::variant<long long, std::string>;

// Fills the placeholders of an interface text the way the C library's
// formatter fills "%d" and "%s": each takes the next value in order, written
// as a decimal number or as the text itself; "%%" gives "%". A placeholder
// without a value is left out. No width or precision: the texts use none.
std::string formatText(std::string_view pattern, std::initializer_list<TextArg> args);

}  // namespace knitgrid
