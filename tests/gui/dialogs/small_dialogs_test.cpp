/*
 * Operates the small selection dialogs for machine type, rubber colour and colour transition with
 * mouse and keys, and reads back the choice. These dialogs just report a value or an entry number;
 * changing the document is left to the caller, as the machine type test does with a separate
 * command. The document fixture also creates the application object that widgets need, so it comes
 * first in each test.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <array>

#include "knitgrid/document/resize.h"
#include "knitgrid/document/ui/color_combo_box.h"
#include "knitgrid/document/ui/color_transition_dlg.h"
#include "knitgrid/document/ui/machine_type_dlg.h"
#include "knitgrid/document/ui/rubber_color_dlg.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace knitgrid {
namespace {

using testing::DocFixture;

// Searches by object name, so it relies on the buttons being named like their captions; the result
// is null if no button has the name.
QRadioButton* radio(QDialog& dlg, const char* text) {
    return dlg.findChild<QRadioButton*>(QString::fromUtf8(text));
}

TEST(MachineTypeDlg, Choosing8FIsShownAgainOnReopening) {
    DocFixture f;
    f.doc->m_machineType = 6;
    {
        CMachineTypeDlg dlg(f.doc->m_machineType);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "机型");
        EXPECT_TRUE(radio(dlg, "6F机型")->isChecked());
        QRadioButton* button8F = radio(dlg, "8F机型");
        // Clicks near the left edge, on the round indicator: a radio button ignores clicks beyond
        // its caption, where the middle of a wide button may lie.
        QTest::mouseClick(button8F, Qt::LeftButton, {}, QPoint(5, button8F->height() / 2));
        testing::clickButton(&dlg, QDialogButtonBox::Ok);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        // The 8F button stands for type 7, not 8.
        EXPECT_EQ(dlg.machineType(), 7);
        applyMachineTypeCommand(*f.doc, dlg.machineType());
    }
    EXPECT_EQ(f.doc->m_machineType, 7);
    CMachineTypeDlg again(f.doc->m_machineType);
    EXPECT_TRUE(radio(again, "8F机型")->isChecked());
    EXPECT_FALSE(radio(again, "5F机型")->isChecked());
}

TEST(MachineTypeDlg, TextsStayChineseAndAnUnknownTypeSelectsNothing) {
    DocFixture f(4, 3, kLanguageEnglish);
    // No button belongs to type 9. The dialog receives nothing but this number, so the English
    // setting of the fixture does not reach it.
    CMachineTypeDlg dlg(9);
    for (const char* text : {"5F机型", "6F机型", "8F机型"}) {
        ASSERT_NE(radio(dlg, text), nullptr);
        EXPECT_FALSE(radio(dlg, text)->isChecked());
    }
    EXPECT_EQ(dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(), "确定");
    EXPECT_EQ(dlg.machineType(), 9);  // OK without a choice keeps the given value
}

TEST(RubberColorDlg, ReturnsTheChosenEntry) {
    DocFixture f;
    const std::array<Color, 2> colors = {rgb(10, 20, 30), rgb(200, 100, 0)};
    CRubberColorDlg dlg(f.app, colors);
    dlg.show();
    CBSColorComboBox* box = dlg.comboBox();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_TRUE(box->itemAt(1)->name.isEmpty());
    EXPECT_EQ(box->itemAt(1)->color, colors[1]);
    QTest::keyClick(box, Qt::Key_Down);
    testing::clickButton(&dlg, QDialogButtonBox::Ok);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.chosenEntry(), 1);
}

TEST(RubberColorDlg, OneColourPictureOffersABlankSecondEntryThatCannotBeChosen) {
    DocFixture f;
    const std::array<Color, 1> colors = {rgb(10, 20, 30)};
    CRubberColorDlg dlg(f.app, colors);
    dlg.show();
    CBSColorComboBox* box = dlg.comboBox();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemAt(0)->color, colors[0]);
    EXPECT_TRUE(box->itemAt(1)->blank);
    // The enabled flag belongs to the item in the combo box's model, so the test has to go through
    // the model to read it.
    auto* items = qobject_cast<QStandardItemModel*>(box->model());
    EXPECT_FALSE(items->item(1)->isEnabled());
    // The entry below is disabled, so Down finds nothing to move to and the choice stays at 0.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(dlg.chosenEntry(), 0);
}

TEST(RubberColorDlg, WithoutColoursOffersBlackAndWhite) {
    DocFixture f;
    // An empty list is allowed and gives two fixed entries in place of picture colours.
    CRubberColorDlg dlg(f.app, {});
    EXPECT_EQ(dlg.comboBox()->itemAt(0)->color, rgb(0, 0, 0));
    EXPECT_EQ(dlg.comboBox()->itemAt(1)->color, rgb(255, 255, 255));
}

TEST(ColorTransitionDlg, ReturnsTwoEntriesAndShowsTheArrowOfItsMode) {
    DocFixture f;
    for (auto [oneWay, arrow] : {std::pair{true, "--->"}, {false, "<--->"}}) {
        // Seventeen entries starting at colour index 2: entry 0 shows colour 2 and entry 16 shows
        // colour 18.
        CColorTransitionDlg dlg(f.app, ColorTransitionModel(17, oneWay));
        dlg.show();
        EXPECT_EQ(dlg.findChild<QLabel*>("arrow")->text(), arrow);
        ASSERT_EQ(dlg.leftBox()->count(), 17);
        EXPECT_EQ(dlg.leftBox()->itemAt(0)->color, f.app.color(2));
        EXPECT_EQ(dlg.rightBox()->itemAt(16)->color, f.app.color(18));
        EXPECT_EQ(dlg.leftEntry(), 0);
        EXPECT_EQ(dlg.rightEntry(), 0);
        // The left box is set by code and the right one by five Down keys. The different results,
        // 2 and 5, would expose swapped sides.
        dlg.leftBox()->setCurrentIndex(2);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(dlg.rightBox(), Qt::Key_Down);
        testing::clickButton(&dlg, QDialogButtonBox::Ok);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.leftEntry(), 2);
        EXPECT_EQ(dlg.rightEntry(), 5);
    }
}

}  // namespace
}  // namespace knitgrid
