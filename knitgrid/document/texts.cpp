/*
 * Serves the interface texts from a table embedded in the program. The first lookup parses the
 * whole table into a map that is not changed afterwards, so the views from textById stay valid
 * while the program runs. textFor works out the full id for a language and returns a copy.
 */
#include "knitgrid/document/texts.h"

#include <cstddef>
#include <string>
#include <unordered_map>

#include "common/ini_file.h"

extern const unsigned char kTextTable[];
extern const std::size_t kTextTable_size;

namespace knitgrid {
namespace {

std::string unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash that ends the field has no partner and is kept.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        char next = field[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

// Parses the embedded table "base<TAB>Chinese<TAB>English" into full ids.
std::unordered_map<int, std::string> parseTable() {
    std::unordered_map<int, std::string> texts;
    std::string_view table(reinterpret_cast<const char*>(kTextTable), kTextTable_size);
    while (!table.empty()) {
        std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        std::size_t tab1 = line.find('\t');
        // A missing first tab is passed on as npos, so the single test below skips lines with
        // fewer than two tabs.
        std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) continue;
        int base = static_cast<int>(common::leadingInteger(line.substr(0, tab1)));
        // Base 2081 is stored as 2081 and 3081; a later line with the same base replaces both.
        texts[base] = unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
        texts[base + kLanguageIdStep] = unescape(line.substr(tab2 + 1));
    }
    return texts;
}

}  // namespace

std::string_view textById(int id) {
    static const std::unordered_map<int, std::string> texts = parseTable();
    auto it = texts.find(id);
    return it == texts.end() ? std::string_view{} : std::string_view(it->second);
}

std::string textFor(int languageIndex, int baseId) {
    int language = languageIndex == kLanguageEnglish ? kLanguageEnglish : kLanguageChinese;
    return std::string(textById(language * kLanguageIdStep + baseId));
}

}  // namespace knitgrid
