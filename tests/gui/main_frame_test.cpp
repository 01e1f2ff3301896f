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
#include "gui_test_support.h"
#include "knitgrid/document/ui/size_dlg.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/settings_language_store.h"

namespace knitgrid {
namespace {

constexpr std::uint32_t kChineseLocale = 2052;
constexpr std::uint32_t kEnglishLocale = 1033;

// A started pattern editor whose language store and program directory lie in
// a temporary folder.
class MainFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    void start(std::uint32_t locale = kChineseLocale) {
        m_store = std::make_unique<SettingsLanguageStore>(m_dir.filePath("language.ini"));
        m_app = std::make_unique<CKnitgridApp>(*m_store, dir(), locale);
        m_frame = std::make_unique<CMainFrame>(*m_app);
        m_frame->show();
    }

    std::filesystem::path dir() const { return m_dir.path().toStdString(); }
    CKnitgridDoc& doc() { return m_app->document(); }
    QAction* action(const char* name) { return m_frame->findChild<QAction*>(name); }

    // Runs New file and types the size into dialog 164, then presses OK.
    void newFileThroughDialog(const QString& width, const QString& height) {
        testing::onNextModal<CSizeDlg>([width, height](CSizeDlg* dialog) {
            typeInto(dialog->findChild<QLineEdit*>("width"), width);
            typeInto(dialog->findChild<QLineEdit*>("height"), height);
            pressOk(dialog);
        });
        action("newFile")->trigger();
    }

    static void typeInto(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void pressOk(QDialog* dialog) {
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    // Answers the next file dialog with `file`.
    static void chooseFile(const QString& file) {
        testing::onNextModal<QFileDialog>([file](QFileDialog* dialog) {
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();  // accept() is a protected override
        });
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SettingsLanguageStore> m_store;
    std::unique_ptr<CKnitgridApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

struct MenuTexts {
    std::uint32_t locale;
    const char* file;
    const char* newFile;
    const char* importHly;
    const char* saveHly;
    const char* saveAsHly;
};

class MainFrameMenus : public MainFrameTest, public ::testing::WithParamInterface<MenuTexts> {};

TEST_P(MainFrameMenus, TitleAndFileMenuInTheStartLanguage) {
    const MenuTexts& texts = GetParam();
    start(texts.locale);
    EXPECT_EQ(m_frame->windowTitle(), "TarvoPaintKZ V1.2");
    auto* fileMenu = m_frame->findChild<QMenu*>("fileMenu");
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(fileMenu->title(), QString::fromUtf8(texts.file));
    EXPECT_EQ(action("newFile")->text(), QString::fromUtf8(texts.newFile));
    EXPECT_EQ(action("importHly")->text(), QString::fromUtf8(texts.importHly));
    EXPECT_EQ(action("saveHly")->text(), QString::fromUtf8(texts.saveHly));
    EXPECT_EQ(action("saveAsHly")->text(), QString::fromUtf8(texts.saveAsHly));
    EXPECT_EQ(action("saveHly")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

INSTANTIATE_TEST_SUITE_P(Languages, MainFrameMenus,
                         ::testing::Values(MenuTexts{kChineseLocale, "文件", "新建文件",
                                                     "导入HLY文件", "保存HLY文件", "另存为HLY文件"},
                                           MenuTexts{kEnglishLocale, "File", "New File",
                                                     "Import Hly File", "Save Hly File",
                                                     "Save As Hly File"}));

TEST_F(MainFrameTest, NewFileDialogOffersTheDefaultsAndCreatesTheGrid) {
    start(kEnglishLocale);
    QString offered;
    testing::onNextModal<CSizeDlg>([&offered](CSizeDlg* dialog) {
        offered = dialog->windowTitle() + " " + dialog->findChild<QLineEdit*>("width")->text() +
                  "x" + dialog->findChild<QLineEdit*>("height")->text();
        typeInto(dialog->findChild<QLineEdit*>("width"), "10");
        typeInto(dialog->findChild<QLineEdit*>("height"), " 2");
        pressOk(dialog);
    });
    action("newFile")->trigger();
    EXPECT_EQ(offered, "New 144x500");  // no setup.ini: 144 x 500
    EXPECT_EQ(doc().m_width, 10);
    EXPECT_EQ(doc().m_height, 2);
    EXPECT_EQ(doc().m_activeLayer, kPatternLayer);
    EXPECT_EQ(m_frame->findChild<QLabel*>("sizeLine")->text(), "File size:10X2");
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
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        action("newFile")->trigger();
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
    action("saveHly")->trigger();

    std::filesystem::path saved = dir() / "sock.hly";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(std::filesystem::file_size(saved), 792u);
    EXPECT_TRUE(m_frame->frameState().m_saved);
    EXPECT_EQ(m_frame->frameState().m_currentName, "sock");

    // Save writes to the same file without asking; Save as asks again.
    action("saveHly")->trigger();
    chooseFile(m_dir.filePath("copy.hly"));
    action("saveAsHly")->trigger();
    EXPECT_TRUE(std::filesystem::exists(dir() / "copy.hly"));
    EXPECT_EQ(m_frame->frameState().m_currentName, "copy");

    newFileThroughDialog("4", "4");
    chooseFile(m_dir.filePath("sock.hly"));
    action("importHly")->trigger();
    EXPECT_EQ(doc().m_width, 10);
    EXPECT_EQ(doc().m_height, 2);
}

TEST_F(MainFrameTest, SaveWithoutPictureShowsTheNoBitmapMessage) {
    start(kEnglishLocale);
    QString message;
    testing::onNextModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    action("saveHly")->trigger();
    EXPECT_EQ(message, "Have you imported bmp file?Program have not detected bitmap!");
}

TEST_F(MainFrameTest, ClosingWritesSetupIniInTheCurrentLanguage) {
    start(kChineseLocale);
    newFileThroughDialog("200", "300");
    EXPECT_TRUE(m_frame->close());
    common::IniFile ini = common::IniFile::load(dir() / "setup.ini");
    EXPECT_EQ(ini.value("配置", "宽"), "200");
    EXPECT_EQ(ini.value("配置", "高"), "300");
    EXPECT_EQ(ini.value("配置", "机型"), "6");
}

TEST_F(MainFrameTest, ClosePromptNamesTheDocumentAndCancelKeepsTheWindow) {
    start(kEnglishLocale);
    m_frame->frameState().m_saved = false;
    QString message;
    testing::onNextModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(m_frame->close());
    EXPECT_EQ(message, "Save changes to the file:Unnamed");
    EXPECT_FALSE(std::filesystem::exists(dir() / "setup.ini"));
}

}  // namespace
}  // namespace knitgrid
