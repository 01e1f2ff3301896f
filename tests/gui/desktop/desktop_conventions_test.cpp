// The main window as users of other editors expect it: zoom and pan by hand,
// tool keys, one Open, the title, the remembered state, multi-copy and the
// add/delete-line double click.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "../main_frame_fixture.h"
#include "knitgrid/commands/command_table.h"
#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/command_registry.h"
#include "knitgrid/view/edit/edit_tools.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {
namespace {

namespace vc = view::command;

const QString kFiveBitmap = QString::fromUtf8(KNIT_TEST_DATA_DIR "/pictures/five8.bmp");
const QString kPng = QString::fromUtf8(KNIT_TEST_DATA_DIR "/pictures/picture.png");

class DesktopTest : public MainFrameTest {
  protected:
    CKnitgridView* view() { return m_frame->patternView(); }
    QWidget* viewport() { return view()->viewport(); }
    view::ViewGeometry& geometry() { return m_frame->engine().geometry(); }
    // Keys reach the window's shortcuts only in the active window.
    void activate() {
        m_frame->activateWindow();
        QApplication::setActiveWindow(m_frame.get());
        viewport()->setFocus();
        QApplication::processEvents();
    }

    // A 40 × 40 pattern at cell size 10 with a rectangle being dragged with
    // the left button from cell (2, 2) on; returns the colour it draws with.
    std::uint8_t startRectangleDrag() {
        start(kEnglishLocale);
        EXPECT_EQ(doc().NewFile(40, 40), SizeCheck::Ok);
        sizeViewport(800, 600);
        geometry().setCellSize(10);
        action(vc::kRectangle)->trigger();
        sendButton(QEvent::MouseButtonPress, {25, 25}, Qt::LeftButton, Qt::LeftButton);
        move({65, 55}, Qt::LeftButton);
        return m_frame->colorBar()->state().currentFeeder;
    }

    // A frame whose view's viewport is `width` × `height` pixels.
    void sizeViewport(int width, int height) {
        QSize now = viewport()->size();
        m_frame->resize(m_frame->size() + QSize(width - now.width(), height - now.height()));
        QApplication::processEvents();
    }
    void wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, viewport()->mapToGlobal(at), {}, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(viewport(), button, Qt::NoModifier, at);
        QTest::mouseRelease(viewport(), button, Qt::NoModifier, at);
    }
    void move(QPoint to, Qt::MouseButtons held = Qt::NoButton) {
        QMouseEvent event(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    void sendButton(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    int countPattern(std::uint8_t colour) {
        int count = 0;
        for (int row = 0; row < doc().m_height; ++row)
            for (int column = 0; column < doc().m_width; ++column)
                count += doc().m_pattern[doc().cellIndex(row, column)] == colour;
        return count;
    }
};

TEST_F(DesktopTest, CtrlWheelKeepsTheCellUnderThePointer) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(400, 300), SizeCheck::Ok);
    sizeViewport(800, 600);
    geometry().setCellSize(4);
    m_frame->engine().requestRepaint();
    const QPoint pointer(333, 211);
    view::ViewCell under = geometry().pictureCellAt({pointer.x(), pointer.y()});
    for (int notch : {120, 120, 120, -120, 240, -360}) {
        wheel(pointer, {0, notch}, Qt::ControlModifier);
        EXPECT_EQ(geometry().pictureCellAt({pointer.x(), pointer.y()}), under);
    }
    EXPECT_EQ(geometry().cellSize(), 6);  // 4 → 6 → 8 → 10 → 8 → 10, 12 → 10, 8, 6
    // Shift and the wheel scroll sideways, not down.
    int firstRow = geometry().firstRow();
    wheel(pointer, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(geometry().firstRow(), firstRow);
    EXPECT_EQ(geometry().firstColumn(), under.x - 333 / 6 + 10);
}

TEST_F(DesktopTest, FitToWindowShowsAWholeSmallPatternAtCellSizeTen) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(60, 40), SizeCheck::Ok);
    sizeViewport(1500, 900);
    geometry().setScrollPosition(3, 3);
    activate();
    QTest::keyClick(viewport(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(geometry().cellSize(), 10);
    EXPECT_EQ(geometry().firstColumn(), 0);
    // The knitted look is greyed below 6 and says why.
    QTest::keyClick(viewport(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(viewport(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(viewport(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(geometry().cellSize(), 4);
    EXPECT_FALSE(action(vc::kKnittedLook)->isEnabled());
    EXPECT_EQ(action(vc::kKnittedLook)->toolTip(),
              "The knitted look needs cell size 6 or more: zoom in");
    action(vc::kZoomIn)->trigger();  // the menu item: about the centre
    EXPECT_TRUE(action(vc::kKnittedLook)->isEnabled());
}

TEST_F(DesktopTest, NewFileIsShownFittedAtMostTen) {
    start(kEnglishLocale);
    sizeViewport(1000, 700);
    newFileThroughDialog("100", "60");
    EXPECT_EQ(geometry().cellSize(), 8);  // 116 × 8 = 928
    newFileThroughDialog("10", "10");
    EXPECT_EQ(geometry().cellSize(), 10);
}

TEST_F(DesktopTest, OpenOfAPngShowsTheImportPictureDialog) {
    start(kEnglishLocale);
    activate();
    chooseFile(kPng);
    // The picture dialog comes after the file dialog and the decoding: look
    // for it until it shows.
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&shown, &watch] {
        if (auto* dialog = qobject_cast<CImportPictureDlg*>(QApplication::activeModalWidget())) {
            shown = true;
            watch.stop();
            dialog->reject();
        }
    });
    watch.start(10);
    QTest::keyClick(m_frame.get(), Qt::Key_O, Qt::ControlModifier);
    watch.stop();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(doc().hasPicture());
}

TEST_F(DesktopTest, ImportPictureOpensInTheFolderLastUsed) {
    start(kEnglishLocale);
    // A first import from the pictures folder, its dialog cancelled.
    chooseFile(kPng);
    testing::onNextModal<CImportPictureDlg>([](CImportPictureDlg* dialog) { dialog->reject(); });
    action(commands::kImportPicture)->trigger();
    // Another file dialog of the process visits another folder.
    QString elsewhere = QDir(m_dir.path()).filePath(QStringLiteral("elsewhere.txt"));
    QFile(elsewhere).open(QIODevice::WriteOnly);
    chooseFile(elsewhere);
    QFileDialog::getOpenFileName(nullptr, QString(), m_dir.path());
    QString opened;
    testing::onNextModal<QFileDialog>([&opened](QFileDialog* dialog) {
        opened = dialog->directory().absolutePath();
        dialog->reject();
    });
    action(commands::kImportPicture)->trigger();
    EXPECT_EQ(opened, QFileInfo(kPng).absolutePath());
}

TEST_F(DesktopTest, OpenOfABitmapMakesAPatternOfItsSizeOrAsksOverAnOpenOne) {
    start(kEnglishLocale);
    sizeViewport(800, 600);
    ASSERT_TRUE(m_frame->openFile(kFiveBitmap));
    const int width = doc().m_width;
    const int height = doc().m_height;
    EXPECT_GT(width, 1);
    EXPECT_EQ(m_frame->windowTitle(), "Unnamed[*] — TarvoPaintKZ V1.2");

    // Over an open pattern: the question, answered "into this pattern".
    ASSERT_EQ(doc().NewFile(200, 100), SizeCheck::Ok);
    QString asked;
    testing::onNextModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == "Import into This Pattern") button->click();
        }
    });
    ASSERT_TRUE(m_frame->openFile(kFiveBitmap));
    EXPECT_TRUE(asked.startsWith("A pattern is open. Import \"five8.bmp\""));
    EXPECT_EQ(doc().m_width, 200);
    // "Open as New Pattern" takes the picture's own size, after the question
    // about the unsaved import, answered "Discard".
    testing::onNextModal<QMessageBox>([](QMessageBox* box) {
        testing::onNextModal<QMessageBox>(
            [](QMessageBox* save) { save->button(QMessageBox::Discard)->click(); });
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == "Open as New Pattern") button->click();
        }
    });
    ASSERT_TRUE(m_frame->openFile(kFiveBitmap));
    EXPECT_EQ(doc().m_width, width);
    EXPECT_EQ(doc().m_height, height);
    // The new pattern is one undo step: Undo brings back the one it replaced.
    m_frame->engine().undo();
    EXPECT_EQ(doc().m_width, 200);
    EXPECT_EQ(doc().m_height, 100);
}

TEST_F(DesktopTest, TitleNamesTheFileAndMarksChanges) {
    start(kEnglishLocale);
    EXPECT_EQ(m_frame->windowTitle(), "Unnamed[*] — TarvoPaintKZ V1.2");
    EXPECT_FALSE(m_frame->isWindowModified());
    std::filesystem::path file = dir() / "sock.hly";
    ASSERT_EQ(doc().NewFile(20, 20), SizeCheck::Ok);
    ASSERT_EQ(
        SaveHly(doc(), m_frame->frameState(), [&](const std::string&) { return file; }).status,
        SaveStatus::Saved);
    ASSERT_TRUE(m_frame->openFile(QString::fromStdString(file.string())));
    EXPECT_EQ(m_frame->windowTitle(), "sock[*] — TarvoPaintKZ V1.2");
    EXPECT_FALSE(m_frame->isWindowModified());
    click({5, 5});  // a pen dot
    EXPECT_TRUE(m_frame->isWindowModified());
    EXPECT_EQ(m_frame->windowFilePath(), QString::fromStdString(doc().m_hlyPath));
}

// A file from the Recent Files menu opens as Open opens it: the title names
// it, unchanged.
TEST_F(DesktopTest, ARecentFileOpensWithItsTitle) {
    start(kEnglishLocale);
    for (const char* name : {"first.hly", "second.hly"}) {
        ASSERT_EQ(doc().NewFile(20, 20), SizeCheck::Ok);
        doc().m_hlyPath.clear();
        chooseFile(QString::fromStdString((dir() / name).string()));
        action(commands::kSaveHly)->trigger();
        ASSERT_TRUE(m_frame->frameState().m_saved);
    }
    click({5, 5});  // second.hly changed, then given up below
    auto* recent = m_frame->findChild<QMenu*>(QStringLiteral("recentFilesMenu"));
    ASSERT_NE(recent, nullptr);
    QAction* first = nullptr;
    for (QAction* entry : recent->actions())
        if (entry->text().contains(QStringLiteral("first.hly"))) first = entry;
    ASSERT_NE(first, nullptr);
    testing::onNextModal<QMessageBox>(
        [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    first->trigger();
    EXPECT_EQ(m_frame->windowTitle(), "first[*] — TarvoPaintKZ V1.2");
    EXPECT_FALSE(m_frame->isWindowModified());
}

TEST_F(DesktopTest, ToolKeySelectsItsToolAndChecksItsButton) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(20, 20), SizeCheck::Ok);
    activate();
    auto* line = m_frame->findChild<QToolButton*>(QStringLiteral("penButton%1").arg(vc::kLine));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isChecked());
    QTest::keyClick(viewport(), Qt::Key_L);
    EXPECT_EQ(m_frame->engine().chosenTool(), view::Tool::Line);
    EXPECT_TRUE(line->isChecked());
    QTest::keyClick(viewport(), Qt::Key_Q);
    EXPECT_TRUE(action(vc::kFilledEllipse)->isChecked());
    EXPECT_FALSE(line->isChecked());
}

TEST_F(DesktopTest, EveryPenBarButtonHasATooltipNamingItsKey) {
    for (std::uint32_t locale : {kChineseLocale, kEnglishLocale}) {
        start(locale);
        for (int id : commands::penBarLayout()) {
            auto* button = m_frame->findChild<QToolButton*>(QStringLiteral("penButton%1").arg(id));
            ASSERT_NE(button, nullptr);
            QString tip = m_frame->registry().toolTip(id);
            QString key = button->defaultAction()->shortcut().toString(QKeySequence::PortableText);
            EXPECT_FALSE(key.isEmpty()) << id;
            EXPECT_TRUE(tip.endsWith(QStringLiteral("(%1)").arg(key))) << tip.toStdString();
        }
    }
}

TEST_F(DesktopTest, WindowStateSurvivesARestart) {
    start(kEnglishLocale);
    m_frame->resize(1000, 700);
    m_frame->removeToolBar(m_frame->penBar());
    m_frame->addToolBar(Qt::RightToolBarArea, m_frame->penBar());
    m_frame->penBar()->show();
    action(commands::kColorBar)->trigger();  // hidden
    geometry().setCellSize(16);
    m_frame->close();

    start(kEnglishLocale);
    EXPECT_EQ(m_frame->toolBarArea(m_frame->penBar()), Qt::RightToolBarArea);
    EXPECT_TRUE(m_frame->colorBar()->isHidden());
    EXPECT_FALSE(action(commands::kColorBar)->isChecked());
    EXPECT_EQ(geometry().cellSize(), 16);
}

TEST_F(DesktopTest, MultiCopyFollowsAtOnceAndEveryClickStamps) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(40, 40), SizeCheck::Ok);
    sizeViewport(800, 600);
    geometry().setCellSize(10);
    // A 3 × 3 block of colour 9 at the top-left corner, copied. (A block of
    // at most 2 × 2 cells would put the pointer into its resize corner.)
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            doc().m_pattern[doc().cellIndex(row, column)] = 9;
    action(vc::kSelect)->trigger();
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, {1, 1});
    move({35, 35}, Qt::LeftButton);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, {35, 35});
    ASSERT_EQ(m_frame->engine().selection().width(), 3);
    action(vc::kCopy)->trigger();
    click({300, 300});  // commits the block where it was
    ASSERT_EQ(countPattern(9), 9);

    action(vc::kMultiCopy)->trigger();
    move({105, 105});  // the copy follows before any click
    EXPECT_EQ(m_frame->engine().selection().left, 10);
    click({105, 105});
    move({205, 305});
    click({205, 305});
    EXPECT_EQ(countPattern(9), 27);  // two stamps of nine cells
    // A click outside the view ends it and reaches its own widget.
    auto* pen = m_frame->findChild<QToolButton*>(QStringLiteral("penButton%1").arg(vc::kPen));
    QTest::mouseClick(pen, Qt::LeftButton);
    EXPECT_EQ(m_frame->engine().chosenTool(), view::Tool::Pen);
    EXPECT_TRUE(m_frame->engine().selection().empty());
    EXPECT_EQ(countPattern(9), 27);
    EXPECT_FALSE(view()->capturesPointer());
}

TEST_F(DesktopTest, DoubleClickInsertsOneRow) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(10, 10), SizeCheck::Ok);
    sizeViewport(800, 600);
    geometry().setCellSize(10);
    doc().m_pattern[doc().cellIndex(7, 0)] = 9;
    action(vc::kAddDeleteLine)->trigger();
    // A double click as the system sends it: a click, then the second press
    // as a double-click event and its release.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, {5, 25});
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, {5, 25});
    // One row went in at row 2: the mark of row 7 is on row 8, not row 9.
    EXPECT_EQ(doc().m_pattern[doc().cellIndex(8, 0)], 9);
    EXPECT_EQ(countPattern(9), 1);
}

TEST_F(DesktopTest, MiddleDragAndSpaceDragPan) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(400, 300), SizeCheck::Ok);
    sizeViewport(800, 600);
    geometry().setCellSize(10);
    geometry().setScrollPosition(50, 50);
    QTest::mousePress(viewport(), Qt::MiddleButton, Qt::NoModifier, {400, 300});
    move({300, 200}, Qt::MiddleButton);
    QTest::mouseRelease(viewport(), Qt::MiddleButton, Qt::NoModifier, {300, 200});
    EXPECT_EQ(geometry().firstColumn(), 60);
    EXPECT_EQ(geometry().firstRow(), 60);

    activate();
    QTest::keyPress(viewport(), Qt::Key_Space);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, {300, 200});
    move({400, 300}, Qt::LeftButton);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, {400, 300});
    QTest::keyRelease(viewport(), Qt::Key_Space);
    EXPECT_EQ(geometry().firstColumn(), 50);
    EXPECT_EQ(geometry().firstRow(), 50);
    EXPECT_EQ(countPattern(m_frame->colorBar()->state().currentFeeder), 0);  // no pen dot
}

// A second button pressed and released during a drag ends nothing: the
// first button's release still ends the shape, kept, and lets the pointer go.
TEST_F(DesktopTest, ASecondButtonDuringADragIsIgnored) {
    for (Qt::MouseButton second : {Qt::MiddleButton, Qt::RightButton}) {
        SCOPED_TRACE(second);
        const std::uint8_t colour = startRectangleDrag();
        sendButton(QEvent::MouseButtonPress, {65, 55}, second, Qt::LeftButton | second);
        sendButton(QEvent::MouseButtonRelease, {65, 55}, second, Qt::LeftButton);
        sendButton(QEvent::MouseButtonRelease, {65, 55}, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(m_frame->engine().activeTool(), view::Tool::None);
        EXPECT_FALSE(view()->capturesPointer());
        ASSERT_EQ(doc().m_pattern[doc().cellIndex(2, 2)], colour);
        move({205, 205});  // no button: nothing follows the pointer
        // A second rectangle elsewhere leaves the first one standing.
        sendButton(QEvent::MouseButtonPress, {205, 205}, Qt::LeftButton, Qt::LeftButton);
        move({255, 255}, Qt::LeftButton);
        sendButton(QEvent::MouseButtonRelease, {255, 255}, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(doc().m_pattern[doc().cellIndex(2, 2)], colour);
        EXPECT_EQ(doc().m_pattern[doc().cellIndex(20, 20)], colour);
    }
}

// A release lost elsewhere (the button let go over a dialog a key opened)
// does not cost the next press: it starts the next shape.
TEST_F(DesktopTest, APressAfterALostReleaseStartsAfresh) {
    const std::uint8_t colour = startRectangleDrag();
    // No release: the next press of the same button.
    sendButton(QEvent::MouseButtonPress, {205, 205}, Qt::LeftButton, Qt::LeftButton);
    move({255, 255}, Qt::LeftButton);
    sendButton(QEvent::MouseButtonRelease, {255, 255}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(doc().m_pattern[doc().cellIndex(20, 20)], colour);
    EXPECT_EQ(m_frame->engine().activeTool(), view::Tool::None);
    EXPECT_FALSE(view()->capturesPointer());
}

// The language switch reaches the untitled pattern's name (offered by Save
// As, named in the close question) and an open keyboard page; F1 again
// brings that page forward instead of opening another.
TEST_F(DesktopTest, ALanguageSwitchRenamesTheUntitledPatternAndTheOpenHelpPage) {
    start(kChineseLocale);
    action(commands::kKeyboardHelp)->trigger();
    action(commands::kSelectEnglish)->trigger();
    EXPECT_EQ(m_frame->frameState().m_currentName, "Unnamed");
    EXPECT_EQ(doc().m_fileTitle, "Unnamed");
    auto* text = m_frame->findChild<QTextBrowser*>(QStringLiteral("keyboardHelpText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Keyboard")));
    action(commands::kKeyboardHelp)->trigger();
    EXPECT_EQ(m_frame->findChildren<QDialog*>(QStringLiteral("keyboardHelp")).size(), 1);
}

// Tuck is a colour of the pattern layer: choosing that layer keeps it.
TEST_F(DesktopTest, ThePatternLayerKeepsATuckFeeder) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(10, 10), SizeCheck::Ok);
    m_frame->colorBar()->ChooseFeeder(CColorBar::kFirstSwatch + kComboIndex);
    m_frame->colorBar()->ChooseFeeder(CColorBar::kFirstSwatch + kTuckIndex);
    action(commands::kPatternLayerItem)->trigger();
    EXPECT_EQ(m_frame->colorBar()->state().currentFeeder, kTuckIndex);
}

TEST_F(DesktopTest, StatusPanesHoldTheirLongestTexts) {
    start(kEnglishLocale);
    auto widthOf = [this](const char* name) {
        return m_frame->statusBar()->findChild<QLabel*>(name)->width();
    };
    auto advance = [this](const char* name, const QString& text) {
        return QFontMetrics(m_frame->statusBar()->findChild<QLabel*>(name)->font())
            .horizontalAdvance(text);
    };
    EXPECT_GT(widthOf("pane1"), advance("pane1", "File size:32767X32767"));
    EXPECT_GT(widthOf("pane2"), advance("pane2", "X：32783 Y：32767"));
    EXPECT_GT(widthOf("pane3"), advance("pane3", "Air Blow"));
    EXPECT_GT(widthOf("pane4"), advance("pane4", "Cycle Num:unknown"));
}

}  // namespace
}  // namespace knitgrid

namespace knitgrid {
namespace {

// Pictures of the new menus and of the keyboard help page in both languages
// when KNIT_SCREENSHOTS names a folder (run once more with QT_SCALE_FACTOR=2).
TEST_F(DesktopTest, Screenshots) {
    const QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
    QDir().mkpath(folder);
    for (auto [locale, language] :
         {std::pair{kChineseLocale, "zh"}, std::pair{kEnglishLocale, "en"}}) {
        start(locale);
        action(locale == kChineseLocale ? commands::kSelectChinese : commands::kSelectEnglish)
            ->trigger();
        ASSERT_EQ(doc().NewFile(60, 40), SizeCheck::Ok);
        m_frame->resize(1100, 760);
        QApplication::processEvents();
        EXPECT_TRUE(
            m_frame->grab().save(QStringLiteral("%1/desktop_main_%2.png").arg(folder, language)));
        for (const char* menuName :
             {"menu2000", "menu2650", "menu2001", "menu2651", "menu2006", "menu2652"}) {
            auto* menu = m_frame->findChild<QMenu*>(menuName);
            ASSERT_NE(menu, nullptr) << menuName;
            menu->popup(m_frame->mapToGlobal(QPoint(0, 20)));
            QApplication::processEvents();
            EXPECT_TRUE(menu->grab().save(
                QStringLiteral("%1/%2_%3.png").arg(folder, QLatin1String(menuName), language)));
            menu->hide();
        }
        action(commands::kKeyboardHelp)->trigger();
        QApplication::processEvents();
        auto* page = m_frame->findChild<QDialog*>("keyboardHelp");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(
            page->grab().save(QStringLiteral("%1/keyboard_help_%2.png").arg(folder, language)));
        page->close();
    }
}

}  // namespace
}  // namespace knitgrid
