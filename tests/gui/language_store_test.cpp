/*
 * Checks how the chosen language is stored and how a start decides on one. Values live in an INI
 * file in a temporary folder, and they are often read back through a second store on the same
 * path, which shows that they reached the file. The start cases build a whole CKnitgridApp, while
 * the locale cases test only the step from a QLocale to a Windows locale id and on to a language
 * index. Index 0 is Chinese and 1 is English.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "gui_test_support.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/locale_id.h"
#include "knitgrid/shell/settings_language_store.h"

namespace knitgrid {
namespace {

class LanguageStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // GoogleTest builds a new fixture object for each test, so each starts in an empty folder with
    // no stored language.
    QTemporaryDir m_dir;
};

TEST_F(LanguageStoreTest, WritesAndReadsTheLanguageValue) {
    SettingsLanguageStore store(path("language.ini"));
    EXPECT_EQ(store.ReadLanguage(), std::nullopt);
    EXPECT_EQ(store.WriteLanguage(1), kLanguageWritten);
    EXPECT_EQ(store.ReadLanguage(), 1);
    // Another store on the same file sees the value: it persists.
    EXPECT_EQ(SettingsLanguageStore(path("language.ini")).ReadLanguage(), 1);
}

TEST_F(LanguageStoreTest, ValueThatIsNoNumberCountsAsMissing) {
    // The second value is numeric but beyond the 2147483647 that a 32-bit int can hold; it must
    // count as missing and not be wrapped or clamped.
    for (const char* value : {"English", "99999999999"}) {
        QFile file(path("language.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written as raw text because WriteLanguage takes only an int. QSettings keeps keys
        // without a group under [General].
        file.write(QByteArray("[General]\nLanguage=") + value + "\n");
        file.close();
        EXPECT_EQ(SettingsLanguageStore(path("language.ini")).ReadLanguage(), std::nullopt)
            << value;
    }
}

TEST_F(LanguageStoreTest, KeyThatCannotBeCreatedGivesMinusOne) {
    // A plain file stands where the path needs a folder, so "blocker/sub" cannot be created
    // whatever rights the test runs with.
    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsLanguageStore store(path("blocker/sub/language.ini"));
    EXPECT_EQ(store.WriteLanguage(1), kLanguageKeyUnavailable);
}

struct StartCase {
    // Empty for a first start, when the locale has to decide.
    std::optional<int> stored;
    std::uint32_t locale;
    int expectedLanguage;
};

class StartLanguage : public LanguageStoreTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, StoredValueOrLocaleDecidesAndIsStored) {
    SettingsLanguageStore store(path("language.ini"));
    if (GetParam().stored) store.WriteLanguage(*GetParam().stored);
    CKnitgridApp app(store, m_dir.path().toStdString(), GetParam().locale);
    EXPECT_EQ(app.state().languageIndex(), GetParam().expectedLanguage);
    // The language derived from the locale must be written back too, so a later start finds a
    // stored value and no longer asks the locale.
    EXPECT_EQ(SettingsLanguageStore(path("language.ini")).ReadLanguage(),
              GetParam().expectedLanguage);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartLanguage,
                         ::testing::Values(StartCase{std::nullopt, 2057, 1},  // UK: English
                                           StartCase{std::nullopt, 2052, 0},  // PRC: Chinese
                                           StartCase{1, 2052, 1}));           // stored English wins

struct LocaleCase {
    QLocale::Language language;
    QLocale::Territory territory;
    int expectedLanguage;
};

class LocaleRule : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleRule, SystemLocaleMapsOntoTheLanguageRule) {
    QLocale locale(GetParam().language, GetParam().territory);
    EXPECT_EQ(languageForLocale(windowsLocaleId(locale)), GetParam().expectedLanguage)
        << locale.name().toStdString();
}

// The language alone does not decide: English in India gives 0, while English in the Bahamas gives
// 1. A language that is neither English nor Chinese, such as German, also gives 0.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleRule,
                         ::testing::Values(LocaleCase{QLocale::English, QLocale::UnitedStates, 1},
                                           LocaleCase{QLocale::English, QLocale::UnitedKingdom, 1},
                                           LocaleCase{QLocale::English, QLocale::TrinidadAndTobago,
                                                      1},
                                           LocaleCase{QLocale::English, QLocale::Bahamas, 1},
                                           LocaleCase{QLocale::English, QLocale::India, 0},
                                           LocaleCase{QLocale::Chinese, QLocale::China, 0},
                                           LocaleCase{QLocale::German, QLocale::Germany, 0}));

// A Windows locale id holds the primary language in its low 10 bits and the sublanguage above
// them: 2057 is 2 * 1024 + 9 and 2052 is 2 * 1024 + 4, while Taiwan's 1028 is 1 * 1024 + 4, the
// same language with another sublanguage.
TEST(WindowsLocaleId, KnownLocales) {
    EXPECT_EQ(windowsLocaleId(QLocale(QLocale::English, QLocale::UnitedKingdom)), 2057u);
    EXPECT_EQ(windowsLocaleId(QLocale(QLocale::Chinese, QLocale::China)), 2052u);
    EXPECT_EQ(windowsLocaleId(QLocale(QLocale::Chinese, QLocale::Taiwan)), 1028u);
}

}  // namespace
}  // namespace knitgrid
