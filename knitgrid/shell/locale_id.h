#pragma once

#include <QLocale>
#include <cstdint>

namespace knitgrid {

// The Windows locale id (LCID) of a locale, as the language rule at start-up
// expects it: the English and Chinese locales by territory, every other
// language by its primary language with the default sublanguage. A language
// the table does not know gives 0, the neutral locale.
std::uint32_t windowsLocaleId(const QLocale& locale);

}  // namespace knitgrid
