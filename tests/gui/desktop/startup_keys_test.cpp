// A key pressed while the start-up picture shows closes it and does nothing
// else: no bar hides, no tool changes. Its own program: the picture shows
// once per run.
#include <gtest/gtest.h>

#include <QPointer>
#include <QToolBar>

#include "../main_frame_fixture.h"
#include "knitgrid/shell/splash_window.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {
namespace {

TEST_F(MainFrameTest, KeyDuringTheStartupPictureChangesNothing) {
    start(kEnglishLocale);
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>(*m_app, /*allowStartupPicture=*/true);
    m_frame->show();
    QPointer<CSplashWnd> splash(m_frame->findChild<CSplashWnd*>("splash"));
    ASSERT_FALSE(splash.isNull());
    QApplication::setActiveWindow(m_frame.get());
    m_frame->patternView()->viewport()->setFocus();
    QApplication::processEvents();

    QTest::keyClick(m_frame->patternView()->viewport(), Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(splash.isNull() || splash->isHidden());
    EXPECT_FALSE(m_frame->penBar()->isHidden());  // Alt+F did not hide the pen bar

    // The next key is a key again: L chooses the line.
    QTest::keyClick(m_frame->patternView()->viewport(), Qt::Key_L);
    EXPECT_EQ(m_frame->engine().chosenTool(), view::Tool::Line);
}

}  // namespace
}  // namespace knitgrid
