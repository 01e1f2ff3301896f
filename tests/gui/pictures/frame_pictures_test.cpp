/*
 * Checks two longer paths through the main window: the list of recent files across a restart, and
 * a picture that is imported, shown in the knitted look and exported again. In the first, a second
 * start() stands for a new run, which must find the list left by the earlier one.
 */
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QSpinBox>

#include "knitgrid/commands/view_commands.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "tests/gui/main_frame_fixture.h"

namespace knitgrid {
namespace {

using view::command::kKnittedLook;

const QString kRose = QString::fromUtf8(KNIT_TEST_DATA_DIR "/pictures/rose.png");

class FramePictures : public MainFrameTest {
  protected:
    QStringList recentTexts() {
        QStringList texts;
        for (QAction* entry : recentMenu()->actions())
            texts << entry->text();
        return texts;
    }
    // Looked up anew at each call, since start() sets up another window. The result is null if the
    // menu is missing, so the test asserts on it before using the entries.
    QMenu* recentMenu() { return m_frame->findChild<QMenu*>("recentFilesMenu"); }
};

TEST_F(FramePictures, SavedFilesAreListedAfterARestartAndOpenFromThere) {
    start(kEnglishLocale);
    newFileThroughDialog("10", "2");
    chooseFile(m_dir.filePath("a.hly"));
    action(commands::kSaveAsHly)->trigger();
    chooseFile(m_dir.filePath("b.hly"));
    action(commands::kSaveAsHly)->trigger();

    start(kEnglishLocale);  // a new run of the program
    ASSERT_NE(recentMenu(), nullptr);
    EXPECT_EQ(recentTexts(),
              (QStringList{"&1 " + m_dir.filePath("b.hly"), "&2 " + m_dir.filePath("a.hly")}));

    newFileThroughDialog("4", "4");
    m_frame->frameState().m_saved = true;
    // Index 1 is the second entry, a.hly, the older of the two saves; opening it must move it to
    // the top.
    recentMenu()->actions()[1]->trigger();
    EXPECT_EQ(doc().m_width, 10);
    EXPECT_EQ(recentTexts().first(), "&1 " + m_dir.filePath("a.hly"));
}

TEST_F(FramePictures, ImportPictureKnittedLookAndExportPicture) {
    start(kEnglishLocale);
    testing::onNextModal<QFileDialog>([](QFileDialog* files) {
        testing::onNextModal<CImportPictureDlg>([](CImportPictureDlg* dialog) {
            dialog->sizePresets()->setCurrentIndex(0);  // the picture's size
            dialog->colours()->setValue(4);
            pressOk(dialog);
        });
        files->selectFile(kRose);
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class.
        static_cast<QDialog*>(files)->accept();
    });
    action(commands::kImportPicture)->trigger();
    EXPECT_EQ(doc().m_width, 140);
    EXPECT_EQ(doc().m_height, 92);
    EXPECT_EQ(doc().m_colorCount, 4);
    EXPECT_FALSE(m_frame->frameState().m_saved);

    action(kKnittedLook)->trigger();
    EXPECT_TRUE(m_frame->patternView()->knittedLook());
    EXPECT_TRUE(action(kKnittedLook)->isChecked());
    // The loop ends only if zooming in keeps raising the cell size until it reaches 10.
    while (m_frame->engine().geometry().cellSize() < 10)
        action(view::command::kZoomIn)->trigger();

    chooseFile(m_dir.filePath("rose_knitted.png"));
    action(commands::kExportPicture)->trigger();
    QImage exported(m_dir.filePath("rose_knitted.png"));
    // 140 x 92 stitches at 10 pixels each way give 1400 x 920.
    EXPECT_EQ(exported.size(), QSize(1400, 920));
    // Closing the window with m_saved false would bring up a question, and no handler is
    // registered here to answer it.
    m_frame->frameState().m_saved = true;
}

}  // namespace
}  // namespace knitgrid
