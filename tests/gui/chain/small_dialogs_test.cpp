/*
 * Works the small entry dialogs as a user would: fields are typed into, choices clicked and OK or
 * Cancel pressed, then the value handed back is compared. The helpers find widgets by object name,
 * and a dialog is shown and activated before it is clicked. A refused OK brings up a modal
 * message, which clickOkSeesMessage answers and reports, and leaves both the dialog and its old
 * value in place. Where an editor is involved, the tests repeat the caller's part, which applies a
 * choice only if one was made. The last test writes pictures instead of checking values.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "chain/model/chain_editor.h"
#include "chain/ui/action_copy_dlg.h"
#include "chain/ui/choice_dlgs.h"
#include "chain/ui/position_dlg.h"
#include "chain/ui/small_dialog_support.h"
#include "chain/ui/step_copy_dlg.h"
#include "chain/ui/valve_action_dlg.h"
#include "chain/ui/yarn_setting_dlg.h"
#include "gui_test_support.h"

namespace chain {
namespace {

using knitgrid::testing::ensureApplication;

template <typename Widget>
Widget* child(const QWidget& parent, const char* name) {
    // A failed lookup is recorded but not fatal, and null is returned, so the names passed in must
    // match the object names set in the dialogs.
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Shown, laid out and active, so that clicks hit and focus moves.
void showReady(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// A radio button takes a click on its mark or its text, not on the blank
// space to their right.
void clickChoice(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

void typeInto(const QWidget& dialog, const char* field, const QString& text) {
    auto* edit = child<QLineEdit>(dialog, field);
    // Key clicks insert at the cursor, so the old content has to go first; an empty text simply
    // leaves the field empty.
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Clicks OK and tells whether a range message came up (it is answered). The
// message runs its own event loop inside the click, where the timer finds it;
// without one the timer is stopped before it ever fires.
bool clickOkSeesMessage(QDialog& dialog) {
    bool messageShown = false;
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&messageShown] {
        // The cast lets the timer answer message boxes only; another modal window would not be
        // counted as a range message.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messageShown = true;
            box->accept();
        }
    });
    answer.start(0);
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    answer.stop();
    return messageShown;
}

class SmallDialogs : public ::testing::Test {
  protected:
    void SetUp() override { ensureApplication(); }
};

TEST_F(SmallDialogs, PositionWithNoSelectionChangesNothing) {
    ChainEditor editor;
    editor.addStep(5, -1);
    // A copy, so that it keeps the state before the dialog even if the editor's program changes.
    const ChainProgram before = editor.program();
    CPositionDlg dialog;
    showReady(dialog);
    // OK without a selection is accepted, not refused; the absent choice is told by index -1 and
    // an empty name.
    ASSERT_FALSE(clickOkSeesMessage(dialog));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedIndex(), -1);
    EXPECT_TRUE(dialog.selectedName().isEmpty());
    // The caller takes an empty choice as no choice at all.
    if (dialog.choice().chosen()) editor.addStep(dialog.selectedIndex(), -1);
    EXPECT_EQ(editor.program().stepCount, before.stepCount);
    EXPECT_EQ(editor.program().steps, before.steps);
}

TEST_F(SmallDialogs, PositionDoubleClickConfirmsAtOnce) {
    CPositionDlg dialog;
    showReady(dialog);
    QTableWidget* list = dialog.positionList();
    const QRect cell = list->visualRect(list->model()->index(8, 0));
    // A double click begins with a press that selects the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedIndex(), 8);
    EXPECT_EQ(dialog.selectedName(), QStringLiteral("Heel Upper Picker"));
}

// One text typed into one field, and whether OK must refuse it. The cases pair the first refused
// value with the last accepted one: 1000 and 999 for the angle, 256 and 255 for the valve.
struct ValveCase {
    const char* field;
    const char* text;
    bool refused;
};

TEST_F(SmallDialogs, ValveActionRangesKeepTheDialogOpen) {
    const ValveCase cases[] = {{"angleEdit", "1000", true},
                               {"valveEdit", "256", true},
                               {"angleEdit", "999", false},
                               {"valveEdit", "255", false}};
    for (const ValveCase& c : cases) {
        // A new dialog per case keeps one case's text out of the next, and the other values stay
        // valid, so the tested field alone decides.
        CValveActionDlg dialog(ValveAction{12, 3, 40});
        showReady(dialog);
        typeInto(dialog, c.field, QString::fromLatin1(c.text));
        EXPECT_EQ(clickOkSeesMessage(dialog), c.refused) << c.field << " " << c.text;
        EXPECT_EQ(dialog.isVisible(), c.refused) << c.field << " " << c.text;
        if (c.refused) {
            EXPECT_EQ(dialog.action(), (ValveAction{12, 3, 40}));  // nothing handed back
            EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, c.field));
        }
    }
    CValveActionDlg dialog(ValveAction{12, 3, 40});
    showReady(dialog);
    typeInto(dialog, "valveEdit", QStringLiteral("255"));
    typeInto(dialog, "angleEdit", QStringLiteral("999"));
    child<QComboBox>(dialog, "ioModeList")->setCurrentIndex(6);
    ASSERT_FALSE(clickOkSeesMessage(dialog));
    // The members come in the order valve, mode, angle; the mode is the list index, here 6 for
    // "->OUT".
    EXPECT_EQ(dialog.action(), (ValveAction{255, 6, 999}));
}

TEST_F(SmallDialogs, ValveActionListsTheEightModesUnsorted) {
    CValveActionDlg dialog(ValveAction{1, 5, 0});
    auto* modes = child<QComboBox>(dialog, "ioModeList");
    QStringList names;
    for (int i = 0; i < modes->count(); ++i)
        names << modes->itemText(i);
    // The order matters because the list index is the stored mode: mode 5 must stay "IN<-". Sorted
    // by character code, index 5 would be "OUT".
    EXPECT_EQ(names, (QStringList{"OUT", "IN", "OUT->", "IN->", "OUT<-", "IN<-", "->OUT", "->IN"}));
    EXPECT_EQ(modes->currentIndex(), 5);
}

TEST_F(SmallDialogs, ActionCopyRefusesGroupsOutsideOneToForty) {
    // Just below the range, just above it, empty, and a text that is no number; after each refusal
    // the target group still reads 1.
    for (const char* text : {"0", "41", "", "+-5"}) {
        CActionCopyDlg dialog;
        showReady(dialog);
        typeInto(dialog, "toEdit", QString::fromLatin1(text));
        EXPECT_TRUE(clickOkSeesMessage(dialog)) << text;
        EXPECT_TRUE(dialog.isVisible()) << text;
        EXPECT_EQ(dialog.toGroup(), 1);
    }
    CActionCopyDlg dialog;
    showReady(dialog);
    // 40 is the highest group accepted, and a source above the target is fine: the two numbers are
    // checked for range, not for order.
    typeInto(dialog, "fromEdit", QStringLiteral("40"));
    typeInto(dialog, "toEdit", QStringLiteral("3"));
    ASSERT_FALSE(clickOkSeesMessage(dialog));
    EXPECT_EQ(dialog.fromGroup(), 40);
    EXPECT_EQ(dialog.toGroup(), 3);
}

TEST_F(SmallDialogs, YarnSettingRebuildsTheFlagsFromTheBoxes) {
    CYarnSettingDlg dialog(QStringLiteral("1C"), YarnSetting{120, 1, 5});
    showReady(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Yarn设置"));
    auto* first = child<QCheckBox>(dialog, "option1");
    auto* second = child<QCheckBox>(dialog, "option2");
    auto* third = child<QCheckBox>(dialog, "option3");
    EXPECT_EQ(first->text(), QStringLiteral("1C-1"));
    EXPECT_EQ(second->text(), QStringLiteral("1C-2"));
    EXPECT_EQ(third->text(), QStringLiteral("1C-3"));
    EXPECT_TRUE(first->isChecked());  // flags 5: boxes 1 and 3
    EXPECT_FALSE(second->isChecked());
    // Box n stands for bit n - 1, so 5 = 1 + 4 ticks boxes 1 and 3. After a click on each, only
    // box 2 is left, which gives 2; needle 120 and mode 1 pass through untouched.
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    QTest::mouseClick(third, Qt::LeftButton);
    ASSERT_FALSE(clickOkSeesMessage(dialog));
    EXPECT_EQ(dialog.setting(), (YarnSetting{120, 1, 2}));
}

TEST_F(SmallDialogs, YarnSettingCaptionAndNeedleRange) {
    // The third argument replaces the word Yarn in the window title; the item name still labels
    // the boxes, hence "MM-3-3" for box 3 of item MM-3.
    CYarnSettingDlg dialog(QStringLiteral("MM-3"), YarnSetting{7, 2, 0}, QStringLiteral("MM"));
    showReady(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("MM设置"));
    EXPECT_EQ(child<QCheckBox>(dialog, "option3")->text(), QStringLiteral("MM-3-3"));
    typeInto(dialog, "needleEdit", QStringLiteral("1000"));
    EXPECT_TRUE(clickOkSeesMessage(dialog));
    EXPECT_EQ(dialog.setting(), (YarnSetting{7, 2, 0}));
    // The same instance takes the corrected number after a refusal, and 999 is the highest needle
    // it accepts.
    typeInto(dialog, "needleEdit", QStringLiteral("999"));
    child<QComboBox>(dialog, "ioList")->setCurrentIndex(0);
    ASSERT_FALSE(clickOkSeesMessage(dialog));
    EXPECT_EQ(dialog.setting(), (YarnSetting{999, 0, 0}));
}

TEST_F(SmallDialogs, StepCopyTakesAnyUnsignedNumber) {
    CStepCopyDlg dialog;
    showReady(dialog);
    typeInto(dialog, "fromEdit", QStringLiteral("2"));
    typeInto(dialog, "toEdit", QStringLiteral("3"));
    // The refusal leaves the other two fields as typed, so only the third is entered again before
    // the second OK.
    typeInto(dialog, "copyToEdit", QStringLiteral("-1"));
    EXPECT_TRUE(clickOkSeesMessage(dialog));
    typeInto(dialog, "copyToEdit", QStringLiteral("500"));  // the copy refuses it, not the dialog
    ASSERT_FALSE(clickOkSeesMessage(dialog));
    EXPECT_EQ(dialog.fromStep(), 2u);
    EXPECT_EQ(dialog.toStep(), 3u);
    EXPECT_EQ(dialog.copyToStep(), 500u);
}

TEST_F(SmallDialogs, DirectionCancelledAfterAClickLeavesTheDirection) {
    ChainEditor editor;
    editor.addStep(0, -1);
    CDirectionDlg dialog(editor.directionInEdit());
    showReady(dialog);
    EXPECT_TRUE(dialog.choiceButton(0)->isChecked());
    clickChoice(dialog.choiceButton(2));
    EXPECT_TRUE(dialog.choiceButton(2)->isChecked());
    QTest::mouseClick(child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The clicked button is only a pending choice: direction() keeps 0 until OK takes the button
    // over.
    EXPECT_EQ(dialog.direction(), 0);
    if (dialog.result() == QDialog::Accepted) editor.setDirection(dialog.direction());
    EXPECT_EQ(editor.program().steps[0].direction, 0);
    EXPECT_EQ(editor.directionInEdit(), 0);
}

TEST_F(SmallDialogs, ChoiceDialogsCheckTheGivenValueAndHandBackTheClick) {
    CDirectionDlg odd(7);
    EXPECT_TRUE(odd.choiceButton(2)->isChecked());  // anything but 0 and 1 shows Pick Down
    EXPECT_EQ(odd.choiceButton(1)->text(), QStringLiteral("Pick Up"));
    // Source 3 has no button among the three, and unlike the direction dialog this one then checks
    // none, so OK can return the odd value unchanged.
    CJacSourceDlg none(3);
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(none.choiceButton(k)->isChecked());
    showReady(none);
    ASSERT_FALSE(clickOkSeesMessage(none));
    EXPECT_EQ(none.source(), 3);  // nothing clicked: the value stays
    CJacSourceDlg jac(0);
    showReady(jac);
    EXPECT_EQ(jac.choiceButton(2)->text(), QStringLiteral("All Back"));
    clickChoice(jac.choiceButton(1));
    ASSERT_FALSE(clickOkSeesMessage(jac));
    EXPECT_EQ(jac.source(), 1);
}

// Writes a picture of each small dialog when KNIT_SCREENSHOTS names a folder.
TEST_F(SmallDialogs, Screenshots) {
    const QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    // GTEST_SKIP leaves the test here, so without a folder no window is opened.
    if (folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
    QDir().mkpath(folder);
    auto save = [&folder](QDialog& dialog, const char* name) {
        showReady(dialog);
        dialog.adjustSize();
        // Lets the pending resize and paint events run before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
    };
    CPositionDlg position;
    position.positionList()->selectRow(6);
    save(position, "chain_position_dlg.png");
    CValveActionDlg valve(ValveAction{24, 3, 120});
    save(valve, "chain_valve_action_dlg.png");
    CYarnSettingDlg yarn(QStringLiteral("2C"), YarnSetting{36, 1, 2});
    save(yarn, "chain_yarn_setting_dlg.png");
    CYarnSettingDlg feeder(QStringLiteral("MM-3"), YarnSetting{999, 2, 5}, QStringLiteral("MM"));
    save(feeder, "chain_yarn_setting_dlg_mm.png");
    CStepCopyDlg stepCopy;
    save(stepCopy, "chain_step_copy_dlg.png");
    CActionCopyDlg actionCopy;
    save(actionCopy, "chain_action_copy_dlg.png");
    CJacSourceDlg jac(1);
    save(jac, "chain_jac_source_dlg.png");
    CDirectionDlg direction(2);
    save(direction, "chain_direction_dlg.png");
    // The range message a refused field brings up.
    QMessageBox message(QMessageBox::Warning, toQString(kMessageCaption),
                        toQString(dialogRangeMessage(kValveNumberRule)));
    // Uses show() rather than exec(), since exec() would wait for an answer and block the test.
    message.show();
    QApplication::processEvents();
    EXPECT_TRUE(message.grab().save(QDir(folder).filePath("chain_range_message.png")));
}

}  // namespace
}  // namespace chain
