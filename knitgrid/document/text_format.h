#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace knitgrid {

// One value for a placeholder of an interface text.
using TextArg = std::variant<long long, std::string>;

// Fills the placeholders of an interface text the way the C library's
// formatter fills "%d" and "%s": each takes the next value in order, written
// as a decimal number or as the text itself; "%%" gives "%". A placeholder
// without a value is left out. No width or precision: the texts use none.
std::string formatText(std::string_view pattern, std::initializer_list<TextArg> args);

// One entry of a file-dialog filter: what the user reads and the file name
// patterns, separated by ";" ("*.hly" or "*.bmp;*.dib").
struct FileFilterEntry {
    std::string description;
    std::string patterns;
    bool operator==(const FileFilterEntry&) const = default;
};

// Splits a filter text of the string table, "description|patterns|...|" with
// the list closed by "||", into its entries. A description without patterns
// at the end is dropped.
std::vector<FileFilterEntry> splitFileFilter(std::string_view filter);

}  // namespace knitgrid
