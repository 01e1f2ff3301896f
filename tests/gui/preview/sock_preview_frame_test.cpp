/*
 * Runs the sock preview inside the main window: its menu entry and title in both languages, and
 * how edits in the pattern view reach it. The dock is found through the frame, and the menu action
 * opens it. The drawing test counts the lines the preview has drawn since the count was last
 * taken, so earlier drawing must be cleared before the step that is measured.
 */
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/preview/ui/sock_preview_area.h"
#include "knitgrid/preview/ui/sock_preview_dock.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "tests/gui/main_frame_fixture.h"

namespace knitgrid {
namespace {

class SockPreviewFrameTest : public MainFrameTest {
  protected:
    // The frame rows the preview draws while the events of the next moments run.
    static int drawnSoon(CSockPreviewArea* area) {
        // Twenty rounds of about 5 ms give delayed redraws some 100 ms to happen; each round takes
        // the count, which empties it, so the sum counts no line twice.
        int drawn = 0;
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(5);
            drawn += area->takeDrawnLineCount();
        }
        return drawn;
    }
    CSockPreviewDock* dock() { return m_frame->findChild<CSockPreviewDock*>("sockPreview"); }
};

TEST_F(SockPreviewFrameTest, ExamineMenuShowsAndHidesTheDockInEitherLanguage) {
    start(kEnglishLocale);
    ASSERT_NE(dock(), nullptr);
    EXPECT_TRUE(dock()->isHidden());
    QAction* toggle = action(commands::kSockPreview);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), "Sock Preview");
    EXPECT_FALSE(toggle->isChecked());
    // Looked up by the text id in its object name, which does not depend on the language shown.
    auto* examine =
        m_frame->menuBar()->findChild<QMenu*>(QStringLiteral("menu%1").arg(text::kExamineMenu));
    ASSERT_NE(examine, nullptr);
    EXPECT_TRUE(examine->actions().contains(toggle));

    toggle->trigger();
    EXPECT_FALSE(dock()->isHidden());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(dock()->windowTitle(), "Sock Preview");
    // It may float as a window of its own.
    EXPECT_TRUE(dock()->features().testFlag(QDockWidget::DockWidgetFloatable));

    action(commands::kSelectChinese)->trigger();
    EXPECT_EQ(dock()->windowTitle(), QString::fromUtf8("袜子预览"));
    EXPECT_EQ(toggle->text(), QString::fromUtf8("袜子预览"));

    // Closed by its own button: the check mark follows.
    dock()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(SockPreviewFrameTest, APenStrokeInTheViewShowsInThePreview) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(40, 60), SizeCheck::Ok);
    doc().UpdateAllViews();
    action(commands::kSockPreview)->trigger();
    CSockPreviewArea* area = dock()->area();
    dock()->setUnrolled(true);
    QCoreApplication::processEvents();
    // Forces a paint now, then throws its lines away so that they are not credited to the stroke.
    area->grab();
    area->takeDrawnLineCount();

    CKnitgridView* view = m_frame->patternView();
    view->command(view::command::kPen);
    const int s = view->engine().geometry().cellSize();
    // Centres of columns 2 and 8 in row 3; at a cell size of 10 these are 25, 35 and 85, 35.
    const QPoint from(2 * s + s / 2, 3 * s + s / 2);
    const QPoint to(8 * s + s / 2, 3 * s + s / 2);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), to);
    ASSERT_NE(doc().m_pattern[doc().cellIndex(3, 2)], kBaseIndex) << "the pen did not paint";
    // The preview draws again after the view's paint, before the stroke ends.
    EXPECT_GT(drawnSoon(area), 0);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
    // Only row 3's course: at most one band of stitch height.
    area->takeDrawnLineCount();
    // Written straight into the document with no pen involved: the view's repaint alone must lead
    // the preview to the changed row, and exactly one course is drawn.
    doc().m_pattern[doc().cellIndex(10, 5)] = 7;
    view->viewport()->update();
    EXPECT_EQ(drawnSoon(area), area->shownStitch().height);
}

}  // namespace
}  // namespace knitgrid
