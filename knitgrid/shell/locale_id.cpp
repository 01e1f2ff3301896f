/*
 * Maps a Qt locale to a Windows locale id by linear search in constant tables. windowsLocaleId
 * first picks a branch by language; English and Chinese then go through byTerritory, each with a
 * table and a fallback of its own, while other languages are matched by language alone. Nothing is
 * stored between calls, and a locale without a match still gets an id instead of an error.
 */
#include "knitgrid/shell/locale_id.h"

#include <array>

namespace knitgrid {
namespace {

// An LCID carries the primary language in its low ten bits and the sublanguage above them: 2057 is
// 2 * 1024 + 9, sublanguage 2 of English. A territory is a key only within one table: Singapore is
// 18441 in the English one and 4100 in the Chinese one.
struct TerritoryLocale {
    QLocale::Territory territory;
    std::uint32_t lcid;
};

// English locales; the Caribbean states share the one Caribbean LCID (en-029).
constexpr std::array kEnglishLocales = {
    TerritoryLocale{QLocale::UnitedStates, 1033},
    TerritoryLocale{QLocale::UnitedKingdom, 2057},
    TerritoryLocale{QLocale::Australia, 3081},
    TerritoryLocale{QLocale::Canada, 4105},
    TerritoryLocale{QLocale::NewZealand, 5129},
    TerritoryLocale{QLocale::Ireland, 6153},
    TerritoryLocale{QLocale::SouthAfrica, 7177},
    TerritoryLocale{QLocale::Jamaica, 8201},
    TerritoryLocale{QLocale::AntiguaAndBarbuda, 9225},
    TerritoryLocale{QLocale::Bahamas, 9225},
    TerritoryLocale{QLocale::Barbados, 9225},
    TerritoryLocale{QLocale::Dominica, 9225},
    TerritoryLocale{QLocale::Grenada, 9225},
    TerritoryLocale{QLocale::SaintKittsAndNevis, 9225},
    TerritoryLocale{QLocale::SaintLucia, 9225},
    TerritoryLocale{QLocale::SaintVincentAndGrenadines, 9225},
    TerritoryLocale{QLocale::Belize, 10249},
    TerritoryLocale{QLocale::TrinidadAndTobago, 11273},
    TerritoryLocale{QLocale::Zimbabwe, 12297},
    TerritoryLocale{QLocale::Philippines, 13321},
    TerritoryLocale{QLocale::India, 16393},
    TerritoryLocale{QLocale::Malaysia, 17417},
    TerritoryLocale{QLocale::Singapore, 18441},
};
// English elsewhere: what Windows reports for a locale without an id of its
// own; not one of the English locales of the language rule.
constexpr std::uint32_t kCustomUnspecifiedLocale = 0x1000;

constexpr std::array kChineseLocales = {
    TerritoryLocale{QLocale::Taiwan, 1028},   TerritoryLocale{QLocale::China, 2052},
    TerritoryLocale{QLocale::HongKong, 3076}, TerritoryLocale{QLocale::Singapore, 4100},
    TerritoryLocale{QLocale::Macao, 5124},
};
constexpr std::uint32_t kChineseDefault = 2052;

struct LanguageLocale {
    QLocale::Language language;
    std::uint32_t lcid;
};

// A few other primary languages with their default sublanguage; the rule only
// tells English from the rest, so the list need not be complete.
constexpr std::array kOtherLanguages = {
    LanguageLocale{QLocale::German, 1031},  LanguageLocale{QLocale::French, 1036},
    LanguageLocale{QLocale::Italian, 1040}, LanguageLocale{QLocale::Japanese, 1041},
    LanguageLocale{QLocale::Korean, 1042},  LanguageLocale{QLocale::Russian, 1049},
    LanguageLocale{QLocale::Spanish, 3082}, LanguageLocale{QLocale::Portuguese, 2070},
    LanguageLocale{QLocale::Turkish, 1055}, LanguageLocale{QLocale::Vietnamese, 1066},
};
constexpr std::uint32_t kNeutralLocale = 0;

// The first matching row wins, so a second row for the same territory would never be reached. A
// template, since the tables are arrays of different lengths and thus of different types.
template <typename Table>
std::uint32_t byTerritory(const Table& table, QLocale::Territory territory,
                          std::uint32_t fallback) {
    for (const TerritoryLocale& entry : table) {
        if (entry.territory == territory) return entry.lcid;
    }
    return fallback;
}

}  // namespace

// English in Jamaica gives 8201, English in France 0x1000, Chinese in France 2052, and German in
// Austria 1031, as that branch ignores the territory.
std::uint32_t windowsLocaleId(const QLocale& locale) {
    QLocale::Language language = locale.language();
    if (language == QLocale::English) {
        return byTerritory(kEnglishLocales, locale.territory(), kCustomUnspecifiedLocale);
    }
    if (language == QLocale::Chinese) {
        return byTerritory(kChineseLocales, locale.territory(), kChineseDefault);
    }
    for (const LanguageLocale& entry : kOtherLanguages) {
        if (entry.language == language) return entry.lcid;
    }
    return kNeutralLocale;
}

}  // namespace knitgrid
