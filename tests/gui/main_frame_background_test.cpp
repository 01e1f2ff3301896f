// A slow or large file is read in the background: the window shows how far
// it has come, Cancel leaves the open pattern exactly as it was. A new
// pattern from a picture is one step that Undo takes back, the pattern's file
// and changed mark included.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QComboBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/view/edit/view_engine.h"
#include "main_frame_fixture.h"
#include "tests/test_pictures.h"

namespace knitgrid {
namespace {

class BackgroundOpenTest : public MainFrameTest {
  protected:
    // An English program showing the saved pattern x.hly, opened from its file.
    void startWithSavedPattern() {
        start(kEnglishLocale);
        ASSERT_EQ(doc().NewFile(20, 10), SizeCheck::Ok);
        m_file = dir() / "x.hly";
        ASSERT_EQ(SaveHly(doc(), m_frame->frameState(), [&](const std::string&) { return m_file; })
                      .status,
                  SaveStatus::Saved);
        ASSERT_TRUE(m_frame->openFile(QString::fromStdString(m_file.string())));
        ASSERT_FALSE(m_frame->isWindowModified());
    }
    std::filesystem::path m_file;
};

// A pipe stands for a file on a slow disk: its reader waits until someone
// writes, so the read is still under way when Cancel is pressed.
TEST_F(BackgroundOpenTest, CancelWhileAPatternFileIsReadLeavesTheOpenPatternAsItWas) {
    startWithSavedPattern();
    penClick(3, 2);
    ASSERT_TRUE(m_frame->isWindowModified());
    const std::vector<std::uint8_t> pattern = doc().m_pattern;
    const std::string path = doc().m_hlyPath;
    const std::size_t steps = doc().m_history.undoCount();
    const QString slow = m_dir.filePath(QStringLiteral("slow.hly"));
    ASSERT_EQ(::mkfifo(slow.toLocal8Bit().constData(), 0600), 0);

    int ticks = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&ticks] { ++ticks; });
    heartbeat.start(10);
    bool shown = false;
    testing::onNextModal<QMessageBox>([&](QMessageBox* question) {
        // The unsaved dot: go on without saving, then choose the pipe.
        testing::onNextModal<QFileDialog>([&](QFileDialog* files) {
            testing::onNextModal<QProgressDialog>([&](QProgressDialog* progress) {
                shown = true;
                EXPECT_EQ(progress->labelText(), "Reading the pattern file...");
                EXPECT_EQ(progress->maximum(), 100);  // a percentage
                progress->findChild<QPushButton*>()->click();
            });
            files->selectFile(slow);
            static_cast<QDialog*>(files)->accept();
        });
        question->button(QMessageBox::Discard)->click();
    });
    action(commands::kImportHly)->trigger();
    heartbeat.stop();
    EXPECT_TRUE(shown);
    EXPECT_GT(ticks, 20);  // the window answered all along
    EXPECT_EQ(doc().m_width, 20);
    EXPECT_EQ(doc().m_pattern, pattern);
    EXPECT_EQ(doc().m_hlyPath, path);
    EXPECT_TRUE(m_frame->isWindowModified());
    EXPECT_EQ(doc().m_history.undoCount(), steps);

    // The reader, still waiting, is let go; what it reads goes nowhere.
    const int writer = ::open(slow.toLocal8Bit().constData(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ::close(writer);
    QTest::qWait(50);
    EXPECT_EQ(doc().m_pattern, pattern);
}

TEST_F(BackgroundOpenTest, UndoTakesBackANewPatternFromAPictureWithItsFileAndMark) {
    startWithSavedPattern();
    const std::vector<std::uint8_t> saved = doc().m_pattern;
    const std::string path = doc().m_hlyPath;
    // The picture's dialog answered with 84 needles; over unsaved work the
    // question that follows it with Discard.
    auto importRose = [this](bool discard) {
        testing::onNextModal<QFileDialog>([discard](QFileDialog* files) {
            testing::onNextModal<CImportPictureDlg>([discard](CImportPictureDlg* dialog) {
                if (discard) {
                    // Asked once the dialog has closed.
                    QObject::connect(dialog, &QDialog::finished, [] {
                        testing::onNextModal<QMessageBox>(
                            [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
                    });
                }
                dialog->sizePresets()->setCurrentIndex(dialog->sizePresets()->findData(84));
                pressOk(dialog);
            });
            files->selectFile(
                QString::fromStdString((testing::kTestPictures / "rose.png").string()));
            static_cast<QDialog*>(files)->accept();
        });
        action(commands::kImportPicture)->trigger();
    };
    importRose(false);
    ASSERT_EQ(doc().m_width, 84);
    EXPECT_TRUE(doc().m_hlyPath.empty());
    EXPECT_TRUE(m_frame->isWindowModified());
    EXPECT_EQ(action(view::command::kUndo)->text(), "Undo Import Picture");

    action(view::command::kUndo)->trigger();
    EXPECT_EQ(doc().m_width, 20);
    EXPECT_EQ(doc().m_pattern, saved);
    EXPECT_EQ(doc().m_hlyPath, path);
    EXPECT_FALSE(m_frame->isWindowModified());  // as it is in its file
    EXPECT_EQ(m_frame->windowTitle().left(4), "x[*]");

    action(view::command::kRedo)->trigger();
    EXPECT_EQ(doc().m_width, 84);
    EXPECT_TRUE(m_frame->isWindowModified());

    // Over unsaved work, Undo brings the work back still unsaved.
    action(view::command::kUndo)->trigger();
    penClick(1, 1);
    importRose(true);
    ASSERT_EQ(doc().m_width, 84);
    action(view::command::kUndo)->trigger();
    EXPECT_EQ(doc().m_width, 20);
    EXPECT_NE(doc().m_pattern, saved);
    EXPECT_TRUE(m_frame->isWindowModified());
}

}  // namespace
}  // namespace knitgrid
