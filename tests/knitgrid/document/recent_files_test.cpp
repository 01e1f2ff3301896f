/*
 * Checks the list of recently opened files: the order and limit kept by add, the cleaning of a
 * stored list by the constructor, and the removal of files that are gone. What dropMissing returns
 * feeds the message shown to the user, so the last test follows both in turn.
 */
#include "knitgrid/document/recent_files.h"

#include <gtest/gtest.h>

#include <set>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/language.h"

namespace knitgrid {
namespace {

using Paths = std::vector<std::filesystem::path>;

std::filesystem::path file(int n) {
    return "/patterns/p" + std::to_string(n) + ".hly";
}

TEST(RecentFilesTest, NewestFirstWithoutRepeatsAndAtMostEight) {
    RecentFiles files;
    for (int n = 1; n <= 10; ++n)
        files.add(file(n));
    Paths expected;
    for (int n = 10; n >= 3; --n)
        expected.push_back(file(n));
    EXPECT_EQ(files.entries(), expected);

    // A file opened again moves to the front, spelt another way or not.
    files.add("/patterns/./p5.hly");
    ASSERT_EQ(files.entries().size(), kMaxRecentFiles);
    EXPECT_EQ(files.entries()[0], file(5));
    EXPECT_EQ(files.entries()[1], file(10));
    EXPECT_EQ(std::count(files.entries().begin(), files.entries().end(), file(5)), 1);
}

TEST(RecentFilesTest, StoredListIsCleanedOfEmptyNamesRepeatsAndExcess) {
    // Cleaning keeps the first of each repeat in stored order and cuts from the end: 1, 2, then 3
    // to 8, while 9 to 12 fall away.
    Paths stored{file(1), "", file(2), file(1)};
    for (int n = 3; n <= 12; ++n)
        stored.push_back(file(n));
    RecentFiles files(stored);
    Paths expected{file(1), file(2)};
    for (int n = 3; n <= 8; ++n)
        expected.push_back(file(n));
    EXPECT_EQ(files.entries(), expected);
}

TEST(RecentFilesTest, MissingFilesAreDroppedAndNamed) {
    RecentFiles files(Paths{file(1), file(2), file(3), file(4)});
    std::set<std::filesystem::path> gone{file(2), file(4)};
    // The predicate answers true for a file that still exists; those answering false are returned
    // in list order.
    Paths missing = files.dropMissing([&](const auto& p) { return !gone.contains(p); });
    EXPECT_EQ(missing, (Paths{file(2), file(4)}));
    EXPECT_EQ(files.entries(), (Paths{file(1), file(3)}));

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    EXPECT_EQ(recentFilesMissingMessage(app, missing),
              "These files are no longer there and have been taken off the recent files "
              "list:\n/patterns/p2.hly\n/patterns/p4.hly");
}

}  // namespace
}  // namespace knitgrid
