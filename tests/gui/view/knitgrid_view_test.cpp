#include "knitgrid/view/ui/knitgrid_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "../gui_test_support.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/document_check.h"
#include "knitgrid/view/tools/tools.h"
#include "knitgrid/view/ui/view_cursors.h"

namespace knitgrid {
namespace {

using view::command::kZoomIn;

// A view of 400 × 300 pixels over a picture with a few stripes of colour,
// rubber and combo marks, in English.
class KnitgridViewTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 300;
    static constexpr QRgb kRgbMask = 0xFFFFFF;

    void SetUp() override {
        testing::ensureApplication();
        app.setLanguageIndex(kLanguageEnglish);
        ASSERT_EQ(doc.NewFile(kWidth, kHeight), SizeCheck::Ok);
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                std::size_t i = doc.cellIndex(row, column);
                doc.m_pattern[i] =
                    static_cast<std::uint8_t>(kBaseIndex + (column / 5 + row / 4) % 6);
                if ((column + row) % 9 == 0) doc.m_rubber[i] = kRubberIndex;
                if ((column * 2 + row) % 11 == 0) doc.m_combo[i] = kComboIndex;
            }
        }
        view = std::make_unique<CKnitgridView>(doc, bar);
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QWidget* viewport() { return view->viewport(); }
    int cellSize() { return view->engine().geometry().cellSize(); }
    // Zooms in as the zoom button does (about the view's centre), then
    // scrolls back to the top-left corner, where the tests count cells from.
    void zoomTo(int size) {
        while (cellSize() < size)
            view->command(kZoomIn);
        view->engine().geometry().setScrollPosition(0, 0);
        view->refresh();
    }
    // The middle of a picture cell (the view scrolled to the top-left).
    QPoint at(int column, int row) {
        int s = cellSize();
        return {column * s + s / 2, row * s + s / 2};
    }
    std::uint8_t pattern(int column, int row) { return doc.m_pattern[doc.cellIndex(row, column)]; }
    void wheel(int delta) {
        QPointF position(10, 10);
        QWheelEvent event(position, viewport()->mapToGlobal(position), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }

    AppState app;
    CKnitgridDoc doc{app};
    view::ColorBarState bar;
    std::unique_ptr<CKnitgridView> view;
};

TEST_F(KnitgridViewTest, PenStrokeColoursTheCellsAndReportsTheChange) {
    zoomTo(4);
    bar.currentFeeder = kTuckIndex;  // in no cell of the sample
    QSignalSpy changed(view.get(), &CKnitgridView::documentChanged);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(2, 3));
    QTest::mouseMove(viewport(), at(6, 3));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(6, 3));
    for (int column = 2; column <= 6; ++column)
        EXPECT_EQ(pattern(column, 3), kTuckIndex) << column;
    EXPECT_NE(pattern(7, 3), kTuckIndex);
    EXPECT_NE(pattern(2, 4), kTuckIndex);
    EXPECT_GE(changed.count(), 1);
    // The frame shows the stroke: the painted cell in the tuck colour.
    // The frame shows the stroke, in the window (composed straight into its
    // backing store) and in a grab (composed into the view's own image).
    QRgb tuck = view::toPixel(app.color(kTuckIndex)) & kRgbMask;
    viewport()->repaint();
    QPoint inWindow = viewport()->mapTo(view.get(), at(4, 3));
    QImage window = view->screen()->grabWindow(view->winId()).toImage();
    EXPECT_EQ(window.pixel(inWindow) & kRgbMask, tuck);
    EXPECT_EQ(viewport()->grab().toImage().pixel(at(4, 3)) & kRgbMask, tuck);
}

TEST_F(KnitgridViewTest, ZoomInFromCellSizeOneGivesFour) {
    ASSERT_EQ(cellSize(), 1);
    EXPECT_TRUE(view->command(kZoomIn));
    EXPECT_EQ(cellSize(), 4);
    // The bars count cells at the new size.
    EXPECT_EQ(view->verticalScrollBar()->pageStep(), viewport()->height() / 4);
}

TEST_F(KnitgridViewTest, StatusPanesAfterAMove) {
    zoomTo(4);
    QSignalSpy status(view.get(), &CKnitgridView::statusChanged);
    QTest::mouseMove(viewport(), at(3, 4));
    ASSERT_GE(status.count(), 1);
    QStringList panes = status.last().at(0).toStringList();
    ASSERT_EQ(panes.size(), 4);
    EXPECT_EQ(panes[0], "File size:40X300");
    EXPECT_EQ(panes[1], QString::fromUtf8("X：3 Y：4"));
    EXPECT_EQ(panes[2], "1C1");
    EXPECT_TRUE(panes[3].startsWith("Cycle Num:")) << panes[3].toStdString();
    // Beyond the control columns the position is unknown and the cycle pane
    // stays as it was.
    QTest::mouseMove(viewport(), at(kWidth + 20, 4));
    panes = status.last().at(0).toStringList();
    EXPECT_EQ(panes[1], QString::fromUtf8("X：Y："));
    EXPECT_TRUE(panes[3].isNull());
}

TEST_F(KnitgridViewTest, TheDragHoldsThePointerAndTheSLineKeepsItForItsSecondPhase) {
    zoomTo(4);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(2, 2));
    EXPECT_TRUE(view->capturesPointer());
    EXPECT_EQ(QWidget::mouseGrabber(), viewport());
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(2, 2));
    EXPECT_FALSE(view->capturesPointer());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    view->command(view::command::kSLine);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(2, 2));
    QTest::mouseMove(viewport(), at(9, 6));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(9, 6));
    EXPECT_TRUE(view->capturesPointer());
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(6, 2));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(6, 2));
    EXPECT_FALSE(view->capturesPointer());
}

TEST_F(KnitgridViewTest, WheelStepsCountInWholeNotches) {
    zoomTo(4);
    const view::ViewGeometry& g = view->engine().geometry();
    wheel(-60);
    EXPECT_EQ(g.firstRow(), 0);
    wheel(-60);
    EXPECT_EQ(g.firstRow(), view::kWheelRowsPerNotch);
    EXPECT_EQ(view->verticalScrollBar()->value(), view::kWheelRowsPerNotch);
    wheel(-240);
    EXPECT_EQ(g.firstRow(), 3 * view::kWheelRowsPerNotch);
    wheel(120);
    EXPECT_EQ(g.firstRow(), 2 * view::kWheelRowsPerNotch);
}

TEST_F(KnitgridViewTest, KeypadDrawsFromThePointerAndMovesIt) {
    zoomTo(4);
    bar.currentFeeder = kTuckIndex;
    QCursor::setPos(viewport()->mapToGlobal(at(5, 5)));
    QTest::keyClick(view.get(), Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(pattern(5, 5), kTuckIndex);
    EXPECT_EQ(pattern(6, 5), kTuckIndex);
    EXPECT_EQ(viewport()->mapFromGlobal(QCursor::pos()), at(6, 5));
}

// Pictures of the view at cell sizes 1 and 10 when KNIT_SCREENSHOTS names a
// folder.
TEST_F(KnitgridViewTest, Screenshots) {
    QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    view->resize(900, 600);
    for (int size : {1, 10}) {
        zoomTo(size);
        QTest::qWait(20);
        EXPECT_TRUE(view->grab().save(QDir(folder).filePath(QString("view_cell%1.png").arg(size))));
        // What the window itself shows (the frame composed into its store).
        QPixmap shown = view->screen()->grabWindow(view->winId());
        EXPECT_TRUE(shown.save(QDir(folder).filePath(QString("view_window_cell%1.png").arg(size))));
    }
    // A select drag shows its inverted outline; a control-area drag its two
    // guide lines.
    view->command(view::command::kSelect);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(2, 2));
    QTest::mouseMove(viewport(), at(12, 9));
    EXPECT_TRUE(view->grab().save(QDir(folder).filePath("view_select_drag.png")));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(12, 9));
    EXPECT_TRUE(view->grab().save(QDir(folder).filePath("view_selected.png")));
    view->editTools().takeControlFlags({});
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(kWidth + 2, 14));
    QTest::mouseMove(viewport(), at(kWidth + 2, 20));
    EXPECT_TRUE(view->grab().save(QDir(folder).filePath("view_control_drag.png")));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(kWidth + 2, 20));

    // Every pointer shape on a grey sheet, at ratio 1 and 2, with a red dot
    // on each hot spot.
    using namespace view::cursor;
    const int ids[] = {kPen,           kPickColor,     kShape,           kFill,
                       kMoveSelection, kAddDeleteLine, kResizeSelection, kEraser1,
                       kEraser4,       kEraser6,       kEraser8,         kEraser10};
    const int eraserCells[] = {1, 4, 6, 8, 10};
    ViewCursors cursors;
    constexpr int kSlot = 64;
    QImage sheet(kSlot * 12, kSlot * 2 * 2, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    for (int ratio : {1, 2}) {
        for (int i = 0; i < 12; ++i) {
            int cell = i >= 7 ? eraserCells[i - 7] : 1;
            QCursor c = cursors.cursor(ids[i], cell, ratio);
            QPoint origin(i * kSlot + 4, (ratio - 1) * kSlot * 2 + 4);
            QPixmap pixmap = c.pixmap();
            pixmap.setDevicePixelRatio(1);
            painter.drawPixmap(origin, pixmap);
            painter.fillRect(QRect(origin + c.hotSpot() * ratio, QSize(1, 1)), Qt::red);
        }
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QDir(folder).filePath("view_pointers.png")));
}

// A wheel scroll moves the rows still in view with the window's own copy
// and composes only the rows that come in: what the window shows is still
// the whole frame, problem outlines, the grey strip below the last whole
// cell row and the grid's ten-lines included, at a large and the smallest
// cell size.
TEST_F(KnitgridViewTest, AWheelScrollShowsTheFrameAWholeComposeShows) {
    DocumentCheck check;
    check.checkAll(doc);
    ASSERT_GT(check.count(CheckKind::Spacing), 0);
    view->engine().setProblemMarks(&check, check.problems(CheckKind::Spacing).front());
    auto shownMatchesFrame = [&] {
        QApplication::processEvents();
        const auto* shown = static_cast<const QImage*>(view->backingStore()->paintDevice());
        const QPoint origin = viewport()->mapTo(view->window(), QPoint());
        const int width = viewport()->width();
        const int height = viewport()->height();
        std::vector<view::Pixel> pixels(static_cast<std::size_t>(width) * height);
        view->engine().compose({pixels.data(), width, height, width});
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb got = shown->pixel(origin.x() + x, origin.y() + y) & kRgbMask;
                const QRgb want = pixels[static_cast<std::size_t>(y) * width + x] & kRgbMask;
                if (got != want) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " at first row "
                                  << view->engine().geometry().firstRow();
                    return;
                }
            }
        }
    };
    for (int size : {10, 1}) {
        SCOPED_TRACE(size);
        view->engine().geometry().setCellSize(size);
        view->engine().geometry().setScrollPosition(0, 4);
        view->refresh();
        shownMatchesFrame();
        for (int delta : {-120, -120, 120, -360, 240}) {
            wheel(delta);
            shownMatchesFrame();
        }
    }
}

}  // namespace
}  // namespace knitgrid
