/*
 * Exercises the sock preview dock on its own, without the main window, over a ready-made sock
 * pattern. Edits are written straight into the document and sync() makes the area take them up;
 * takeDrawnLineCount() then tells how much was drawn and starts again from zero. Mouse, wheel and
 * key events drive turning and scrolling, while controls found by object name set the mode and
 * stitch size. Settings and saved PNG files go to temporary folders.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/preview/ui/sock_preview_area.h"
#include "knitgrid/preview/ui/sock_preview_dock.h"
#include "tests/gui/gui_test_support.h"
#include "tests/knitgrid/preview/sock_pattern.h"

namespace knitgrid {
namespace {

class SockPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ensureApplication();
        // The stitch shape is a stored setting: this test's own, never the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        app.setLanguageIndex(kLanguageEnglish);
        testing::makeSockPattern(doc);
        // Built only after the settings path and the pattern are in place, since a new dock starts
        // with the stored stitch shape.
        dock = std::make_unique<CSockPreviewDock>(doc);
        dock->resize(520, 640);
        dock->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock.get()));
        area = dock->area();
    }
    QImage shown() { return area->grab().toImage(); }

    // Declared first so that the folder outlives the dock that stores settings in it.
    QTemporaryDir settingsDir;
    AppState app;
    CKnitgridDoc doc{app};
    std::unique_ptr<CSockPreviewDock> dock;
    CSockPreviewArea* area = nullptr;
};

TEST_F(SockPreviewTest, EditsRedrawOnlyTheCoursesOfTheChangedRows) {
    for (const char* mode : {"previewUnrolled", "previewTube"}) {
        SCOPED_TRACE(mode);
        QTest::mouseClick(dock->findChild<QToolButton*>(mode), Qt::LeftButton);
        area->setScrollY(0);
        shown();  // the whole frame drawn once
        area->takeDrawnLineCount();

        // Row 25 is one of the repeated stripe rows: knitted three times.
        for (int c = 0; c < 10; ++c)
            doc.m_pattern[doc.cellIndex(25, c)] = 4;
        area->sync();
        const int stitchHeight = area->shownStitch().height;
        int lines = area->takeDrawnLineCount();
        EXPECT_GT(lines, 0);
        // Three courses of stitches 8 pixels high make 24 lines; a redraw of the whole frame would
        // go far beyond that.
        EXPECT_LE(lines, 3 * stitchHeight);
        const QImage afterEdit = shown();

        // The same picture as a preview that draws everything afresh.
        CSockPreviewDock fresh(doc);
        // Same size, mode and scroll position, or the pixel comparison would fail for reasons
        // unrelated to the edit.
        fresh.resize(dock->size());
        QTest::mouseClick(fresh.findChild<QToolButton*>(mode), Qt::LeftButton);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        fresh.area()->setScrollY(0);
        EXPECT_EQ(fresh.area()->grab().toImage(), afterEdit);

        // Nothing changed: nothing drawn.
        area->sync();
        EXPECT_EQ(area->takeDrawnLineCount(), 0);
        // Moves the cells to another colour and syncs, so that writing 4 in the second mode is a
        // change again and not a repeat that draws nothing.
        for (int c = 0; c < 10; ++c)
            doc.m_pattern[doc.cellIndex(25, c)] = 12;
        area->sync();
    }
}

TEST_F(SockPreviewTest, DraggingTurnsTheTubeAndScrollsAlongTheSock) {
    QTest::mouseClick(dock->findChild<QToolButton*>("previewTube"), Qt::LeftButton);
    area->setTurn(0);
    area->setScrollY(0);
    const QPoint from = area->rect().center();
    // The 120 needles go once round, so 120 × width / π is the diameter. With stitches 4 wide the
    // radius is about 76.4, and a drag of 30 pixels turns by 30 / 76.4 = 0.39.
    const double radius = 120.0 * area->shownStitch().width / std::numbers::pi / 2;
    // Sideways: the front follows the pointer, so dragging right turns back.
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, from + QPoint(30, 0));
    QTest::mouseRelease(area, Qt::LeftButton, {}, from + QPoint(30, 0));
    // From 0 the turn goes below zero and wraps by a full circle, to about 5.89 in that example.
    EXPECT_NEAR(area->turn(), 2 * std::numbers::pi - 30 / radius, 1e-9);
    // Up and down: along the sock.
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, from + QPoint(0, -50));
    QTest::mouseRelease(area, Qt::LeftButton, {}, from + QPoint(0, -50));
    EXPECT_EQ(area->scrollY(), 50);
    EXPECT_NEAR(area->turn(), 2 * std::numbers::pi - 30 / radius, 1e-9);
    // The wheel moves three courses a notch.
    area->setScrollY(100);
    QWheelEvent wheel(QPointF(50, 50), area->mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &wheel);
    EXPECT_EQ(area->scrollY(), 100 + 3 * area->shownStitch().height);
    // The arrow keys turn by one needle.
    area->setTurn(0);
    QTest::keyClick(area, Qt::Key_Left);
    EXPECT_NEAR(area->turn(), 2 * std::numbers::pi / 120, 1e-9);
    QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Right);
    // One step left and two right leave one step back from 0: 357 degrees, as a needle is 3
    // degrees.
    EXPECT_NEAR(area->turn(), 2 * std::numbers::pi - 2 * std::numbers::pi / 120, 1e-9);
    // The scroll stays on the sock.
    area->setScrollY(-100000);
    // A little room above the first course is allowed, so the limit may lie below zero, but by
    // less than 50 pixels.
    EXPECT_LE(area->scrollY(), 0);
    EXPECT_GT(area->scrollY(), -50);
}

TEST_F(SockPreviewTest, StitchShapeAndWidthSettingsReachTheArea) {
    QTest::mouseClick(dock->findChild<QToolButton*>("previewUnrolled"), Qt::LeftButton);
    EXPECT_EQ(area->mode(), CSockPreviewArea::Mode::Unrolled);
    EXPECT_EQ(area->shownStitch(), (preview::StitchSize{10, 8}));  // 1 : 0.8 by default
    dock->findChild<QComboBox*>("previewStitchWidth")->setCurrentText("20");
    dock->findChild<QDoubleSpinBox*>("previewStitchShape")->setValue(1.0);
    EXPECT_EQ(area->shownStitch(), (preview::StitchSize{20, 20}));
    // The tube takes the chosen width where it fits, less where it would not.
    QTest::mouseClick(dock->findChild<QToolButton*>("previewTube"), Qt::LeftButton);
    preview::StitchSize tube = area->shownStitch();
    EXPECT_EQ(tube.width, tube.height);
    EXPECT_LT(tube.width, 20);
    // The tube's diameter has to fit the area: at 520 pixels wide, a stitch of 13 fits with 120 ×
    // 13 / π = 497, while 14 would need 535.
    EXPECT_LE(120 * tube.width / std::numbers::pi, area->width());
    dock->findChild<QComboBox*>("previewStitchWidth")->setCurrentText("4");
    EXPECT_EQ(area->shownStitch(), (preview::StitchSize{4, 4}));
}

// One stitch shape for the sock preview and the picture import: what one
// window stores, the other starts with.
TEST_F(SockPreviewTest, TheStitchShapeIsOneSettingWithThePictureImport) {
    dock->findChild<QDoubleSpinBox*>("previewStitchShape")->setValue(0.9);
    EXPECT_DOUBLE_EQ(CImportPictureDlg::savedStitchRatio().height, 0.9);
    CImportPictureDlg::saveStitchRatio({1.0, 0.7});
    CSockPreviewDock again(doc);
    EXPECT_DOUBLE_EQ(again.area()->stitchRatio(), 0.7);
}

TEST_F(SockPreviewTest, SavesTheWholeUnrolledFabricOrTheTubeViewAsPng) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTest::mouseClick(dock->findChild<QToolButton*>("previewUnrolled"), Qt::LeftButton);
    const std::filesystem::path unrolled = (dir.path() + "/unrolled.png").toStdString();
    // savePng returns an empty string on success and a message on failure.
    EXPECT_TRUE(area->savePng(unrolled).isEmpty());
    QImage whole(QString::fromStdString(unrolled.string()));
    // All 120 needles at 10 pixels, far wider than the dock's 520, so this is the whole fabric and
    // not just what the window shows.
    EXPECT_EQ(whole.width(), 120 * 10);
    EXPECT_EQ(whole.height(), static_cast<int>(area->order().courseCount()) * 8);

    QTest::mouseClick(dock->findChild<QToolButton*>("previewTube"), Qt::LeftButton);
    const std::filesystem::path tube = (dir.path() + "/tube.png").toStdString();
    EXPECT_TRUE(area->savePng(tube).isEmpty());
    QImage view(QString::fromStdString(tube.string()));
    EXPECT_EQ(view.size(), area->size());
    // Brought to one format so that only colours are compared, not how file and grab store them.
    EXPECT_EQ(view.convertToFormat(QImage::Format_RGB32),
              shown().convertToFormat(QImage::Format_RGB32));

    // A folder that does not exist: the message says so.
    EXPECT_FALSE(area->savePng((dir.path() + "/no/such/folder/x.png").toStdString()).isEmpty());
    // Nothing knitted: nothing saved.
    doc.m_cycleCount = 0;
    area->sync();
    EXPECT_FALSE(area->savePng(tube).isEmpty());
}

TEST_F(SockPreviewTest, ContextMenuSavesWhatItShows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTest::mouseClick(dock->findChild<QToolButton*>("previewTube"), Qt::LeftButton);
    const QString file = dir.filePath("shown");  // the extension is added
    // The menu's item, then the file dialog.
    QTimer::singleShot(0, [file] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        auto* save = menu->findChild<QAction*>("savePreviewPng");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(), "Save as PNG...");
        // The handler has to be waiting before Return is pressed, as the file dialog opens from
        // that key press.
        testing::onNextModal<QFileDialog>([file](QFileDialog* dialog) {
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        menu->setActiveAction(save);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, area->rect().center(),
                            area->mapToGlobal(area->rect().center()));
    QApplication::sendEvent(area, &event);
    QImage saved(file + ".png");
    EXPECT_EQ(saved.size(), area->size());
}

}  // namespace
}  // namespace knitgrid
