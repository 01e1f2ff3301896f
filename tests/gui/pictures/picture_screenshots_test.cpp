/*
 * Renders the import dialog, a progress dialog and the knitted view to PNG files for people to
 * look at; little is asserted beyond the widgets being shown and saved. A test sets up its widget,
 * waits for work that finishes later and passes it to save(), which shows and grabs it. The
 * dialogs are taken once per language, with the language in the file name so that the second round
 * does not overwrite the first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProgressDialog>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <chrono>
#include <thread>

#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/colors.h"
#include "knitgrid/document/progress_text_ids.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/background_task.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/picture/picture_import.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/picture/ui/stitch_preview.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/test_pictures.h"

namespace knitgrid {
namespace {

// Pictures of the import dialog (both languages) and of the knitted look
// into the folder named by KNIT_SCREENSHOTS; does nothing without it.
class PictureScreenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
        // GTEST_SKIP returns from SetUp at once, so neither the folder nor the application is
        // made, and the test body does not run.
        if (m_folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
        QDir().mkpath(m_folder);
        testing::ensureApplication();
    }
    void save(QWidget& widget, const QString& name) {
        widget.show();
        // A failed ASSERT leaves only save(); the calling test carries on with its next step.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        EXPECT_TRUE(widget.grab().save(QDir(m_folder).filePath(name + ".png")));
    }

    QString m_folder;
};

// A real photo when KNIT_SCREENSHOT_PHOTO names one, else the rose.
TEST_F(PictureScreenshots, ImportPictureDialog) {
    QString photo = qEnvironmentVariable("KNIT_SCREENSHOT_PHOTO");
    std::filesystem::path file = photo.isEmpty() ? testing::kTestPictures / "rose.png"
                                                 : std::filesystem::path(photo.toStdString());
    picture::DecodedPicture decoded = picture::readPictureFile(file);
    ASSERT_TRUE(decoded.ok());
    for (int language : {kLanguageChinese, kLanguageEnglish}) {
        AppState app;
        app.setLanguageIndex(language);
        CImportPictureDlg dialog(app, decoded.picture, 6, picture::PlaceTarget{10, 20, 144, 200});
        dialog.colours()->setValue(6);
        // Brings the preview up to date with six colours at once, before the choosers of the first
        // two are changed.
        dialog.updatePreviewNow();
        dialog.feederChooser(0)->setCurrentIndex(1);
        dialog.feederChooser(1)->setCurrentIndex(2);
        dialog.updatePreviewNow();
        // At least 1100 × 560, more where the layout asks for it: a hint of 1200 × 500 gives 1200
        // × 560.
        dialog.resize(dialog.sizeHint().expandedTo(QSize(1100, 560)));
        save(dialog, language == kLanguageChinese ? "import_picture_zh" : "import_picture_en");
        dialog.findChild<QCheckBox*>("knittedLook")->setChecked(true);
        dialog.findChild<QSpinBox*>("zoom")->setValue(8);
        // The knitted preview may still be pending after the setters return; this runs the event
        // loop until it is ready, so that the picture shows the finished stitches.
        QTRY_VERIFY(!dialog.preview()->knittedPending());
        save(dialog, language == kLanguageChinese ? "import_picture_knitted_zh"
                                                  : "import_picture_knitted_en");
        // Plain again, zoomed in by Ctrl + wheel about a point of the preview.
        dialog.findChild<QCheckBox*>("knittedLook")->setChecked(false);
        dialog.zoom()->setValue(4);
        QWidget* viewport = dialog.previewArea()->viewport();
        const QPoint at(viewport->width() / 3, viewport->height() / 3);
        // An angle delta of 120 is one notch of a common wheel; six of them zoom in about a point
        // a third of the way from the top left.
        for (int notch = 0; notch < 6; ++notch) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QApplication::processEvents();  // the scroll bars the zoom brings
        save(dialog, language == kLanguageChinese ? "import_picture_zoomed_zh"
                                                  : "import_picture_zoomed_en");
    }
}

// The progress of a long read, with its percentage and Cancel.
TEST_F(PictureScreenshots, ProgressOfALongRead) {
    for (int language : {kLanguageChinese, kLanguageEnglish}) {
        AppState app;
        app.setLanguageIndex(language);
        const QString name = language == kLanguageChinese ? "progress_zh" : "progress_en";
        // Queued first because runInBackground stays in the progress dialog until the work ends.
        testing::onNextModal<QProgressDialog>([this, name](QProgressDialog* progress) {
            // The worker runs alongside, so its 42 is waited for before the picture is taken.
            QTRY_COMPARE(progress->value(), 42);
            save(*progress, name);
            progress->cancel();
        });
        runInBackground<int>(nullptr, loadText(app, text::kReadingHlyProgress),
                             loadText(app, text::kCancel), [](BackgroundWork& work) {
                                 work.progress(42);
                                 // Holds the work at 42 per cent until the handler has saved its
                                 // picture and cancelled; without the loop the dialog could close
                                 // too soon.
                                 while (!work.cancelled())
                                     std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                 return 0;
                             });
    }
}

TEST_F(PictureScreenshots, KnittedLookAtCellSizeTen) {
    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    ASSERT_TRUE(
        picture::importPictureFile(doc, testing::kTestPictures / "rose.png", {6, false}).ok());
    // Rubber and tuck marks in a few rows, as a designer sets them.
    for (int column = 0; column < doc.m_width; ++column) {
        // Set after the import, which gives the document its size: all of row 10 gets rubber
        // marks, and columns 0, 3, 6 and so on of row 20 get tuck marks.
        doc.m_rubber[doc.cellIndex(10, column)] = kRubberIndex;
        if (column % 3 == 0) doc.m_pattern[doc.cellIndex(20, column)] = kTuckIndex;
    }
    view::ColorBarState bar;
    CKnitgridView view(doc, bar);
    view.resize(640, 420);
    while (view.engine().geometry().cellSize() < 10)
        view.command(view::command::kZoomIn);
    view.setKnittedLook(true);
    save(view, "knitted_look_cell10");
}

}  // namespace
}  // namespace knitgrid
