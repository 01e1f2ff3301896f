#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <atomic>
#include <chrono>
#include <thread>

#include "knitgrid/document/ui/background_task.h"
#include "knitgrid/picture/import_picture_model.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/picture/ui/stitch_preview.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace knitgrid {
namespace {

// A 180 × 120 picture: left third red, middle third a red-to-blue ramp,
// right third blue.
picture::RgbaPicture ramp() {
    picture::RgbaPicture p;
    p.width = 180;
    p.height = 120;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            int t = std::clamp((x - 60) * 255 / 60, 0, 255);
            p.rgba.insert(p.rgba.end(), {std::uint8_t(255 - t), 0, std::uint8_t(t), 255});
        }
    return p;
}

class ImportPictureDlgTest : public ::testing::Test {
  protected:
    ImportPictureDlgTest() {
        testing::ensureApplication();
        // OK stores the stitch shape: in this test's folder, never the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    }
    QTemporaryDir settingsDir;
    AppState app;
};

TEST_F(ImportPictureDlgTest, ASizePresetScalesWithTheStitchShapeAndPictureSizeKeepsPixels) {
    CImportPictureDlg dialog(app, ramp(), 6, std::nullopt);
    dialog.sizePresets()->setCurrentIndex(dialog.sizePresets()->findData(96));
    dialog.updatePreviewNow();
    // 120 × 96 / 180 / 0.8 = 80 courses.
    EXPECT_EQ(dialog.needles()->value(), 96);
    EXPECT_EQ(dialog.courses()->value(), 80);
    EXPECT_EQ(dialog.model().preview().width, 96);
    EXPECT_EQ(dialog.model().preview().height, 80);
    // Typing courses makes the needles follow.
    dialog.courses()->setValue(40);
    EXPECT_EQ(dialog.needles()->value(), 48);
    dialog.sizePresets()->setCurrentIndex(0);
    dialog.updatePreviewNow();
    EXPECT_EQ(dialog.model().grid(), (picture::GridSize{180, 120}));
    // Place is offered only with an open pattern.
    EXPECT_FALSE(dialog.placeChoice()->isEnabled());
}

TEST_F(ImportPictureDlgTest, ClickingTwoSwatchesMergesThemAndEachKeepsItsFeeder) {
    CImportPictureDlg dialog(app, ramp(), 6, picture::PlaceTarget{0, 0, 50, 50});
    dialog.colours()->setValue(4);
    dialog.updatePreviewNow();
    ASSERT_EQ(dialog.model().preview().palette.size(), 4u);
    const PaletteEntry first = dialog.model().preview().palette[0];
    dialog.swatch(0)->click();
    dialog.swatch(3)->click();
    ASSERT_EQ(dialog.model().preview().palette.size(), 3u);
    EXPECT_EQ(dialog.model().preview().palette[0], first);
    // The feeder chooser offers the machine type's slots: 6 feeders show
    // 1F and 1C1 .. 5C3, then rubber, combo and tuck, after "not assigned".
    QComboBox* chooser = dialog.feederChooser(1);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->count(), 1 + 16 + 3);
    chooser->setCurrentIndex(chooser->findText("2C1"));
    EXPECT_EQ(dialog.model().swatchSlot(1), 4);

    // Placing a 50-needle-wide picture at the top left of a 50 × 50 pattern
    // fits; 84 needles are cut, and the dialog says so.
    dialog.placeChoice()->setChecked(true);
    dialog.sizePresets()->setCurrentIndex(dialog.sizePresets()->findData(84));
    EXPECT_TRUE(dialog.model().placedPictureIsCut());
}

TEST_F(ImportPictureDlgTest, ThePreviewIsDrawnWithHardEdgesAtStitchScale) {
    CImportPictureDlg dialog(app, ramp(), 6, std::nullopt);
    dialog.sizePresets()->setCurrentIndex(dialog.sizePresets()->findData(84));
    dialog.updatePreviewNow();
    CStitchPreview* preview = dialog.preview();
    preview->setZoom(10);
    EXPECT_EQ(preview->cellSize(), QSize(10, 8));
    EXPECT_EQ(preview->sizeHint(), QSize(84 * 10, dialog.courses()->value() * 8));
    QImage drawn = preview->grab().toImage();
    // Within one cell every pixel is the same colour.
    EXPECT_EQ(drawn.pixel(0, 0), drawn.pixel(9, 7));
}

// Ctrl + wheel zooms about the pointer: the cell under it stays under it,
// and the zoom box follows; + and - zoom too; the wheel alone scrolls.
TEST_F(ImportPictureDlgTest, CtrlWheelAndKeysZoomThePreviewAboutThePointer) {
    CImportPictureDlg dialog(app, ramp(), 6, std::nullopt);
    dialog.needles()->setValue(300);  // 300 × 250 cells: larger than the view both ways
    dialog.updatePreviewNow();
    dialog.resize(900, 600);
    dialog.show();
    QApplication::processEvents();
    QWidget* viewport = dialog.previewArea()->viewport();
    auto cellUnder = [&](QPoint at) {
        const QPoint onPicture = dialog.preview()->mapFrom(viewport, at);
        const QSize cell = dialog.preview()->cellSize();
        return QPoint(onPicture.x() / cell.width(), onPicture.y() / cell.height());
    };
    auto wheel = [&](QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    const QPoint pointer(150, 100);
    const QPoint under = cellUnder(pointer);
    const int zoom = dialog.zoom()->value();
    for (int notch : {120, 120, 240, -120}) {
        wheel(pointer, notch, Qt::ControlModifier);
        EXPECT_EQ(cellUnder(pointer), under) << notch;
    }
    EXPECT_EQ(dialog.zoom()->value(), zoom + 3);
    EXPECT_EQ(dialog.preview()->zoom(), zoom + 3);

    dialog.previewArea()->setFocus();
    QTest::keyClick(dialog.previewArea(), Qt::Key_Minus);
    EXPECT_EQ(dialog.zoom()->value(), zoom + 2);
    QTest::keyClick(dialog.previewArea(), Qt::Key_Plus);
    EXPECT_EQ(dialog.zoom()->value(), zoom + 3);
    wheel(pointer, -120, Qt::NoModifier);
    EXPECT_EQ(dialog.zoom()->value(), zoom + 3);
}

// A change is previewed in the background: the swatches wait for it, and it
// comes without anything being asked for.
TEST_F(ImportPictureDlgTest, ThePreviewFollowsAChangeInTheBackground) {
    CImportPictureDlg dialog(app, ramp(), 6, std::nullopt);
    dialog.updatePreviewNow();
    dialog.colours()->setValue(3);
    dialog.colours()->setValue(2);  // the last change wins
    EXPECT_FALSE(dialog.previewIsCurrent());
    EXPECT_FALSE(dialog.swatch(0)->parentWidget()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.previewIsCurrent(), 10000);
    EXPECT_EQ(dialog.model().shownPreview().palette.size(), 2u);
    ASSERT_NE(dialog.swatch(1), nullptr);
    EXPECT_EQ(dialog.swatch(2), nullptr);
    EXPECT_TRUE(dialog.swatch(0)->isEnabled());

    // The knitted look, too, is drawn aside; the plain colours show meanwhile.
    const QSize plain = dialog.preview()->shownImage().size();
    dialog.findChild<QCheckBox*>("knittedLook")->setChecked(true);
    EXPECT_TRUE(dialog.preview()->knittedPending());
    EXPECT_EQ(dialog.preview()->shownImage().size(), plain);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.preview()->knittedPending(), 10000);
    EXPECT_EQ(dialog.preview()->shownImage().width(), plain.width() * 10);
}

// Pictures set while the knitted look is drawn wait for the worker; what
// shows at the end is the knitted look of the last one.
TEST(StitchPreviewTest, TheKnittedLookShownIsTheLastPicturesOne) {
    testing::ensureApplication();
    auto stripes = [](int width, std::uint8_t first) {
        Bitmap8 picture{width, 40, {{0, 0, 200, 0}, {200, 0, 0, 0}, {0, 160, 0, 0}}, {}};
        for (int i = 0; i < width * 40; ++i)
            picture.pixels.push_back(static_cast<std::uint8_t>((first + i / width) % 3));
        return picture;
    };
    auto knittedLook = [](const std::vector<Bitmap8>& pictures) {
        CStitchPreview preview;
        preview.setKnitted(true);
        for (const Bitmap8& picture : pictures)
            preview.setPicture(picture, {});
        EXPECT_TRUE(preview.knittedPending());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.knittedPending(); }, 10000));
        return preview.shownImage();
    };
    const QImage last = knittedLook({stripes(60, 1)});
    EXPECT_EQ(knittedLook({stripes(30, 0), stripes(50, 2), stripes(60, 1)}), last);
}

// The window keeps answering while long work runs, and Cancel returns at
// once with nothing.
TEST_F(ImportPictureDlgTest, CancelDuringLongWorkReturnsAtOnceAndTheWindowAnswers) {
    int ticks = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&ticks] { ++ticks; });
    heartbeat.start(10);
    QTimer::singleShot(600, [] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(progress, nullptr);
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    QElapsedTimer clock;
    clock.start();
    std::optional<int> result =
        runInBackground<int>(nullptr, "busy", "Cancel", [stopped](BackgroundWork& work) {
            while (!work.cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            *stopped = true;
            return 1;
        });
    EXPECT_FALSE(result);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_GT(ticks, 20);  // the event loop ran all along
    for (int i = 0; i < 200 && !*stopped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(*stopped);  // and the work was told to stop
}

}  // namespace
}  // namespace knitgrid
