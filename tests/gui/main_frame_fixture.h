#pragma once

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "gui_test_support.h"
#include "knitgrid/commands/command_ids.h"
#include "knitgrid/document/ui/size_dlg.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/settings_language_store.h"
#include "knitgrid/view/edit/view_engine.h"

namespace knitgrid {

constexpr std::uint32_t kChineseLocale = 2052;
constexpr std::uint32_t kEnglishLocale = 1033;

// A started pattern editor whose language store and program directory lie in
// a temporary folder.
class MainFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
        // The window's own settings (the recent files list) go to this
        // test's folder, never to the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }

    void start(std::uint32_t locale = kChineseLocale) {
        m_frame.reset();
        m_app.reset();
        m_store = std::make_unique<SettingsLanguageStore>(m_dir.filePath("language.ini"));
        m_app = std::make_unique<CKnitgridApp>(*m_store, dir(), locale);
        m_frame = std::make_unique<CMainFrame>(*m_app);
        m_frame->show();
    }

    // A frame that may close without asking, for the end of a test.
    void TearDown() override {
        if (m_frame) m_frame->frameState().m_saved = true;
    }

    std::filesystem::path dir() const { return m_dir.path().toStdString(); }
    CKnitgridDoc& doc() { return m_app->document(); }
    QAction* action(int id) { return m_frame->action(id); }

    // A click of the chosen tool in the middle of a view cell.
    void penClick(int column, int row) {
        view::ViewEngine& engine = m_frame->engine();
        int s = engine.geometry().cellSize();
        view::Point p{column * s + s / 2, row * s + s / 2};
        engine.leftPress(p);
        engine.leftRelease(p);
    }

    // Runs New file and types the size into dialog 164, then presses OK.
    void newFileThroughDialog(const QString& width, const QString& height) {
        testing::onNextModal<CSizeDlg>([width, height](CSizeDlg* dialog) {
            typeInto(dialog->findChild<QLineEdit*>("width"), width);
            typeInto(dialog->findChild<QLineEdit*>("height"), height);
            pressOk(dialog);
        });
        action(commands::kNewFile)->trigger();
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

}  // namespace knitgrid
