#pragma once

#include <cstdint>
#include <optional>

namespace knitgrid {

// Results of LanguageStore::WriteLanguage.
constexpr int kLanguageWritten = 0;
constexpr int kLanguageKeyUnavailable = -1;  // the key could not be opened or created
constexpr int kLanguageValueNotWritten = -2;

// The persistent, machine-wide place of the "Language" value: a 32-bit
// language index under the program's settings key.
class LanguageStore {
  public:
    virtual ~LanguageStore() = default;

    // The stored value; nothing when the key or the value is missing or the
    // value is not a 32-bit number.
    virtual std::optional<std::int32_t> ReadLanguage() = 0;
    // Stores `index`: kLanguageWritten, kLanguageKeyUnavailable or kLanguageValueNotWritten.
    virtual int WriteLanguage(std::int32_t index) = 0;
};

// Whether a Windows locale id is one of the English locales (United States,
// United Kingdom, Australia, Canada, New Zealand, Ireland, South Africa,
// Jamaica, Caribbean, Belize, Trinidad): those start the program in English.
bool isEnglishLocale(std::uint32_t localeId);

// The language index a locale starts with: 1 (English) for the English
// locales, 0 (Chinese) for every other.
std::int32_t languageForLocale(std::uint32_t localeId);

// The language index at start-up: the stored value when there is one, taken as
// it stands (an index other than 0 or 1 is kept; the texts then read as
// Chinese, see textFor). Otherwise the locale decides and the result is
// stored; a failed write only means the choice lasts for this run.
std::int32_t resolveLanguage(LanguageStore& store, std::uint32_t localeId);

}  // namespace knitgrid
