/*
 * Checks how a locale identifier is turned into a language index and when that index is stored.
 * resolveLanguage is run against a store in memory: a stored value is returned as it is, otherwise
 * the locale decides and the result is written. The store's record of writes shows whether a write
 * was tried, and its result code can imitate a failure.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "knitgrid/document/language.h"

namespace knitgrid {
namespace {

// A store in memory that records what was written and can be made to fail.
class MemoryStore : public LanguageStore {
  public:
    std::optional<std::int32_t> stored;
    int writeResult = kLanguageWritten;
    std::vector<std::int32_t> writes;

    std::optional<std::int32_t> ReadLanguage() override { return stored; }
    int WriteLanguage(std::int32_t index) override {
        // Noted before the result is looked at, so a failed attempt counts as a write while stored
        // stays unchanged.
        writes.push_back(index);
        if (writeResult == kLanguageWritten) stored = index;
        return writeResult;
    }
};

TEST(LanguageForLocale, EnglishLocalesGiveEnglish) {
    // The values climb from 1033 in steps of 1024, one sublanguage at a time under the same
    // primary language 9; 12297 is the next step and already gives 0 below.
    for (std::uint32_t lcid :
         {1033u, 2057u, 3081u, 4105u, 5129u, 6153u, 7177u, 8201u, 9225u, 10249u, 11273u}) {
        EXPECT_EQ(languageForLocale(lcid), 1) << lcid;
    }
    // Chinese (PRC, Taiwan), English (India, Singapore), German, neutral.
    for (std::uint32_t lcid : {2052u, 1028u, 16393u, 18441u, 1031u, 0u, 1032u, 12297u}) {
        EXPECT_EQ(languageForLocale(lcid), 0) << lcid;
    }
}

struct ResolveCase {
    std::optional<std::int32_t> stored;
    std::uint32_t locale;
    std::int32_t expected;
    bool writes;
};

class ResolveLanguage : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveLanguage, StoredValueWinsOtherwiseLocaleIsStored) {
    const ResolveCase& c = GetParam();
    MemoryStore store;
    store.stored = c.stored;
    EXPECT_EQ(resolveLanguage(store, c.locale), c.expected);
    if (c.writes) {
        // The whole list is compared, so a second write would be caught too.
        EXPECT_EQ(store.writes, std::vector<std::int32_t>{c.expected});
    } else {
        EXPECT_TRUE(store.writes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveLanguage,
    testing::Values(ResolveCase{std::nullopt, 2057, 1, true},  // United Kingdom: English, stored
                    ResolveCase{std::nullopt, 2052, 0, true},  // PRC: Chinese, stored
                    ResolveCase{1, 2052, 1, false},            // stored English beats the locale
                    ResolveCase{0, 1033, 0, false},
                    ResolveCase{5, 1033, 5, false}));  // kept as stored, not rewritten

TEST(ResolveLanguage, FailedWriteStillGivesTheLocaleLanguage) {
    for (int failure : {kLanguageKeyUnavailable, kLanguageValueNotWritten}) {
        MemoryStore store;
        store.writeResult = failure;
        EXPECT_EQ(resolveLanguage(store, 1033), 1);
        EXPECT_FALSE(store.stored.has_value());
    }
}

}  // namespace
}  // namespace knitgrid
