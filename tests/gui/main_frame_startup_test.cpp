/*
 * Drives a main window through closing, opening files, drops, the chain editor, the about box and
 * the start-up picture, and checks what the user would see. A test calls start() first, then works
 * on the window, the program state and the document it set up. A modal dialog holds up the code
 * that opens it, so its answer is registered with onNextModal or chooseFile beforehand, if need be
 * from inside the handler of the dialog before it. Files go to the fixture's folder, which stays
 * in place over a second start(), so a later run can read what an earlier one saved.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "knitgrid/document/hly_commands.h"
#include "knitgrid/shell/about_dlg.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/color_swatch.h"
#include "knitgrid/shell/splash_window.h"
#include "main_frame_fixture.h"

namespace knitgrid {
namespace {

// Answers the next message box with `button` and keeps its text.
void answerNextBox(QString& text, QMessageBox::StandardButton button = QMessageBox::Ok) {
    // The string is captured by reference and filled only when the box appears, so the caller's
    // QString must live until then. The box must have the given button, since button() returns
    // null for one it lacks.
    testing::onNextModal<QMessageBox>([&text, button](QMessageBox* box) {
        text = box->text();
        box->button(button)->click();
    });
}

TEST_F(MainFrameTest, SaveWithACancelledSaveKeepsTheWindowOpen) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(4, 4), SizeCheck::Ok);
    m_frame->frameState().m_saved = false;
    QString question;
    testing::onNextModal<QMessageBox>([&question](QMessageBox* box) {
        question = box->windowTitle() + ": " + box->text();
        // Clicking Save leads on to the file dialog, so its handler has to be in place first.
        // Rejecting that dialog cancels the save and with it the close.
        testing::onNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        box->button(QMessageBox::Save)->click();
    });
    EXPECT_FALSE(m_frame->close());
    EXPECT_EQ(question, "Prompt: Save changes to the file:Unnamed");
    EXPECT_TRUE(m_frame->isVisible());
}

TEST_F(MainFrameTest, SaveWithASaveCloses) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(4, 4), SizeCheck::Ok);
    m_frame->frameState().m_saved = false;
    testing::onNextModal<QMessageBox>([this](QMessageBox* box) {
        chooseFile(m_dir.filePath("closing.hly"));
        box->button(QMessageBox::Save)->click();
    });
    EXPECT_TRUE(m_frame->close());
    EXPECT_TRUE(std::filesystem::exists(dir() / "closing.hly"));
}

// An HLY file named at start-up is read, its colours reach the colour bar, and
// the status bar names its size.
TEST_F(MainFrameTest, HlyFileFromTheCommandLineIsOpen) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(12, 7), SizeCheck::Ok);
    m_app->state().setColor(4, rgb(1, 2, 3));
    std::filesystem::path file = dir() / "sock.hly";
    ASSERT_EQ(
        SaveHly(doc(), m_frame->frameState(), [&](const std::string&) { return file; }).status,
        SaveStatus::Saved);

    start(kEnglishLocale);  // a fresh program with the default colours
    EXPECT_TRUE(m_frame->openFile(QString::fromStdString(file.string())));
    EXPECT_EQ(doc().m_width, 12);
    EXPECT_EQ(doc().m_height, 7);
    EXPECT_EQ(m_frame->frameState().m_currentName, "sock");
    // Clicking swatch 982 selects feeder 0 in the start-up picture test, so 986 is feeder 4, whose
    // colour was set to (1, 2, 3) before saving.
    EXPECT_EQ(m_frame->colorBar()->swatch(986)->color(), QColor(1, 2, 3));
    EXPECT_EQ(m_frame->findChild<QLabel*>("pane1")->text(), "File size:12X7");
}

TEST_F(MainFrameTest, DroppedHlyFileIsOpened) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(9, 5), SizeCheck::Ok);
    std::filesystem::path file = dir() / "dropped.hly";
    ASSERT_EQ(
        SaveHly(doc(), m_frame->frameState(), [&](const std::string&) { return file; }).status,
        SaveStatus::Saved);
    // A 3 x 3 grid replaces the saved 9 x 5 one, so a width of 9 further down can only come from
    // the file.
    ASSERT_EQ(doc().NewFile(3, 3), SizeCheck::Ok);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: outside a real drag Qt's dispatch drops the event.
    static_cast<QObject*>(m_frame.get())->event(&drop);
    EXPECT_EQ(doc().m_width, 3) << "opened once the drop is over";
    // The drop handler leaves the opening for later; it happens while these events are processed,
    // and the width goes from 3 to 9.
    QApplication::processEvents();
    EXPECT_EQ(doc().m_width, 9);
    EXPECT_EQ(doc().m_height, 5);
    EXPECT_EQ(m_frame->frameState().m_currentName, "dropped");
}

TEST_F(MainFrameTest, FilesThatCannotBeOpenedAreRefusedWithAMessage) {
    start(kEnglishLocale);
    QFile other(m_dir.filePath("notes.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    QString message;
    answerNextBox(message);
    EXPECT_FALSE(m_frame->openFile(other.fileName()));
    EXPECT_TRUE(message.startsWith("This file cannot be opened")) << message.toStdString();
    EXPECT_TRUE(message.contains("notes.txt"));

    // A bitmap opens as a pattern of its own (no grid needed first); one that
    // is not there says so.
    answerNextBox(message);
    // No picture.bmp was written to the folder, so this gets the message for a missing file and
    // not the refusal above.
    EXPECT_FALSE(m_frame->openFile(m_dir.filePath("picture.bmp")));
    EXPECT_TRUE(message.startsWith("Cannot open the file")) << message.toStdString();
    EXPECT_FALSE(doc().hasPicture());
}

TEST_F(MainFrameTest, ChainSetStartsTheChainEditorInTheProgramDirectory) {
    start(kEnglishLocale);
    QString message;
    answerNextBox(message);
    action(commands::kChainSet)->trigger();
    EXPECT_TRUE(message.startsWith("The chain editor was not found: ")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("chain"));

    // A stand-in chain editor that notes its working directory.
    QFile chain(m_dir.filePath("chain"));
    ASSERT_TRUE(chain.open(QIODevice::WriteOnly));
    // pwd -P prints the path with symbolic links resolved, which is why it is compared with
    // canonicalFilePath() below. The output name is relative, so started.txt turns up in m_dir
    // only if the script was started there.
    chain.write("#!/bin/sh\npwd -P > started.txt\n");
    chain.close();
    chain.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    action(commands::kChainSet)->trigger();
    QString started = m_dir.filePath("started.txt");
    // The script runs as a process of its own, so its result comes later. The shell creates
    // started.txt before pwd writes to it; waiting for a size above 0 avoids reading it while
    // empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(started).size() > 0; }, 5000));
    QFile result(started);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()).trimmed(),
              QFileInfo(m_dir.path()).canonicalFilePath());
}

TEST_F(MainFrameTest, AboutBoxInTheCurrentLanguage) {
    start(kEnglishLocale);
    QStringList seen;
    testing::onNextModal<CAboutDlg>([&seen](CAboutDlg* dialog) {
        seen << dialog->windowTitle();
        for (const char* name : {"label1295", "label1296", "label1297"}) {
            seen << dialog->findChild<QLabel*>(name)->text();
        }
        auto* ok = dialog->findChild<QPushButton*>("ok");
        seen << ok->text();
        ok->click();
    });
    action(commands::kAbout)->trigger();
    // The title, three labels and the button text make five entries. If the box never opened the
    // list is empty, and the test stops here before indexing it.
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0], "About Knitgrid");
    EXPECT_EQ(seen[1], "Knitgrid Version 1.0");
    EXPECT_EQ(seen[3], "Keyboard controled drawing on notebook should press FN+NumLk key first");
    EXPECT_EQ(seen[4], "OK");
}

// The start-up picture is shown once, borderless and of its own size, and the
// click that closes it reaches nothing else.
TEST_F(MainFrameTest, StartupPictureSwallowsTheClickThatClosesIt) {
    start(kEnglishLocale);
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>(*m_app, /*allowStartupPicture=*/true);
    m_frame->show();
    auto* splash = m_frame->findChild<CSplashWnd*>("splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(455, 313));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    // QPointer turns null when the splash is deleted, so the check after the click can accept a
    // deleted or a hidden window without touching a dead object.
    QPointer<CSplashWnd> watched(splash);

    QTest::mouseClick(m_frame->colorBar()->swatch(982), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_frame->colorBar()->state().currentFeeder, 4);  // the click chose nothing
    EXPECT_TRUE(watched.isNull() || watched->isHidden());

    // The same click now selects feeder 0, which shows that the swatch works and that the picture
    // took the first click.
    QTest::mouseClick(m_frame->colorBar()->swatch(982), Qt::LeftButton);
    EXPECT_EQ(m_frame->colorBar()->state().currentFeeder, 0);

    // Only once per run.
    CMainFrame second(*m_app, true);
    EXPECT_EQ(second.findChild<CSplashWnd*>("splash"), nullptr);
}

}  // namespace
}  // namespace knitgrid
