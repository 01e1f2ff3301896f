#pragma once

#include <string>
#include <string_view>

namespace knitgrid {

// Language index: selects every interface text of the pattern editor.
constexpr int kLanguageChinese = 0;
constexpr int kLanguageEnglish = 1;

// Every text is stored under its base id (2000 ..); the text of a language has
// the id language index × 1000 + base id.
constexpr int kLanguageIdStep = 1000;

// The text with a full id (2000 .. 2163 Chinese, 3000 .. 3163 English); an
// empty view when there is none.
std::string_view textById(int id);

// The text of `baseId` in the language `languageIndex`. An index other than
// 0 or 1 falls back to Chinese, the machine's own language.
std::string textFor(int languageIndex, int baseId);

}  // namespace knitgrid
