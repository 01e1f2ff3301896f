#include "knitgrid/document/language.h"

#include <algorithm>
#include <array>

#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

// en-US, en-GB, en-AU, en-CA, en-NZ, en-IE, en-ZA, en-JM, en-029, en-BZ, en-TT.
constexpr std::array<std::uint32_t, 11> kEnglishLocaleIds = {1033, 2057, 3081, 4105,  5129, 6153,
                                                             7177, 8201, 9225, 10249, 11273};

}  // namespace

bool isEnglishLocale(std::uint32_t localeId) {
    return std::find(kEnglishLocaleIds.begin(), kEnglishLocaleIds.end(), localeId) !=
           kEnglishLocaleIds.end();
}

std::int32_t languageForLocale(std::uint32_t localeId) {
    return isEnglishLocale(localeId) ? kLanguageEnglish : kLanguageChinese;
}

std::int32_t resolveLanguage(LanguageStore& store, std::uint32_t localeId) {
    if (std::optional<std::int32_t> stored = store.ReadLanguage()) return *stored;
    std::int32_t index = languageForLocale(localeId);
    store.WriteLanguage(index);  // failure is silent: the language holds for this run
    return index;
}

}  // namespace knitgrid
