#include "knitgrid/document/text_format.h"

namespace knitgrid {
namespace {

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
        char spec = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c != '%' || (spec != 'd' && spec != 's' && spec != '%')) {
            out += c;
            continue;
        }
        ++i;
        if (spec == '%') {
            out += '%';
        } else if (next != args.end()) {
            out += argText(*next++);
        }
    }
    return out;
}

}  // namespace knitgrid
