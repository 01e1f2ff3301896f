/*
 * Checks the main window's menus, toolbars and colour bar on a running frame, in English or
 * Chinese. Tests call start() first, then reach actions and swatches by their numeric ids and
 * trigger or click them. The effect is read back from the places that must agree: the widgets
 * themselves, the document, the view's engine and the app's state. Modal dialogs are answered by
 * handlers queued before the click that opens them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QColorDialog>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "knitgrid/commands/view_commands.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/color_swatch.h"
#include "knitgrid/shell/command_registry.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "main_frame_fixture.h"

namespace knitgrid {
namespace {

// The helpers go through m_frame on each call, so they need a started frame and follow the new one
// when a test starts a second time.
class MainFrameBars : public MainFrameTest {
  protected:
    CColorBar& bar() { return *m_frame->colorBar(); }
    ColorSwatch* swatch(int id) { return bar().swatch(id); }
    // Keeps the & marks, so a comparison covers the Alt keys as well as the titles and their
    // order.
    QStringList menuBarTexts() {
        QStringList texts;
        for (QAction* entry : m_frame->menuBar()->actions())
            texts << entry->text();
        return texts;
    }
};

TEST_F(MainFrameBars, LanguageSwitchRenamesTheMenusAndMovesTheRadioMark) {
    start(kChineseLocale);
    // The titles of old keep their texts; Edit and Tools join them, and every
    // title has an Alt key apart from the bars' Alt+C, F, S and T.
    EXPECT_EQ(menuBarTexts().join('|'),
              "文件(&I)|编辑(&E)|查看(&X)|工具(&O)|颜色配置(&R)|重设文件大小(&Z)|"
              "设置循环圈数(&P)|链条设置(&A)|语言设置(&L)|帮助(&H)");
    EXPECT_TRUE(action(commands::kSelectChinese)->isChecked());
    EXPECT_TRUE(m_frame->qtChineseInstalled());
    // The button texts of Qt's own dialogs come from Qt's translation and not from the program's
    // menus, so that translator is checked separately here.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");

    action(commands::kSelectEnglish)->trigger();
    EXPECT_EQ(menuBarTexts().join('|'),
              "F&ile|&Edit|E&xamine|T&ools|Colo&r Configuration|File Si&ze Reset|"
              "Set Re&peat|Ch&ain Set|&Language Setting|&Help");
    EXPECT_TRUE(action(commands::kSelectEnglish)->isChecked());
    EXPECT_FALSE(action(commands::kSelectChinese)->isChecked());
    EXPECT_EQ(m_frame->penBar()->windowTitle(), "Paintbar");
    EXPECT_EQ(bar().windowTitle(), "Colorbar");
    EXPECT_EQ(bar().label(CColorBar::kRubberLabel)->text(), "Rubber");
    EXPECT_EQ(action(view::command::kPen)->statusTip(), "Draw picture");
    EXPECT_FALSE(m_frame->qtChineseInstalled());
    // With the translator removed, translate() hands back its source text.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");

    // The choice is stored and the next start takes it over the locale.
    start(kChineseLocale);
    // English although the locale is Chinese again: the stored choice comes first.
    EXPECT_EQ(menuBarTexts().first(), "F&ile");
    EXPECT_TRUE(action(commands::kSelectEnglish)->isChecked());
}

TEST_F(MainFrameBars, MenusHoldTheirItemsInOrder) {
    start(kEnglishLocale);
    // Turns a menu into one string with a dash for each separator, so a single comparison covers
    // texts, order and grouping. The menu is looked up by its object name, which must exist.
    auto items = [this](const char* menuName) {
        QStringList texts;
        for (QAction* item : m_frame->findChild<QMenu*>(menuName)->actions()) {
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        return texts.join('|');
    };
    EXPECT_EQ(items("menu2000"),
              "New File|-|&Open...|Import Pattern BMP|Import Rubber Bmp|"
              "Import Hly File|Import Picture...|Save Bmp File|Save Hly File|Save As Hly File|"
              "Export Picture...|-|&Print...|Print Pre&view|Print Set&up...|-|Recent Files|-|"
              "Exit(&X)");
    EXPECT_EQ(items("menu2001"),
              "Toolbar(&T)|Statusbar(&S)|Paintbar(&F)|Colorbar(&C)|-|Zoom &In|Zoom &Out|"
              "Fit to &Window|&Actual Size|-|La&yers|Knitted Look|Sock Preview|-|Check|"
              "Show Problems|Rulers|Next Problem|Previous Problem");
    // Undo and Redo carry the name of their step ("Undo Pen"), none while
    // there is nothing to undo or redo.
    EXPECT_EQ(items("menu2650"),
              "Undo|Redo|-|Cu&t|&Copy|&Paste|-|Select &All|&Multi-copy|-|Flip &Horizontally|"
              "Flip &Vertically|Tra&nspose|Tran&sparent");
    // Each language is named in its own script, so the entry can be found whichever language is
    // showing.
    EXPECT_EQ(items("menu2163"), "中文|English");
    EXPECT_EQ(items("menu2006"), "&Keyboard and Tools|-|About KnitGrid(&A)...");
    EXPECT_EQ(action(view::command::kRedo)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(action(commands::kColorBar)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    EXPECT_EQ(action(commands::kNextProblem)->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(action(commands::kPreviousProblem)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F8));
}

TEST_F(MainFrameBars, ToolbarsHoldTheirButtonsInOrder) {
    start(kEnglishLocale);
    QStringList main;
    for (QAction* item : m_frame->mainToolBar()->actions()) {
        // The actions carry their command ids as data; comparing those keeps this check apart from
        // the texts.
        main << (item->isSeparator() ? QStringLiteral("-") : item->data().toString());
    }
    // The ids are listed from left to right, with a dash for each separator.
    EXPECT_EQ(main.join(' '), "57601 32836 - 57635 57634 57637 - 32824 32827 - 57664");
    EXPECT_EQ(m_frame->mainToolBar()->allowedAreas(), Qt::AllToolBarAreas);

    QToolBar* pen = m_frame->penBar();
    // The paint bar may stand at the left or right edge only, unlike the main toolbar, which may
    // dock at all four.
    EXPECT_EQ(pen->allowedAreas(), Qt::LeftToolBarArea | Qt::RightToolBarArea);
    EXPECT_EQ(m_frame->toolBarArea(pen), Qt::LeftToolBarArea);
    auto* grid = pen->findChild<QWidget*>("penGrid");
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->rowCount(), 14);
    EXPECT_EQ(layout->columnCount(), 2);
    // Gives the command id of the button in a grid cell. It dereferences the item and the button
    // without a check, so it is for filled cells only.
    auto buttonAt = [layout](int row, int column) {
        auto* button = qobject_cast<QToolButton*>(layout->itemAtPosition(row, column)->widget());
        return button->defaultAction()->data().toInt();
    };
    EXPECT_EQ(buttonAt(0, 0), 32790);
    EXPECT_EQ(buttonAt(2, 1), 32783);
    // The last cell of the 14 by 2 grid, so this also shows that the grid is filled to its end.
    EXPECT_EQ(buttonAt(13, 1), 32846);
    EXPECT_EQ(m_frame->toolBarArea(&bar()), Qt::BottomToolBarArea);
    EXPECT_EQ(bar().allowedAreas(), Qt::BottomToolBarArea);
}

TEST_F(MainFrameBars, ToolTipsComeFromTheTableAndNameTheirKeys) {
    start(kEnglishLocale);
    // Mold fill and Save As, once without tooltips, have their own now.
    EXPECT_EQ(m_frame->registry().toolTip(view::command::kMoldFill),
              "Fill the area under the pointer with a mold (G)");
    EXPECT_EQ(m_frame->registry().toolTip(commands::kSaveAsHly),
              "Save the pattern as a new HLY file (Ctrl+Shift+S)");
    EXPECT_EQ(m_frame->registry().toolTip(commands::kImportPatternBmp),
              "Open exist BMP document");  // no key of its own any more
    // Sends the help event straight to the button, so no pointer has to hover and no delay
    // applies. Without a visible tip the result is an empty string.
    auto tipShownFor = [this](int id) {
        auto* button = m_frame->findChild<QToolButton*>(QStringLiteral("penButton%1").arg(id));
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipShownFor(view::command::kMoldFill),
              "Fill the area under the pointer with a mold (G)");
    EXPECT_EQ(tipShownFor(view::command::kPatternEraser), "Erase pattern of picture (E)");
    QToolTip::hideText();
}

TEST_F(MainFrameBars, CheckMarksFollowTheToolAndTheBars) {
    start(kEnglishLocale);
    // The pen is the tool in hand after a start; choosing the line below must take the mark from
    // it.
    EXPECT_TRUE(action(view::command::kPen)->isChecked());
    action(view::command::kLine)->trigger();
    EXPECT_TRUE(action(view::command::kLine)->isChecked());
    EXPECT_FALSE(action(view::command::kPen)->isChecked());
    // A second trigger of a chosen tool keeps its mark.
    action(view::command::kLine)->trigger();
    EXPECT_TRUE(action(view::command::kLine)->isChecked());

    EXPECT_TRUE(action(commands::kColorBar)->isChecked());
    action(commands::kColorBar)->trigger();
    // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also depend on
    // the window being shown.
    EXPECT_TRUE(bar().isHidden());
    EXPECT_FALSE(action(commands::kColorBar)->isChecked());
    action(commands::kStatusBar)->trigger();
    EXPECT_TRUE(m_frame->statusBar()->isHidden());
    EXPECT_FALSE(action(commands::kStatusBar)->isChecked());
    // Triggering the same command again brings the bar back, so it works as a switch.
    action(commands::kColorBar)->trigger();
    EXPECT_FALSE(bar().isHidden());
}

TEST_F(MainFrameBars, MachineTypeShowsTheFeederGroupsItHas) {
    struct Case {
        int machineType;
        bool shows5C;
        bool shows6C;
    };
    start(kEnglishLocale);
    // The groups add up: type 5 has neither, type 6 gains the 5C swatches 998 to 1000, and type 7
    // the 6C swatches 1001 to 1003 as well.
    for (const Case& c : {Case{5, false, false}, Case{6, true, false}, Case{7, true, true}}) {
        SCOPED_TRACE(c.machineType);
        // Only the document is told; the bar has to follow by itself.
        doc().ApplyMachineType(c.machineType);
        for (int id = 998; id <= 1000; ++id)
            EXPECT_EQ(swatch(id)->isHidden(), !c.shows5C);
        for (int id = 1001; id <= 1003; ++id)
            EXPECT_EQ(swatch(id)->isHidden(), !c.shows6C);
        EXPECT_EQ(bar().label(CColorBar::k5CLabel)->isHidden(), !c.shows5C);
        EXPECT_EQ(bar().label(CColorBar::k6CLabel)->isHidden(), !c.shows6C);
        // The swatch just below the 5C group stays for the three types, so hiding does not reach
        // too far.
        EXPECT_FALSE(swatch(997)->isHidden());
    }
}

TEST_F(MainFrameBars, ClickingASwatchChoosesTheFeederAndTellsTheView) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(8, 8), SizeCheck::Ok);
    QTest::mouseClick(swatch(982), Qt::LeftButton);  // rubber
    // The rubber swatch sets mode 1 and switches the document to the rubber layer; a yarn feeder,
    // as below, returns both to the pattern.
    EXPECT_EQ(bar().state().mode, 1);
    EXPECT_EQ(bar().state().currentFeeder, 0);
    EXPECT_EQ(doc().m_activeLayer, kRubberLayer);
    EXPECT_EQ(m_frame->engine().currentColour(), 0);
    EXPECT_EQ(bar().label(CColorBar::kCurrentLabel)->text(), "Rubber");

    QTest::mouseClick(swatch(990), Qt::LeftButton);  // 2C2, colour index 8
    EXPECT_EQ(bar().state().mode, 0);
    // Swatch ids run in step with the colour index: 990 less 982 is 8, just as 986 gives 4 and the
    // rubber swatch 982 gives 0.
    EXPECT_EQ(bar().state().currentFeeder, 8);
    EXPECT_EQ(doc().m_activeLayer, kPatternLayer);
    EXPECT_EQ(m_frame->engine().currentColour(), 8);
    EXPECT_EQ(bar().label(CColorBar::kCurrentLabel)->text(), "2C2");
    // The current swatch copies the colour of the chosen one, so the two are compared with each
    // other and not with a fixed value.
    EXPECT_EQ(swatch(CColorBar::kCurrentSwatch)->color(), swatch(990)->color());
}

// The pattern view sits in the centre: a pen stroke on it writes cells in the
// colour bar's feeder and marks the document as changed for the close prompt.
TEST_F(MainFrameBars, PenStrokeOnTheViewClearsTheSavedFlag) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(30, 30), SizeCheck::Ok);
    // The window gets its size and its events are handled before the click, so the viewport is
    // laid out when the position inside it counts.
    m_frame->resize(900, 700);
    QApplication::processEvents();
    QTest::mouseClick(swatch(990), Qt::LeftButton);  // 2C2, colour index 8
    // Neither the new file nor the choice of a colour counts as a change, so the flag cleared
    // below can only come from the stroke.
    ASSERT_TRUE(m_frame->frameState().m_saved);
    QWidget* viewport = m_frame->patternView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(m_frame->frameState().m_saved);
    // Press and release at one point make a single dot: exactly one cell takes colour 8.
    EXPECT_EQ(std::count(doc().m_pattern.begin(), doc().m_pattern.end(), 8), 1);
}

TEST_F(MainFrameBars, DoubleClickChangesFeederColoursButNotTuck) {
    start(kEnglishLocale);
    QString modalSeen;
    // onNextModal() would fail the test when no dialog appears, which is the right outcome here.
    // This timer only notes and closes one, should it open.
    QTimer::singleShot(0, [&modalSeen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modalSeen = modal->metaObject()->className();
            modal->close();
        }
    });
    QTest::mouseDClick(swatch(984), Qt::LeftButton);  // tuck
    // Lets the timer fire if the double click opened nothing; had a dialog come up, the timer
    // would have run inside its event loop.
    QApplication::processEvents();
    EXPECT_EQ(modalSeen, "");

    testing::onNextModal<QColorDialog>([](QColorDialog* chooser) {
        // The chooser starts from the feeder's present colour, which is black for index 4 here.
        EXPECT_EQ(chooser->currentColor(), QColor(Qt::black));
        chooser->setCurrentColor(QColor(10, 20, 30));
        chooser->accept();
    });
    QTest::mouseDClick(swatch(986), Qt::LeftButton);  // 1C1, colour index 4
    EXPECT_EQ(m_app->state().color(4), rgb(10, 20, 30));
    EXPECT_EQ(swatch(986)->color(), QColor(10, 20, 30));
    // The double click also leaves 1C1 as the chosen feeder, so the current swatch must take on
    // the new colour along with the feeder's own.
    EXPECT_EQ(swatch(CColorBar::kCurrentSwatch)->color(), QColor(10, 20, 30));
}

}  // namespace
}  // namespace knitgrid
