/*
 * Runs the File menu commands of the main window from the action to the result: new grid, save,
 * save as and import, and also closing the window. Actions are looked up by command id and
 * triggered, while dialogs are answered by handlers registered beforehand, because trigger() does
 * not return as long as a modal dialog is open. The results are then read from the document, the
 * frame state, the window's texts and the files in the temporary folder.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "common/ini_file.h"
#include "knitgrid/commands/command_ids.h"
#include "knitgrid/document/ui/size_dlg.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/settings_language_store.h"
#include "main_frame_fixture.h"

namespace knitgrid {
namespace {

struct MenuTexts {
    std::uint32_t locale;
    const char* file;
    const char* newFile;
    const char* importHly;
    const char* saveHly;
    const char* saveAsHly;
    const char* title;
};

// Adds a parameter to the fixture, so the test below runs once for each row given to
// INSTANTIATE_TEST_SUITE_P.
class MainFrameMenus : public MainFrameTest, public ::testing::WithParamInterface<MenuTexts> {};

TEST_P(MainFrameMenus, TitleAndFileMenuInTheStartLanguage) {
    const MenuTexts& texts = GetParam();
    start(texts.locale);
    // The title names the document (untitled here) before the program.
    EXPECT_EQ(m_frame->windowTitle(), QString::fromUtf8(texts.title));
    auto* fileMenu = m_frame->findChild<QMenu*>("menu2000");
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(fileMenu->title(), QString::fromUtf8(texts.file));
    EXPECT_EQ(action(commands::kNewFile)->text(), QString::fromUtf8(texts.newFile));
    EXPECT_EQ(action(commands::kImportHly)->text(), QString::fromUtf8(texts.importHly));
    EXPECT_EQ(action(commands::kSaveHly)->text(), QString::fromUtf8(texts.saveHly));
    EXPECT_EQ(action(commands::kSaveAsHly)->text(), QString::fromUtf8(texts.saveAsHly));
    EXPECT_EQ(action(commands::kSaveHly)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

// The [*] in the titles is Qt's place for the modified mark: windowTitle() returns it as written,
// while the window on screen shows an asterisk there or nothing.
INSTANTIATE_TEST_SUITE_P(
    Languages, MainFrameMenus,
    ::testing::Values(MenuTexts{kChineseLocale, "文件(&I)", "新建文件", "导入HLY文件",
                                "保存HLY文件", "另存为HLY文件", "未命名[*] — TarvoPaintKZ V1.2"},
                      MenuTexts{kEnglishLocale, "F&ile", "New File", "Import Hly File",
                                "Save Hly File", "Save As Hly File",
                                "Unnamed[*] — TarvoPaintKZ V1.2"}));

TEST_F(MainFrameTest, NewFileDialogOffersTheDefaultsAndCreatesTheGrid) {
    start(kEnglishLocale);
    QString offered;
    testing::onNextModal<CSizeDlg>([&offered](CSizeDlg* dialog) {
        offered = dialog->windowTitle() + " " + dialog->findChild<QLineEdit*>("width")->text() +
                  "x" + dialog->findChild<QLineEdit*>("height")->text();
        typeInto(dialog->findChild<QLineEdit*>("width"), "10");
        // The height is typed with a leading blank and must still be read as 2.
        typeInto(dialog->findChild<QLineEdit*>("height"), " 2");
        pressOk(dialog);
    });
    action(commands::kNewFile)->trigger();
    EXPECT_EQ(offered, "New 144x500");  // no setup.ini: 144 x 500
    EXPECT_EQ(doc().m_width, 10);
    EXPECT_EQ(doc().m_height, 2);
    EXPECT_EQ(doc().m_activeLayer, kPatternLayer);
    EXPECT_EQ(m_frame->findChild<QLabel*>("pane1")->text(), "File size:10X2");
}

// Sizes the program cannot hold keep the dialog open with a message naming the
// limit; cancelling then leaves the document as it was.
TEST_F(MainFrameTest, NewFileRefusesSizesThatCannotBeHeld) {
    struct Case {
        const char* width;
        const char* height;
        const char* messagePart;
    };
    start(kEnglishLocale);
    // The first three rows fail on a single side: 0 is below the range, 32768 is one above it and
    // x is no number. In the last row both sides are allowed, but 32767 x 32767 = 1073676289 cells
    // is over the limit of 33554432.
    for (const Case& c :
         {Case{"0", "5", "between 1 and 32767"}, Case{"12", "32768", "between 1 and 32767"},
          Case{"x", "5", "between 1 and 32767"},
          Case{"32767", "32767", "must not exceed 33554432"}}) {
        SCOPED_TRACE(c.width);
        QString message;
        bool stayedOpen = false;
        testing::onNextModal<CSizeDlg>([&](CSizeDlg* dialog) {
            typeInto(dialog->findChild<QLineEdit*>("width"), c.width);
            typeInto(dialog->findChild<QLineEdit*>("height"), c.height);
            testing::onNextModal<QMessageBox>([&message](QMessageBox* box) {
                message = box->windowTitle() + ": " + box->text();
                box->accept();
            });
            pressOk(dialog);
            // Read after the message box is gone and before reject(), this tells whether the
            // refusal left the dialog open. Without reject() the dialog would stay up and
            // trigger() would not return.
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        action(commands::kNewFile)->trigger();
        EXPECT_TRUE(message.startsWith("Prompt: ")) << message.toStdString();
        EXPECT_TRUE(message.contains(c.messagePart)) << message.toStdString();
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(doc().hasPicture());
    }
}

TEST_F(MainFrameTest, SaveWritesTheFileAndImportReadsItBack) {
    start(kChineseLocale);
    newFileThroughDialog("10", "2");
    chooseFile(m_dir.filePath("sock"));  // the dialog adds the extension
    action(commands::kSaveHly)->trigger();

    std::filesystem::path saved = dir() / "sock.hly";
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Pins the byte size of the file for a 10 x 2 pattern, so a change to the file layout that
    // alters it shows up here.
    EXPECT_EQ(std::filesystem::file_size(saved), 792u);
    EXPECT_TRUE(m_frame->frameState().m_saved);
    EXPECT_EQ(m_frame->frameState().m_currentName, "sock");

    // Save writes to the same file without asking; Save as asks again.
    action(commands::kSaveHly)->trigger();
    // The plain save just above had no file choice prepared; this one is for Save as.
    chooseFile(m_dir.filePath("copy.hly"));
    action(commands::kSaveAsHly)->trigger();
    EXPECT_TRUE(std::filesystem::exists(dir() / "copy.hly"));
    EXPECT_EQ(m_frame->frameState().m_currentName, "copy");

    // A 4 x 4 grid takes the place of the saved one, so the 10 x 2 size checked below must come
    // from sock.hly.
    newFileThroughDialog("4", "4");
    chooseFile(m_dir.filePath("sock.hly"));
    action(commands::kImportHly)->trigger();
    EXPECT_EQ(doc().m_width, 10);
    EXPECT_EQ(doc().m_height, 2);
}

// No grid has been made after start(), so saving ends in this message.
TEST_F(MainFrameTest, SaveWithoutPictureShowsTheNoBitmapMessage) {
    start(kEnglishLocale);
    QString message;
    testing::onNextModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    action(commands::kSaveHly)->trigger();
    EXPECT_EQ(message, "Have you imported bmp file?Program have not detected bitmap!");
}

TEST_F(MainFrameTest, ClosingWritesSetupIniInTheCurrentLanguage) {
    start(kChineseLocale);
    newFileThroughDialog("200", "300");
    EXPECT_TRUE(m_frame->close());
    common::IniFile ini = common::IniFile::load(dir() / "setup.ini");
    // The section and key names are Chinese because the program was started in Chinese. The values
    // are the size of the last grid, 200 wide and 300 high.
    EXPECT_EQ(ini.value("配置", "宽"), "200");
    EXPECT_EQ(ini.value("配置", "高"), "300");
    EXPECT_EQ(ini.value("配置", "机型"), "6");
}

TEST_F(MainFrameTest, ClosePromptNamesTheDocumentAndCancelKeepsTheWindow) {
    start(kEnglishLocale);
    // This flag is enough to bring up the question, even though no grid has been made.
    m_frame->frameState().m_saved = false;
    QString message;
    testing::onNextModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(m_frame->close());
    EXPECT_EQ(message, "Save changes to the file:Unnamed");
    // A close that goes through writes setup.ini, so a cancelled one must leave none behind.
    EXPECT_FALSE(std::filesystem::exists(dir() / "setup.ini"));
}

}  // namespace
}  // namespace knitgrid
