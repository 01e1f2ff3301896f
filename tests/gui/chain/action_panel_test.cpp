/*
 * Drives the valve action list and its neighbours in the chain editor through simulated clicks and
 * typing, then compares the list, the labels and the program behind them. Sub-dialogs that the
 * fixture overrides take their answers from queues, which must be filled before the click that
 * opens them; real modal windows need a handler registered beforehand for the same reason. Groups
 * are numbered from 1 on screen but from 0 in actionGroups. Tests that write actions straight into
 * the program call listActionGroup to bring the list up to date.
 */
#include <QAction>
#include <QLabel>

#include "chain/ui/jac_data_dlg.h"
#include "chain/ui/param_setting_dlg.h"

#include "chain_dialog_fixture.h"

namespace chain::testing {
namespace {

using ActionPanel = ChainDialogTest;

// Control numbers; the fixture finds a widget by its object name, here c1222.
constexpr int kAddAction = 1222;
constexpr int kDelAction = 1223;
constexpr int kValveNameLabel = 1237;

TEST_F(ActionPanel, ModesAreGreenForInAndRedForOutAndFlaggedAnglesRed) {
    start();
    appendSteps({1, 8});
    clickRow(dlg().stepList(), 0);  // step 1, before a picker step
    // Queued answer for the direction sub-dialog; with an empty queue it would count as cancelled.
    dlg().directions.push_back(1);
    clickRow(dlg().stepList(), 1);
    QTest::mouseClick(control(1256), Qt::LeftButton);
    clickRow(dlg().stepList(), 0);

    // N = 132: after 132 + 0 needles a setting of step 1 comes too late.
    auto& actions = program().actionGroups[0].actions;
    actions[0] = {5, 3, 100};  // "IN->"
    actions[1] = {6, 6, 400};  // "->OUT", at needle 146: past the window
    actions[2] = {7, 1, 999};  // never flagged
    dlg().listActionGroup(1);

    CColorListCtrl* list = dlg().actionList();
    ASSERT_EQ(list->itemCount(), 3);
    EXPECT_EQ(list->itemText(0, 1), "IN->");
    EXPECT_EQ(list->colourTable().cellColour(0, 1), kGreen);
    EXPECT_EQ(list->itemText(1, 1), "->OUT");
    EXPECT_EQ(list->colourTable().cellColour(1, 1), kRed);
    EXPECT_EQ(list->colourTable().cellColour(0, 2), kBlack);
    // 400 lies past the limit of 132: 132 * 400 / 360 gives 146 needles, while 100 gives 36 and
    // stays black.
    EXPECT_EQ(list->colourTable().cellColour(1, 2), kRed);
    EXPECT_EQ(list->itemText(2, 2), "|&|");
    EXPECT_EQ(list->colourTable().cellColour(2, 2), kBlack);
}

TEST_F(ActionPanel, AddAppendsOrInsertsAndNamesTheValve) {
    start();
    dlg().valveActions.push_back(ValveAction{12, 1, 30});
    press(kAddAction);
    ASSERT_EQ(dlg().valveActionCalls.size(), 1u);
    // Add starts from an empty action, not from a copy of an existing one.
    EXPECT_EQ(dlg().valveActionCalls[0], ValveAction{});
    EXPECT_EQ(program().actionGroups[0].actions[0], (ValveAction{12, 1, 30}));
    EXPECT_EQ(control<QLabel>(kValveNameLabel)->text(), "Valve 12");

    dlg().valveActions.push_back(ValveAction{40, 0, 10});
    press(kAddAction);  // nothing highlighted: after the last
    // Row 1 holds valve 40, so the new valve 3 goes in front of it: 12, 3, 40.
    clickRow(dlg().actionList(), 1);
    dlg().valveActions.push_back(ValveAction{3, 2, 5});
    press(kAddAction);
    std::vector<int> valves;
    for (int r = 0; r < dlg().actionList()->itemCount(); ++r)
        valves.push_back(dlg().actionList()->itemText(r, 0).toInt());
    EXPECT_EQ(valves, (std::vector<int>{12, 3, 40}));
}

TEST_F(ActionPanel, AFullGroupRefusesAddAndTheDoubleClickOnEmptySpace) {
    start();
    for (auto& action : program().actionGroups[0].actions)
        action = {1, 1, 10};
    dlg().listActionGroup(1);
    ASSERT_EQ(dlg().actionList()->itemCount(), kActionsPerGroup);

    // Counted before the click so that the check sees only calls made by this press.
    const std::size_t asked = dlg().valveActionCalls.size();
    QString said;
    expectMessage(&said);
    press(kAddAction);
    EXPECT_EQ(said,
              QString::fromStdString(std::string(refusalMessage(EditRefusal::ActionGroupFull))));
    EXPECT_EQ(dlg().valveActionCalls.size(), asked) << "said before an action is typed";
    EXPECT_EQ(dlg().actionList()->itemCount(), kActionsPerGroup);
    EXPECT_EQ(program().actionGroups[0].usedCount(), kActionsPerGroup);

    const std::size_t calls = dlg().valveActionCalls.size();
    CColorListCtrl* list = dlg().actionList();
    list->resize(list->width(), 2000);  // room below the last row
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, emptySpace(list));
    EXPECT_EQ(dlg().valveActionCalls.size(), calls);
}

TEST_F(ActionPanel, DoubleClickModifiesUnlessTheValveIsZeroAndDelCloses) {
    start();
    // A reference into the program, so later reads show what the dialog changed.
    auto& actions = program().actionGroups[0].actions;
    actions[0] = {5, 1, 10};
    actions[1] = {6, 0, 20};
    dlg().listActionGroup(1);

    // An answer with valve 0 is dropped as a whole, its 3 and 99 included.
    dlg().valveActions.push_back(ValveAction{0, 3, 99});
    doubleClickRow(dlg().actionList(), 1);
    EXPECT_EQ(dlg().valveActionCalls.back(), (ValveAction{6, 0, 20}));
    EXPECT_EQ(actions[1], (ValveAction{6, 0, 20}));

    dlg().valveActions.push_back(ValveAction{7, 3, 99});
    doubleClickRow(dlg().actionList(), 1);
    EXPECT_EQ(actions[1], (ValveAction{7, 3, 99}));
    EXPECT_EQ(control<QLabel>(kValveNameLabel)->text(), "Valve 7");

    clickRow(dlg().actionList(), 0);
    press(kDelAction);
    // Deleting row 0 moves the later action up and frees the last used slot; the selection stays
    // on row 0, now valve 7.
    EXPECT_EQ(actions[0], (ValveAction{7, 3, 99}));
    EXPECT_TRUE(actions[1].isEmpty());
    EXPECT_EQ(dlg().actionList()->selectedRow(), 0);
}

TEST_F(ActionPanel, JacAndParametersOpenTheirEditorsOnCopies) {
    start();
    program().needleSelection.tracks[4][9] = 1;
    const NeedleSelection before = program().needleSelection;
    // Stays 0 unless the handler runs, so the check after the click also proves that the window
    // opened.
    int needles = 0;
    onNextModal<CJacDataDlg>([&](CJacDataDlg* jac) {
        needles = jac->editor().needleCount();
        EXPECT_EQ(jac->needleSelection(), before);
        jac->reject();
    });
    press(1246);
    EXPECT_EQ(needles, kDefaultTotalNeedles);
    EXPECT_EQ(program().needleSelection, before);

    program().valveNames[2] = "Opener";
    bool opened = false;
    onNextModal<CParamSettingDlg>([&](CParamSettingDlg* parameters) {
        opened = true;
        EXPECT_EQ(parameters->settings().valveNames[2], "Opener");
        parameters->reject();
    });
    dlg().findChild<QAction*>("parameters")->trigger();
    EXPECT_TRUE(opened);
}

TEST_F(ActionPanel, TrackFieldsBelongToTheShownGroup) {
    start();
    program().actionGroups[3].tracks = {1, 2, 3, 4, 5, 6};
    // Shown group 4 is actionGroups[3]; the number takes effect once the field loses the focus.
    typeInto(field(FieldId::ShownGroup), "4");
    leaveField();
    EXPECT_EQ(field(FieldId::Track3)->text(), "3");

    typeInto(field(FieldId::Track3), "17");
    leaveField();
    EXPECT_EQ(program().actionGroups[3].tracks[2], 17);

    QString message;
    expectMessage(&message);
    // 21 is beyond the highest track value 20: the message names the limit and the stored 17
    // stays.
    typeInto(field(FieldId::Track3), "21");
    leaveField();
    EXPECT_TRUE(message.contains("20")) << message.toStdString();
    EXPECT_EQ(program().actionGroups[3].tracks[2], 17);
}

}  // namespace
}  // namespace chain::testing
