// The menu and pen-bar commands reach their dialogs and apply their results.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <fstream>

#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/ui/color_combo_box.h"
#include "knitgrid/document/ui/color_config_dlg.h"
#include "knitgrid/document/ui/color_swatch.h"
#include "knitgrid/document/ui/color_transition_dlg.h"
#include "knitgrid/document/ui/machine_type_dlg.h"
#include "knitgrid/document/ui/rubber_color_dlg.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/color_swatch.h"
#include "knitgrid/view/edit/edit_tools.h"
#include "knitgrid/view/molds/mode_file.h"
#include "knitgrid/view/molds/mode_library.h"
#include "knitgrid/view/ui/add_text_dlg.h"
#include "knitgrid/view/ui/control_area_dlg.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "knitgrid/view/ui/mode_dlg.h"
#include "wiring_fixture.h"

namespace knitgrid {
namespace {

namespace vc = view::command;

// One command paired with the source text of the message it gives when no picture is open; the
// test passes the text through english() before comparing.
struct Refusal {
    int command;
    const char* text;
};

// WiringTest is already the fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second ::testing::Test base.
class RefusedWithoutAGrid : public WiringTest, public ::testing::WithParamInterface<Refusal> {};

// Each of these commands says why before it asks for anything.
TEST_P(RefusedWithoutAGrid, ShowsItsTextAndNothingElse) {
    start(kEnglishLocale);
    run(GetParam().command);
    // The whole list of messages is compared, so a second message fails the test just as a missing
    // one does.
    EXPECT_EQ(script().messages(), QStringList{english(GetParam().text)});
}

// The texts are compared letter for letter, the double space in "Have you  created" included.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedWithoutAGrid,
    ::testing::Values(Refusal{commands::kImportPatternBmp, "Have you  created no new file!"},
                      Refusal{commands::kImportRubberBmp, "Have you  created no new file!"},
                      Refusal{commands::kFileSizeReset, "There is no picture."},
                      Refusal{commands::kSaveBmp, "There is no picture."},
                      Refusal{commands::kPrint, "There is no picture."}));

constexpr int kIndicatorX = 6;

TEST_F(WiringTest, MachineTypeThroughDialog165ChangesTheColourBar) {
    start(kChineseLocale);
    CColorBar* bar = m_frame->colorBar();
    // Checked first, so that the label found visible after the command proves a change.
    ASSERT_TRUE(bar->label(CColorBar::k6CLabel)->isHidden());
    // The step is queued before run(), because the dialog is answered while the command is still
    // running.
    script().then<CMachineTypeDlg>([](CMachineTypeDlg* dialog) {
        // findChild() goes by the object name, not by the caption, and gives null when nothing
        // matches; a renamed button would crash the next lines instead of failing a check.
        auto* button8F = dialog->findChild<QRadioButton*>(QStringLiteral("8F机型"));
        // On the round indicator: the button stretches past its text.
        QTest::mouseClick(button8F, Qt::LeftButton, Qt::NoModifier,
                          QPoint(kIndicatorX, button8F->height() / 2));
        okOf(dialog);
    });
    run(commands::kMachineType);
    EXPECT_EQ(doc().m_machineType, 7);
    EXPECT_FALSE(bar->label(CColorBar::k6CLabel)->isHidden());
    // Reopened, the dialog shows the type chosen; Cancel keeps it.
    bool shown8F = false;
    // The flag starts false and is set only inside the step, so the check after run() also fails
    // if the dialog never opens. Capturing by reference is sound because the step runs while this
    // function is still active.
    script().then<CMachineTypeDlg>([&](CMachineTypeDlg* dialog) {
        shown8F = dialog->findChild<QRadioButton*>(QStringLiteral("8F机型"))->isChecked();
        dialog->reject();
    });
    run(commands::kMachineType);
    EXPECT_TRUE(shown8F);
    EXPECT_EQ(doc().m_machineType, 7);
}

TEST_F(WiringTest, ColourConfigurationCountsThenConvertsOnOk) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(19, 2), SizeCheck::Ok);
    // Both rows hold the 19 colours 3 .. 21: each meets a seventeenth colour.
    for (int row = 0; row < 2; ++row) {
        // Column 0 holds 3, column 1 holds 4 and column 18 holds 21. The first sixteen colours of
        // a row are 3 .. 18, so the seventeenth is the 19 in column 16.
        for (int column = 0; column < 19; ++column)
            set(doc().m_pattern, row, column, static_cast<std::uint8_t>(3 + column));
    }
    // Read before the command runs, since the conversion rearranges the colour table; the same
    // colour is looked for under index 5 afterwards.
    const Color colorOf4 = m_app->state().color(4);
    // Set by hand, so that finding it false at the end shows that the command marked the document
    // as changed.
    m_frame->frameState().m_saved = true;
    script().then<CColorConfigDlg>([](CColorConfigDlg* dialog) {
        QTest::mouseClick(dialog->pictureCell(1), Qt::LeftButton);  // colour index 4
        QTest::mouseClick(dialog->slotCell(2), Qt::LeftButton);     // slot 1C2, index 5
        okOf(dialog);
    });
    run(commands::kColorConfig);
    const QString tooMany = english("Too many colors to count the posterior colors!");
    // One message for each of the two rows. They do not end the command: the dialog still opens
    // and its step is used up, as the next check shows.
    EXPECT_EQ(script().messages(), (QStringList{tooMany, tooMany}));
    EXPECT_TRUE(script().done());
    // Column 1 held 4 in both rows. Colour 4 was put in the slot of index 5, so its cells must
    // follow it there.
    EXPECT_EQ(cell(doc().m_pattern, 0, 1), 5);
    EXPECT_EQ(cell(doc().m_pattern, 1, 1), 5);
    EXPECT_EQ(cell(doc().m_pattern, 0, 0), 3);  // in no slot: kept
    // The colour bar shows the rearranged table at once.
    EXPECT_EQ(m_frame->colorBar()->swatch(CColorBar::kFirstSwatch + 5)->color(),
              QColor(redOf(colorOf4), greenOf(colorOf4), blueOf(colorOf4)));
    EXPECT_FALSE(m_frame->frameState().m_saved);
}

TEST_F(WiringTest, MoldTakesTheModeChosenAndCancelKeepsTheTool) {
    std::filesystem::path folder = view::modeFolder(dir());
    std::filesystem::create_directories(folder);
    // A mode two cells wide and one high, with one entry for each cell: the left one sets, the
    // right one clears.
    std::vector<std::uint8_t> file =
        view::writeModeFile({2, 1, {view::kModeSetPixel, view::kModeClearPixel}});
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the program starts.
    std::ofstream(folder / "dot.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    start(kEnglishLocale);
    script().then<view::CModeDlg>([](view::CModeDlg* dialog) {
        dialog->list()->setCurrentRow(0);
        okOf(dialog);
    });
    run(vc::kMold);
    // The width of 2 can be traced to dot.bmp, written above.
    EXPECT_EQ(m_frame->editTools().mode().width, 2);
    EXPECT_EQ(m_frame->editTools().modeListPosition(), 0);
    EXPECT_TRUE(action(vc::kMold)->isChecked());

    // A rejected dialog must leave the earlier tool checked, not merely leave the new one
    // unchecked.
    script().then<view::CModeDlg>([](view::CModeDlg* dialog) { dialog->reject(); });
    run(vc::kMoldFill);
    EXPECT_TRUE(action(vc::kMold)->isChecked());
    EXPECT_FALSE(action(vc::kMoldFill)->isChecked());
}

TEST_F(WiringTest, ColourSwapAndReplaceThroughDialog208) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(4, 1), SizeCheck::Ok);
    set(doc().m_pattern, 0, 0, 4);
    set(doc().m_pattern, 0, 1, 5);
    m_frame->frameState().m_saved = true;
    QString arrow;
    // Builds a dialog step. The two positions are captured by value, because they are gone once
    // choose() returns; the arrow text goes to the test's own variable.
    auto choose = [&arrow](int left, int right) {
        return [&arrow, left, right](CColorTransitionDlg* dialog) {
            arrow = dialog->findChild<QLabel*>(QStringLiteral("arrow"))->text();
            dialog->leftBox()->setCurrentIndex(left);
            dialog->rightBox()->setCurrentIndex(right);
            okOf(dialog);
        };
    };
    // A position in these boxes stands for the colour index two higher: 2 is index 4, 3 is index 5
    // and 1 is index 3.
    script().then<CColorTransitionDlg>(choose(2, 3));  // indices 4 and 5
    run(vc::kColourSwap);
    EXPECT_EQ(arrow, "<--->");
    EXPECT_EQ(cell(doc().m_pattern, 0, 0), 5);
    EXPECT_EQ(cell(doc().m_pattern, 0, 1), 4);
    EXPECT_FALSE(m_frame->frameState().m_saved);

    int replaceEntries = 0;
    // Wraps the step from choose() to read the entry count first, while the dialog still exists.
    script().then<CColorTransitionDlg>([&](CColorTransitionDlg* dialog) {
        replaceEntries = dialog->rightBox()->count();
        choose(2, 1)(dialog);  // 4 becomes 3
    });
    run(vc::kColourReplace);
    EXPECT_EQ(arrow, "--->");
    EXPECT_EQ(replaceEntries, doc().slotTotal());
    // The swap left 5 and 4 in the row. Replacing 4 by 3 touches only the second cell, so the 5
    // stays.
    EXPECT_EQ(cell(doc().m_pattern, 0, 1), 3);
    EXPECT_EQ(cell(doc().m_pattern, 0, 0), 5);
}

TEST_F(WiringTest, ControlAreaAndTextTakeTheirDialogsResults) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(60, 30), SizeCheck::Ok);
    // The grid was made directly on the document and not through a command, so the view is
    // refreshed by hand.
    m_frame->patternView()->refresh();
    script().then<view::CControlAreaDlg>([](view::CControlAreaDlg* dialog) {
        QTest::mouseClick(dialog->box(0), Qt::LeftButton);  // R1
        okOf(dialog);
    });
    run(vc::kControlArea);
    EXPECT_TRUE(m_frame->editTools().controlFlags().isSet(0));
    EXPECT_FALSE(m_frame->editTools().controlFlags().isSet(1));

    script().then<view::CAddTextDlg>([](view::CAddTextDlg* dialog) {
        QTest::keyClicks(dialog->editor(), QStringLiteral("AB"));
        okOf(dialog);
    });
    run(vc::kText);
    // The typed text arrives as a selected block at the top-left corner. Its size is only bounded
    // from below, so the test does not depend on exact letter shapes.
    const view::CellRect& block = m_frame->editTools().selection().rect();
    EXPECT_EQ(block.left, 0);
    EXPECT_EQ(block.top, 0);
    EXPECT_GT(block.width(), 2);
    EXPECT_GT(block.height(), 2);
}

TEST_F(WiringTest, RubberImportRefusesThreeColoursAndMarksTheChosenOne) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(4, 2), SizeCheck::Ok);
    QString three = writeBitmap("three.bmp", {{1, 2, 3, 1}, {1, 1, 1, 1}});
    // Only the file choice is scripted: three colours are refused before the colour dialog is
    // reached.
    script().then(chooseFileStep(three));
    run(commands::kImportRubberBmp);
    EXPECT_EQ(script().messages(),
              QStringList{english("Rubber bitmap file have more than 2 colors")});

    QString two = writeBitmap("two.bmp", {{1, 2, 2, 1}, {2, 1, 1, 1}});
    int entries = 0;
    script().then(chooseFileStep(two)).then<CRubberColorDlg>([&](CRubberColorDlg* dialog) {
        entries = dialog->comboBox()->count();
        dialog->comboBox()->setCurrentIndex(1);  // the second colour met, bottom row first: 1
        okOf(dialog);
    });
    run(commands::kImportRubberBmp);
    EXPECT_TRUE(script().done());
    EXPECT_EQ(entries, 2);
    const std::vector<std::uint8_t>& rubber = doc().m_rubber;
    // Row 0 of the document is the picture's bottom row. Its 2, 1, 1 become 0, 3, 3, since the
    // chosen colour 1 is marked with 3 and the other colour is left 0. Row 1 begins with the top
    // row's 1, hence the last 3.
    EXPECT_EQ((std::vector<std::uint8_t>{cell(rubber, 0, 0), cell(rubber, 0, 1), cell(rubber, 0, 2),
                                         cell(rubber, 1, 0)}),
              (std::vector<std::uint8_t>{0, 3, 3, 3}));
    EXPECT_EQ(doc().m_activeLayer, 2);
}

TEST_F(WiringTest, FileSizeResetKeepsTheTopLeftCorner) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(10, 5), SizeCheck::Ok);
    set(doc().m_pattern, 0, 0, 7);
    set(doc().m_pattern, 4, 9, 8);
    // The new size is narrower and taller at once: columns 6 .. 9 fall away, the 8 in column 9
    // with them, and rows 5 .. 7 are added.
    script().then<CSizeDlg>([](CSizeDlg* dialog) {
        typeInto(dialog->findChild<QLineEdit*>("width"), QStringLiteral("6"));
        typeInto(dialog->findChild<QLineEdit*>("height"), QStringLiteral("8"));
        okOf(dialog);
    });
    run(commands::kFileSizeReset);
    EXPECT_EQ(doc().m_width, 6);
    EXPECT_EQ(doc().m_height, 8);
    EXPECT_EQ(cell(doc().m_pattern, 0, 0), 7);
}

}  // namespace
}  // namespace knitgrid
