/*
 * Drives the parameter dialog and the valve modify dialog through their real widgets and compares
 * what settings() hands back. Settings with recognisable values go in, edits and labels are found
 * by object names built from control ids, and the dialog is then closed with accept() or reject().
 * Valve changes travel in two stages: the modify dialog's result is written into the list row at
 * once, while settings() changes only when the outer dialog is accepted. Handlers for modal
 * windows must be registered before the action that opens them.
 */
#include "chain/ui/param_setting_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>

#include "chain/model/program_blocks.h"
#include "chain/ui/valve_modify_dlg.h"
#include "gui_test_support.h"

namespace chain {
namespace {

using knitgrid::testing::ensureApplication;
using knitgrid::testing::onNextModal;

// Settings whose every value is told apart: slot k of the block holds
// 100 + k, valve i has the hidden byte 0xA0 + i, no state and angle i.
ParamSettings sampleSettings() {
    std::array<std::int16_t, kParamCount> values{};
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = static_cast<std::int16_t>(100 + k);
    // Starting from an empty program fills the parts not set below, the valve names among them, so
    // only the slots and the valve entries are replaced.
    ParamSettings settings = paramSettingsOf(ChainProgram{});
    settings.params = paramsFromSlots(values);
    // The modulo keeps the hidden byte between 0xA0 and 0xDF, so the cast loses nothing: entry 65
    // would get 0xA1, yet its angle of 65 still tells it from entry 1.
    for (std::size_t i = 0; i < settings.valveEntries.size(); ++i)
        settings.valveEntries[i] = {static_cast<std::uint8_t>(0xA0 + i % 64), 0,
                                    static_cast<std::int16_t>(i)};
    return settings;
}

class ParamSettingDlgTest : public ::testing::Test {
  protected:
    void SetUp() override { ensureApplication(); }

    QLineEdit* edit(CParamSettingDlg& dlg, int id) {
        auto* e = dlg.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
        EXPECT_NE(e, nullptr) << id;
        return e;
    }
    QTableWidget* list(CParamSettingDlg& dlg) {
        return dlg.findChild<QTableWidget*>(QStringLiteral("valveList1211"));
    }
    // Double-clicks valve row `row` and lets `act` work the modify dialog.
    void modifyRow(CParamSettingDlg& dlg, int row, std::function<void(CValveModifyDlg*)> act) {
        QTableWidget* valves = list(dlg);
        // Registered before the clicks, because the modal dialog runs inside the double click and
        // must already have something to close it.
        onNextModal<CValveModifyDlg>(std::move(act));
        const QRect cell = valves->visualRect(valves->model()->index(row, 1));
        QTest::mouseClick(valves->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(valves->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(ParamSettingDlgTest, FiveFeederMachineShowsSixSelectorsAndKeepsSlotSix) {
    const ParamSettings before = sampleSettings();
    CParamSettingDlg dlg(before, 5);
    dlg.show();
    QStringList labels;
    // Edit 1262 + k stands for slot k: 1267 shows 105, 1266 writes jacBaseAngles[4], and slot 6
    // keeps its 106 because its edit, 1268, is hidden.
    for (int id = 1262; id <= 1268; ++id) {
        auto* label = dlg.findChild<QLabel*>(QStringLiteral("label%1").arg(id));
        if (!label->isHidden()) labels << label->text();
        EXPECT_EQ(edit(dlg, id)->isHidden(), id == 1268) << id;
    }
    EXPECT_EQ(labels, (QStringList{"1C", "2C", "3C", "4C", "1F", "MAIN"}));
    EXPECT_EQ(edit(dlg, 1267)->text(), "105");  // the main ringle's edit on this machine

    edit(dlg, 1266)->setText("44");
    edit(dlg, 1268)->setText("not a number");  // hidden: neither read nor checked
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.settings().params.jacBaseAngles[4], 44);
    EXPECT_EQ(dlg.settings().params.jacBaseAngles[6], 106);
}

TEST_F(ParamSettingDlgTest, SixFeederMachineShowsTheMainRingleEdit) {
    CParamSettingDlg dlg(sampleSettings(), 6);
    // isHidden reports explicit hiding even though this dialog is not shown; isVisible would be
    // false for any child here.
    EXPECT_FALSE(edit(dlg, 1268)->isHidden());
    EXPECT_EQ(dlg.findChild<QLabel*>("label1266")->text(), "5C");
    EXPECT_EQ(dlg.findChild<QLabel*>("label1293")->text(), "Left Pick Down:");
    EXPECT_EQ(edit(dlg, 1294)->text(), "127");
}

TEST_F(ParamSettingDlgTest, ModifiedValveIsStoredOnOkWithItsHiddenByte) {
    ParamSettings before = sampleSettings();
    const std::string longName = "Right Terry Sinker Cam 2Step";
    before.valveNames[2] = longName;
    CParamSettingDlg dlg(before, 6);
    dlg.show();
    QTableWidget* valves = list(dlg);
    EXPECT_EQ(valves->item(2, 0)->text(), "3");
    EXPECT_EQ(valves->item(2, 2)->text(), "");  // state 0 shows an empty cell
    EXPECT_EQ(valves->item(2, 3)->text(), "2");

    modifyRow(dlg, 2, [&](CValveModifyDlg* modify) {
        auto* name = modify->findChild<QLineEdit*>("name1134");
        EXPECT_TRUE(name->isReadOnly());
        EXPECT_EQ(name->text().toStdString(), longName);
        auto* io = modify->findChild<QComboBox*>("io1261");
        EXPECT_EQ(io->currentIndex(), 2);
        io->setCurrentIndex(0);
        modify->findChild<QLineEdit*>("angle1135")->setText("12ab");
        modify->accept();
    });
    EXPECT_EQ(valves->item(2, 2)->text(), "I");
    EXPECT_EQ(valves->item(2, 3)->text(), "12ab");  // not checked here

    // Only now is the row text turned into a number: "12ab" gives 12 from its leading digits.
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    ParamSettings expected = before;
    expected.valveEntries[2].ioLetter = 'I';
    expected.valveEntries[2].angle = 12;
    EXPECT_EQ(dlg.settings(), expected);  // hidden bytes, long name and the rest unchanged
}

TEST_F(ParamSettingDlgTest, CancelAfterModifyingValvesHandsNothingBack) {
    const ParamSettings before = sampleSettings();
    CParamSettingDlg dlg(before, 6);
    dlg.show();
    modifyRow(dlg, 0, [](CValveModifyDlg* modify) {
        modify->findChild<QComboBox*>("io1261")->setCurrentIndex(1);
        modify->findChild<QLineEdit*>("angle1135")->setText("77");
        modify->accept();
    });
    // The row shows the change at once, so the unchanged settings() below proves that the list is
    // only a working copy until OK.
    EXPECT_EQ(list(dlg)->item(0, 2)->text(), "O");
    edit(dlg, 1280)->setText("5");
    dlg.reject();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.settings(), before);
}

TEST_F(ParamSettingDlgTest, CancelledModifyLeavesTheRow) {
    CParamSettingDlg dlg(sampleSettings(), 6);
    dlg.show();
    modifyRow(dlg, 4, [](CValveModifyDlg* modify) {
        modify->findChild<QComboBox*>("io1261")->setCurrentIndex(1);
        modify->reject();
    });
    EXPECT_EQ(list(dlg)->item(4, 2)->text(), "");
}

TEST_F(ParamSettingDlgTest, ANumberBeyond16BitsKeepsTheDialogOpenOnItsEdit) {
    const ParamSettings before = sampleSettings();
    CParamSettingDlg dlg(before, 6);
    dlg.show();
    QLineEdit* segNum = edit(dlg, 1292);
    segNum->setText("40000");
    QString message;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        EXPECT_EQ(box->windowTitle(), "提示");
        box->accept();
    });
    dlg.accept();
    EXPECT_TRUE(message.contains("32767")) << message.toStdString();
    // 0 is also the value of QDialog::Rejected, so the visibility check is what shows that the
    // close was refused rather than carried out.
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.focusWidget(), segNum);
    EXPECT_EQ(dlg.settings(), before);

    // The lowest 16-bit value passes, and the dialog that refused 40000 can still be accepted once
    // the number is corrected.
    segNum->setText("-32768");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.settings().params.jacSegNum, -32768);
}

TEST(ValveModifyDlg, ClosingTheListSetsTheTextFromTheChoice) {
    ensureApplication();
    CValveModifyDlg dlg("Opener", "X", "5");  // a letter read from a file
    auto* io = dlg.findChild<QComboBox*>("io1261");
    EXPECT_EQ(io->currentIndex(), 0);
    EXPECT_EQ(dlg.ioText(), "X");  // untouched until the list closes
    dlg.show();
    // Opening and closing the list without picking anything is enough to replace X with the text
    // of the current choice, index 0.
    io->showPopup();
    io->hidePopup();
    EXPECT_EQ(dlg.ioText(), "I");
    io->setCurrentIndex(2);
    EXPECT_EQ(dlg.ioText(), "");
}

}  // namespace
}  // namespace chain
