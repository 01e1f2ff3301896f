/*
 * Turns string-table texts into what the interface shows: one pass over a pattern inserts values
 * in order, and cutting a filter text at its bars gives pairs. Neither function keeps state or
 * reports malformed input.
 */
#include "knitgrid/document/text_format.h"

namespace knitgrid {
namespace {

// The type held decides the form, not the placeholder's letter: a string given for "%d" goes in
// unchanged.
std::string argText(const TextArg& arg) {
    if (const long long* number = std::get_if<long long>(&arg)) return std::to_string(*number);
    return std::get<std::string>(arg);
}

}  // namespace

std::string formatText(std::string_view pattern, std::initializer_list<TextArg> args) {
    std::string out;
    const TextArg* next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // A "%" at the very end has no conversion and is copied as text.
        char conversion = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c != '%' || (conversion != 'd' && conversion != 's' && conversion != '%')) {
            out += c;
            continue;
        }
        ++i;
        if (conversion == '%') {
            out += '%';
        } else if (next != args.end()) {
            out += argText(*next++);
        }
    }
    return out;
}

std::vector<FileFilterEntry> splitFileFilter(std::string_view filter) {
    std::vector<std::string_view> fields;
    while (!filter.empty()) {
        std::size_t bar = filter.find('|');
        fields.push_back(filter.substr(0, bar));
        filter = bar == std::string_view::npos ? std::string_view{} : filter.substr(bar + 1);
    }
    std::vector<FileFilterEntry> entries;
    // "A|*.a||" gives the fields "A", "*.a" and ""; the unpaired last one ends the loop.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty() && fields[i + 1].empty()) break;  // the closing "||"
        entries.push_back({std::string(fields[i]), std::string(fields[i + 1])});
    }
    return entries;
}

}  // namespace knitgrid
