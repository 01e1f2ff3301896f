#include <gtest/gtest.h>

#include <QDir>
#include <QDockWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTreeView>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/shell/check_panel.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/live_check.h"
#include "knitgrid/shell/main_frame_checks.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/frame/frame_composer.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "knitgrid/view/ui/pattern_rulers.h"
#include "main_frame_fixture.h"

namespace knitgrid {
namespace {

class MainFrameChecksTest : public MainFrameTest {
  protected:
    void startWithPicture(int width, int height, std::uint32_t locale = kEnglishLocale) {
        start(locale);
        m_frame->resize(1000, 700);
        ASSERT_EQ(doc().NewFile(width, height), SizeCheck::Ok);
        doc().UpdateAllViews();
        QApplication::processEvents();
    }
    MainFrameChecks& checks() { return *m_frame->checks(); }
    CCheckPanel& panel() { return *checks().panel(); }
    CKnitgridView& patternView() { return *m_frame->patternView(); }
    void setCell(int row, int column, int value) {
        doc().m_pattern[doc().cellIndex(row, column)] = static_cast<std::uint8_t>(value);
    }
    // The colour of a view pixel in the frame the engine composes.
    view::Pixel framePixel(int x, int y) {
        QWidget* viewport = patternView().viewport();
        std::vector<view::Pixel> pixels(static_cast<std::size_t>(viewport->width()) *
                                        static_cast<std::size_t>(viewport->height()));
        view::FrameBuffer frame{pixels.data(), viewport->width(), viewport->height(),
                                viewport->width()};
        m_frame->engine().compose(frame);
        return frame.at(x, y);
    }
    int headingCount() { return panel().model().rowCount(); }
    // The view at cell size 10, where `at` finds a cell's middle.
    QWidget* zoomedToTen() {
        while (m_frame->engine().geometry().cellSize() < 10)
            m_frame->engine().command(view::command::kZoomIn);
        return patternView().viewport();
    }
    static QPoint at(int column, int row) { return {column * 10 + 5, row * 10 + 5}; }
};

TEST_F(MainFrameChecksTest, ClickingAProblemScrollsToItAndOutlinesIt) {
    startWithPicture(600, 900);
    setCell(850, 500, 5);
    setCell(850, 507, 6);
    doc().UpdateAllViews();
    action(commands::kCheckPanel)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(panel().isVisible());
    ASSERT_EQ(headingCount(), 1);

    QTreeView* tree = panel().tree();
    const QModelIndex pair = panel().model().index(0, 0, panel().model().index(0, 0));
    ASSERT_TRUE(pair.isValid());
    EXPECT_EQ(pair.data().toString(),
              QStringLiteral("row 850, needles 500–507: 1C2 and 1C3 closer than 12 needles"));
    tree->expand(pair.parent());
    tree->scrollTo(pair);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(pair).center());

    const view::ViewGeometry& g = m_frame->engine().geometry();
    const int s = g.cellSize();
    EXPECT_LE(g.firstRow(), 850);
    EXPECT_GT(g.firstRow() + g.clientHeight() / s, 850);
    EXPECT_LE(g.firstColumn(), 500);
    EXPECT_GT(g.firstColumn() + g.clientWidth() / s, 507);
    ASSERT_TRUE(panel().current());
    EXPECT_EQ(panel().current()->from, 500);
    // The chosen pair is outlined in the selection's blue round both cells;
    // the layers are untouched.
    const int x = (500 - g.firstColumn()) * s;
    const int y = (850 - g.firstRow()) * s;
    EXPECT_EQ(framePixel(x - 2, y), view::kSelectionPixel);
    EXPECT_EQ(framePixel(x + 7 * s + 1 + 1, y), view::kSelectionPixel);
    EXPECT_EQ(doc().m_pattern[doc().cellIndex(850, 500)], 5);

    // F8 steps on: with a single problem it stays on it.
    action(commands::kNextProblem)->trigger();
    EXPECT_EQ(panel().current()->from, 500);
}

// The chosen problem is outlined while it is there: mended, or with the
// panel closed, no outline stays behind.
TEST_F(MainFrameChecksTest, AMendedProblemOrAClosedPanelLeavesNoChosenProblem) {
    startWithPicture(60, 40);
    action(commands::kCheckPanel)->trigger();
    for (bool mend : {true, false}) {
        SCOPED_TRACE(mend ? "mended" : "panel closed");
        setCell(10, 5, 5);
        setCell(10, 9, 6);  // 1C2 and 1C3 four needles apart
        doc().UpdateAllViews();
        checks().live().wholeDocumentChanged();
        checks().live().refresh();
        panel().show();
        ASSERT_TRUE(panel().chooseFirst(CheckKind::Spacing));
        ASSERT_TRUE(panel().current());
        if (mend) {
            setCell(10, 9, kBaseIndex);
            checks().live().wholeDocumentChanged();
            checks().live().refresh();
        } else {
            panel().close();
            QApplication::processEvents();
        }
        EXPECT_FALSE(panel().current());
    }
}

TEST_F(MainFrameChecksTest, ThePanelFollowsAPenStroke) {
    startWithPicture(60, 40);
    action(commands::kCheckPanel)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(headingCount(), 0);

    QWidget* viewport = zoomedToTen();
    view::ColorBarState& bar = m_frame->colorBar()->state();
    bar.currentFeeder = 8;  // 2C2
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(3, 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(3, 2));
    bar.currentFeeder = 10;  // 3C1, of the same group as 2C2
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(9, 2));
    QTest::mouseMove(viewport, at(12, 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(12, 2));
    QTest::qWait(LiveCheck::kDrawingRefresh);
    QApplication::processEvents();

    // 2C2 at needle 3 meets 3C1 at needles 9 .. 12 (the eleven after it reach 14).
    EXPECT_EQ(checks().live().check().count(CheckKind::Spacing), 4);
    ASSERT_EQ(headingCount(), 1);
    EXPECT_EQ(panel().model().index(0, 0).data().toString(), QStringLiteral("Spacing (4)"));

    // Undo takes the stroke back, and the problems with it.
    action(view::command::kUndo)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(checks().live().check().count(CheckKind::Spacing), 0);
    EXPECT_EQ(headingCount(), 0);
}

// A shape's preview is checked while it is dragged; dragged back before the
// next check, the rows it left are checked again though no step names them.
TEST_F(MainFrameChecksTest, RowsAShapePreviewLeftAreCheckedAgain) {
    startWithPicture(60, 40);
    QWidget* viewport = zoomedToTen();
    view::ColorBarState& bar = m_frame->colorBar()->state();
    bar.currentFeeder = 8;  // 2C2
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(3, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(3, 10));
    QApplication::processEvents();

    bar.currentFeeder = 10;  // 3C1, of the same group
    m_frame->engine().setChosenTool(view::Tool::Rectangle);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(9, 2));
    QTest::mouseMove(viewport, at(12, 20));
    QTest::qWait(LiveCheck::kDrawingRefresh * 2);
    ASSERT_GT(checks().live().check().count(CheckKind::Spacing), 0)
        << "the side of the rectangle in row 10 is checked while it is dragged";
    QTest::mouseMove(viewport, at(9, 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(9, 2));
    QTest::qWait(LiveCheck::kDrawingRefresh * 2);
    EXPECT_EQ(checks().live().check().count(CheckKind::Spacing), 0);
    EXPECT_EQ(doc().m_pattern[doc().cellIndex(10, 9)], kBaseIndex);
}

// An S-line waiting for its second click keeps the button "held": the rows
// it shows are checked at every tick, but the window is told only of change.
TEST_F(MainFrameChecksTest, AToolWaitingForItsSecondClickDoesNotRebuildThePanel) {
    startWithPicture(60, 40);
    QWidget* viewport = zoomedToTen();
    m_frame->engine().setChosenTool(view::Tool::SLineFirst);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(5, 5));
    QTest::mouseMove(viewport, at(20, 12));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(20, 12));
    QTest::qWait(LiveCheck::kDrawingRefresh * 2);
    ASSERT_TRUE(m_frame->engine().buttonHeld());
    QSignalSpy told(&checks().live(), &LiveCheck::changed);
    QTest::qWait(LiveCheck::kDrawingRefresh * 5);
    EXPECT_EQ(told.count(), 0);
}

// Undo and redo re-check the rows of the step they apply, whichever row the
// view shows; a stroke recorded later is taken back first.
TEST_F(MainFrameChecksTest, UndoAndRedoCheckTheRowsOfTheirStepAgain) {
    startWithPicture(60, 40);
    QWidget* viewport = zoomedToTen();
    view::ColorBarState& bar = m_frame->colorBar()->state();
    auto dot = [&](int feeder, int column, int row) {
        bar.currentFeeder = static_cast<std::uint8_t>(feeder);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at(column, row));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(column, row));
        QApplication::processEvents();
    };
    auto spacingRows = [&] {
        std::vector<int> rows;
        for (const Problem& p : checks().live().check().problems(CheckKind::Spacing))
            rows.push_back(p.row);
        return rows;
    };
    dot(8, 3, 2);
    dot(10, 9, 2);  // 2C2 and 3C1 six needles apart in row 2
    dot(5, 20, 7);
    dot(6, 25, 7);  // 1C2 and 1C3 in row 7
    ASSERT_EQ(spacingRows(), (std::vector<int>{2, 7}));

    action(view::command::kUndo)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(spacingRows(), (std::vector<int>{2}));
    action(view::command::kUndo)->trigger();
    action(view::command::kUndo)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(spacingRows().empty());
    EXPECT_EQ(headingCount(), 0);

    action(view::command::kRedo)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(spacingRows(), (std::vector<int>{2}));
    EXPECT_EQ(headingCount(), 1);
}

TEST_F(MainFrameChecksTest, SaveWarnsAsBeforeThenOpensThePanelOnTheFirstSpacingPair) {
    startWithPicture(40, 30);
    setCell(20, 30, 9);
    setCell(20, 35, 10);
    setCell(5, 2, 4);
    setCell(5, 3, 5);  // 1C1 and 1C2: different groups, no pair
    doc().m_hlyPath = (dir() / "pattern.hly").string();
    QString message;
    testing::onNextModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    action(commands::kSaveHly)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(message, QStringLiteral("Distance less than 12"));
    EXPECT_TRUE(std::filesystem::exists(dir() / "pattern.hly"));
    EXPECT_TRUE(panel().isVisible());
    ASSERT_TRUE(panel().current());
    EXPECT_EQ(panel().current()->kind, CheckKind::Spacing);
    EXPECT_EQ(panel().current()->row, 20);
    EXPECT_TRUE(action(commands::kCheckPanel)->isChecked());
}

TEST_F(MainFrameChecksTest, RulersNameTheControlColumnsAndHide) {
    startWithPicture(20, 30, kChineseLocale);
    while (m_frame->engine().geometry().cellSize() < 10)
        m_frame->engine().command(view::command::kZoomIn);
    QApplication::processEvents();
    CPatternRuler* needles = checks().needleRuler();
    EXPECT_EQ(needles->drawnControlNames(),
              (QStringList{"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "橡筋", "PH1", "PH2",
                           "PH3", "吹气", "慢速1", "慢速2", "慢速3"}));
    // The tooltip names the column under the pointer, in every zoom.
    EXPECT_EQ(needles->toolTipAt({(20 + 15) * 10 + 3, 5}), QStringLiteral("慢速3"));
    EXPECT_EQ(needles->toolTipAt({7 * 10 + 3, 5}), QStringLiteral("7"));
    // The row ruler's band of the new file's record: rows 0 .. 29 once, in
    // 30 courses.
    CPatternRuler* rows = checks().rowRuler();
    const int band = rows->sizeHint().width() - 11;  // in the first lane
    EXPECT_EQ(rows->toolTipAt({band, 15}), QStringLiteral("第0–29行：×1 · 30圈"));

    action(commands::kRulers)->trigger();
    EXPECT_FALSE(needles->isVisible());
    EXPECT_FALSE(rows->isVisible());
    EXPECT_FALSE(action(commands::kRulers)->isChecked());
}

TEST_F(MainFrameChecksTest, Screenshots) {
    const QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
    QDir().mkpath(folder);
    for (auto [select, language] :
         {std::pair{commands::kSelectChinese, "zh"}, std::pair{commands::kSelectEnglish, "en"}}) {
        startWithPicture(48, 60);
        action(select)->trigger();
        m_frame->resize(1200, 760);
        for (int row = 0; row < 60; ++row) {
            for (int column = 0; column < 48; ++column) {
                int diamond = std::abs(column - 24) + std::abs(row - 30);
                setCell(row, column, diamond < 8 ? 5 : diamond < 10 ? 6 : row < 6 ? 4 : 3);
            }
        }
        setCell(12, 40, 8);
        setCell(12, 44, 9);
        doc().m_rubber[doc().cellIndex(50, 3)] = 2;
        doc().m_cycleCount = 3;
        doc().m_cycles[0] = {0, 19, 2};
        doc().m_cycles[1] = {15, 39, 3};
        doc().m_cycles[2] = {55, 50, 1};
        doc().UpdateAllViews();
        action(commands::kCheckPanel)->trigger();
        QApplication::processEvents();
        panel().chooseFirst(CheckKind::Marks);
        for (int cellSize : {1, 10}) {
            m_frame->engine().geometry().setCellSize(cellSize);
            m_frame->engine().requestRepaint();
            QApplication::processEvents();
            EXPECT_TRUE(m_frame->grab().save(
                QStringLiteral("%1/checks_%2_cell%3.png").arg(folder, language).arg(cellSize)));
        }
    }
}

}  // namespace
}  // namespace knitgrid
