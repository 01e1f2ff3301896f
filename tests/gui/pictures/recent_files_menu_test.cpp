#include "knitgrid/document/ui/recent_files_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <memory>

#include "knitgrid/document/ui/recent_files_store.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace knitgrid {
namespace {

// Real pattern files in a temporary folder, and a settings file there in
// place of the user's store.
class RecentFilesMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ensureApplication();
        window = std::make_unique<QWidget>();
        app.setLanguageIndex(kLanguageEnglish);
        for (int n = 1; n <= 10; ++n) {
            files.push_back(std::filesystem::path(dir.path().toStdString()) /
                            ("p" + std::to_string(n) + ".hly"));
            std::ofstream(files.back()) << "x";
        }
    }
    QString settingsFile() const { return dir.filePath("settings.conf"); }
    static QStringList menuTexts(const CRecentFilesMenu& menu) {
        QStringList texts;
        for (QAction* action : menu.menu()->actions())
            texts << action->text();
        return texts;
    }
    QString entry(int number, int file) const {
        return QStringLiteral("&%1 %2").arg(number).arg(
            QString::fromStdString(files[file].string()));
    }

    AppState app;
    QTemporaryDir dir;
    std::vector<std::filesystem::path> files;
    // Made in SetUp: ctest runs each case alone, so no application exists
    // before the fixture's own SetUp makes one.
    std::unique_ptr<QWidget> window;
};

TEST_F(RecentFilesMenuTest, KeepsTheLastEightAndSurvivesARestart) {
    {
        RecentFilesStore store(settingsFile());
        CRecentFilesMenu menu(app, store, window.get());
        EXPECT_FALSE(menu.menu()->isEnabled());
        for (const auto& file : files)
            menu.noteFile(file);
        menu.noteFile(files[4]);  // opened again: to the front, once
        QStringList texts = menuTexts(menu);
        ASSERT_EQ(texts.size(), 8);
        EXPECT_EQ(texts[0], entry(1, 4));
        EXPECT_EQ(texts[1], entry(2, 9));
        EXPECT_EQ(texts[7], entry(8, 2));
        EXPECT_EQ(menu.menu()->title(), "Recent Files");
    }
    // A new run reads the same list from the store.
    RecentFilesStore store(settingsFile());
    CRecentFilesMenu menu(app, store, window.get());
    QStringList texts = menuTexts(menu);
    ASSERT_EQ(texts.size(), 8);
    EXPECT_EQ(texts[0], entry(1, 4));
    EXPECT_EQ(texts[7], entry(8, 2));

    // Choosing an entry hands its path to the window.
    std::filesystem::path opened;
    menu.setOpenFile([&opened](const std::filesystem::path& path) { opened = path; });
    menu.menu()->actions()[1]->trigger();
    EXPECT_EQ(opened, files[9]);
}

TEST_F(RecentFilesMenuTest, MissingFilesAreDroppedWithAMessageNamingThem) {
    RecentFilesStore store(settingsFile());
    CRecentFilesMenu menu(app, store, window.get());
    for (int n = 0; n < 4; ++n)
        menu.noteFile(files[n]);
    std::filesystem::remove(files[1]);
    std::filesystem::remove(files[2]);

    bool seen = false;
    testing::expectMessage(
        QString::fromStdString("These files are no longer there and have been taken off the "
                               "recent files list:\n" +
                               files[2].string() + "\n" + files[1].string()),
        &seen);
    menu.dropMissingFiles();
    EXPECT_TRUE(seen);
    EXPECT_EQ(menuTexts(menu), (QStringList{entry(1, 3), entry(2, 0)}));

    // A file gone since: choosing it drops it too, and opens nothing.
    std::filesystem::remove(files[0]);
    bool opened = false;
    menu.setOpenFile([&opened](const std::filesystem::path&) { opened = true; });
    seen = false;
    testing::expectMessage(
        QString::fromStdString("These files are no longer there and have been taken off the "
                               "recent files list:\n" +
                               files[0].string()),
        &seen);
    menu.menu()->actions()[1]->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(opened);
    EXPECT_EQ(RecentFilesStore(settingsFile()).read().entries(),
              std::vector<std::filesystem::path>{files[3]});
}

}  // namespace
}  // namespace knitgrid
