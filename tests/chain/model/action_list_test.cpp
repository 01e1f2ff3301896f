/*
 * Tests the editing of action groups through ChainEditor, and the two functions that copy runs of
 * needles within a track. The action cases write a group straight into the editor's program, show
 * it, edit it by row and compare the valves left. showActionGroup() takes an index from 0, while
 * shownActionGroup() and copyActionGroup() use numbers from 1. The track cases need no editor and
 * work on a bare track.
 */
#include <gtest/gtest.h>

#include "chain/model/chain_editor.h"
#include "chain/model/track_copy.h"

namespace chain {
namespace {

// Group 1 with actions on valves 1..n, angle 10 × valve.
ChainEditor editorWithActions(int n) {
    ChainEditor editor;
    auto& actions = editor.program().actionGroups[0].actions;
    for (int i = 0; i < n; ++i) {
        actions[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i + 1), 1,
                                                static_cast<std::int16_t>(10 * (i + 1))};
    }
    // Shown only after it is filled, so that nothing the editor takes from the group on showing it
    // is out of date.
    editor.showActionGroup(0);
    return editor;
}

// Reads the group being shown, whose number counts from 1, hence the - 1 below.
std::vector<int> valves(const ChainEditor& editor) {
    std::vector<int> out;
    for (const ValveAction& a :
         editor.program()
             .actionGroups[static_cast<std::size_t>(editor.shownActionGroup() - 1)]
             .actions)
        out.push_back(a.valve);
    // Only empty slots at the end are dropped. A gap inside stays visible as 0, so 1, 0, 3, 0
    // gives {1, 0, 3} and a test can tell whether gaps were closed.
    while (!out.empty() && out.back() == 0)
        out.pop_back();
    return out;
}

TEST(ActionList, RowsShowTextsAndColours) {
    ChainEditor editor;
    auto& group = editor.program().actionGroups[4];
    group.actions[0] = {5, 3, 120};
    group.actions[1] = {5, 6, 999};
    group.actions[3] = {80, 9, 0};  // after a gap, out of every table
    group.tracks = {3, 4, 5, 6, 7, 8};
    editor.showActionGroup(4);
    EXPECT_EQ(editor.shownActionGroup(), 5);
    EXPECT_EQ(editor.fieldValue(FieldId::Track6), 8);
    const auto rows = editor.actionRows();
    // The empty slot 2 gets no row, so slots 0, 1 and 3 become rows 0, 1 and 2. An ASSERT, because
    // the lines below index into the rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].air.text, "5");
    EXPECT_EQ(rows[0].io.text, "IN->");
    EXPECT_EQ(rows[0].io.colour, kGreen);
    EXPECT_EQ(rows[0].angle.text, "120");
    EXPECT_EQ(rows[1].io.text, "->OUT");
    EXPECT_EQ(rows[1].io.colour, kRed);
    // An angle of 999 is shown as a marker instead of a number.
    EXPECT_EQ(rows[1].angle.text, "|&|");
    EXPECT_EQ(rows[2].io.text, "?");
    editor.selectAction(2);
    EXPECT_EQ(editor.actionValveLabel(), "?");
    editor.selectAction(0);
    EXPECT_EQ(editor.actionValveLabel(), "Half Terry Sinker Cam");
    // Group indexes end at 39, so 40 is the first one refused.
    editor.showActionGroup(40);  // not a group: nothing changes
    EXPECT_EQ(editor.shownActionGroup(), 5);
}

TEST(ActionList, AnglesAreRedOnlyForTheStepsOwnGroup) {
    ChainEditor editor;
    ChainProgram& p = editor.program();
    p.stepCount = 3;
    p.totalNeedles = 144;
    p.steps[1].direction = 1;
    // Steps name their group by number, so 2 means actionGroups[1].
    p.steps[2].actionGroup = 2;
    p.actionGroups[1].actions[0] = {5, 1, 10};   // flagged after a picker step
    p.actionGroups[1].actions[1] = {5, 1, 999};  // never
    editor.selectStep(2);
    auto rows = editor.actionRows();
    EXPECT_EQ(rows[0].angle.colour, kRed);
    EXPECT_EQ(rows[1].angle.colour, kBlack);
    // Steps 1 and 3 now share the group, so the change of colour can come only from which step is
    // selected.
    p.steps[0].actionGroup = 2;
    editor.selectStep(0);  // same group, no warning in step 1
    EXPECT_EQ(editor.actionRows()[0].angle.colour, kBlack);
}

TEST(ActionList, AddAppendsOrInsertsWithin27) {
    ChainEditor editor = editorWithActions(5);
    // Row 2 is given, so the new action goes before valve 3 and the later ones move down; -1 below
    // appends instead. The remembered selection follows the new action each time.
    EXPECT_EQ(editor.addAction(2, {9, 0, 0}), EditRefusal::None);
    EXPECT_EQ(valves(editor), (std::vector<int>{1, 2, 9, 3, 4, 5}));
    EXPECT_EQ(editor.rememberedActionSelection(), 2);
    EXPECT_EQ(editor.addAction(-1, {8, 0, 0}), EditRefusal::None);
    EXPECT_EQ(valves(editor), (std::vector<int>{1, 2, 9, 3, 4, 5, 8}));
    EXPECT_EQ(editor.rememberedActionSelection(), 6);
    EXPECT_EQ(editor.actionValveLabel(), editor.program().valveName(8));
    // Valve 0 marks an empty slot, so it can't be added as an action.
    EXPECT_EQ(editor.addAction(-1, {0, 1, 1}), EditRefusal::EmptyValveNumber);
    EXPECT_EQ(valves(editor).size(), 7u);

    ChainEditor full = editorWithActions(27);
    // A copy, not a reference: the comparison after the refused calls would otherwise compare the
    // group with itself.
    const auto before = full.program().actionGroups[0];
    EXPECT_EQ(full.addAction(-1, {9, 0, 0}), EditRefusal::ActionGroupFull);
    EXPECT_EQ(full.addAction(3, {9, 0, 0}), EditRefusal::ActionGroupFull);
    EXPECT_EQ(full.appendAction({9, 0, 0}), EditRefusal::ActionGroupFull);
    // Tells whether an action could be added without trying to add one.
    EXPECT_EQ(full.actionAddRefusal(), EditRefusal::ActionGroupFull);
    EXPECT_EQ(full.program().actionGroups[0], before);
    EXPECT_FALSE(refusalMessage(EditRefusal::ActionGroupFull).empty()) << "the refusal is said";
}

TEST(ActionList, DeleteShiftsLaterActionsUp) {
    ChainEditor editor = editorWithActions(2);
    // The result is the row to select next: valve 2 has moved up into row 0.
    EXPECT_EQ(editor.deleteAction(0), 0);
    EXPECT_EQ(valves(editor), (std::vector<int>{2}));
    EXPECT_TRUE(editor.program().actionGroups[0].actions[1].isEmpty());
    // Deleting the last remaining action and passing an invalid row both give nullopt; the empty
    // row list below shows that the first call did delete.
    EXPECT_EQ(editor.deleteAction(0), std::nullopt);
    EXPECT_EQ(editor.deleteAction(-1), std::nullopt);
    EXPECT_TRUE(editor.actionRows().empty());
}

TEST(ActionList, GapsFromAFileCloseUpBeforeAnEdit) {
    ChainEditor editor;
    auto& actions = editor.program().actionGroups[0].actions;
    actions[0] = {1, 1, 0};
    actions[2] = {3, 1, 0};
    editor.showActionGroup(0);
    // actionAt() counts rows, not slots: row 1 is the action in slot 2.
    EXPECT_EQ(editor.actionAt(1)->valve, 3);
    EXPECT_EQ(editor.appendAction({4, 0, 0}), EditRefusal::None);
    // valves() keeps inner zeros, so a gap left open would show up here as {1, 0, 3, 4}.
    EXPECT_EQ(valves(editor), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(editor.deleteAction(1), 1);
    EXPECT_EQ(valves(editor), (std::vector<int>{1, 4}));
}

TEST(ActionList, ModifyKeepsTheActionForValveZero) {
    ChainEditor editor = editorWithActions(3);
    EXPECT_EQ(editor.modifyAction(1, {0, 5, 5}), EditRefusal::EmptyValveNumber);
    // The values editorWithActions() gave valve 2: its angle is 10 × 2.
    EXPECT_EQ(editor.actionAt(1), (ValveAction{2, 1, 20}));
    EXPECT_EQ(editor.modifyAction(1, {70, 5, 999}), EditRefusal::None);
    EXPECT_EQ(editor.actionAt(1), (ValveAction{70, 5, 999}));
}

TEST(ActionList, MovingThroughActions) {
    ChainEditor editor = editorWithActions(3);
    EXPECT_EQ(editor.nextAction(), std::nullopt);  // no selection
    // Without a selection the Down key starts at row 0, although nextAction() does nothing.
    EXPECT_EQ(editor.actionKey(true), 0);
    EXPECT_EQ(editor.nextAction(), 1);
    EXPECT_EQ(editor.actionKey(true), 2);
    // At the last row the selection stays where it is: the step back below goes from 2 to 1.
    EXPECT_EQ(editor.actionKey(true), std::nullopt);
    EXPECT_EQ(editor.previousAction(), 1);
    EXPECT_EQ(editor.actionKey(false), 0);
    EXPECT_EQ(editor.previousAction(), std::nullopt);
}

TEST(ActionList, TrackNumbersCommitToTheShownGroup) {
    ChainEditor editor;
    editor.showActionGroup(3);
    // A commit is handed the texts of all fields, so each one starts with its current value and
    // only the tested one differs.
    FieldTexts texts;
    for (const FieldRule& rule : fieldTable())
        texts[fieldIndex(rule.id)] = std::to_string(editor.fieldValue(rule.id));
    texts[fieldIndex(FieldId::Track3)] = "7";
    // commitField() returns a refusal or nothing, so false means that the value was accepted.
    EXPECT_FALSE(editor.commitField(FieldId::Track3, texts));
    EXPECT_EQ(editor.program().actionGroups[3].tracks[2], 7);
    texts[fieldIndex(FieldId::Track3)] = "21";
    auto refusal = editor.commitField(FieldId::Track3, texts);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->max, 20);
    // A refused number changes neither the program nor the field, which both keep the 7 from
    // before.
    EXPECT_EQ(editor.program().actionGroups[3].tracks[2], 7);
    EXPECT_EQ(editor.fieldValue(FieldId::Track3), 7);
}

TEST(ActionList, GroupCopyTakesAll122Bytes) {
    ChainEditor editor = editorWithActions(4);
    editor.program().actionGroups[0].tracks = {1, 2, 3, 4, 5, 6};
    // Set to values other than zero so that a copy which skipped these bytes would fail the
    // comparison.
    editor.program().actionGroups[0].reserved = {7, 8};
    EXPECT_EQ(editor.copyActionGroup(1, 5), EditRefusal::None);
    EXPECT_EQ(editor.program().actionGroups[4], editor.program().actionGroups[0]);
    EXPECT_EQ(editor.shownActionGroup(), 5);
    EXPECT_EQ(editor.fieldValue(FieldId::Track1), 1);
    const auto before = editor.program().actionGroups;
    // Copying a group onto itself is accepted and changes nothing.
    EXPECT_EQ(editor.copyActionGroup(5, 5), EditRefusal::None);
    EXPECT_EQ(editor.program().actionGroups, before);
    EXPECT_EQ(editor.copyActionGroup(0, 5), EditRefusal::ActionGroupNumber);
    EXPECT_EQ(editor.copyActionGroup(1, 41), EditRefusal::ActionGroupNumber);
}

// Entries after the given head are zero. The head must not be longer than the track.
NeedleSelection::Track trackOf(std::initializer_list<std::uint8_t> head) {
    NeedleSelection::Track t{};
    std::copy(head.begin(), head.end(), t.begin());
    return t;
}

TEST(TrackCopy, RepeatFromNeedleOneUpToTheShownNeedles) {
    auto t = trackOf({1, 0, 0, 0});
    t[200] = 1;
    // Needles 1 to 4 are repeated over the 100 shown ones, so the ones land at indexes 0, 4, 8 up
    // to 96.
    EXPECT_EQ(repeatCopy(t, 100, 1, 4), EditRefusal::None);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(t[static_cast<std::size_t>(i)], i % 4 == 0 ? 1 : 0) << i;
    EXPECT_EQ(t[100], 0);
    EXPECT_EQ(t[200], 1);  // above the shown needles: kept

    // A run of one needle, number 3, fills the whole track. The copy starts at needle 1, so the
    // zeros before the run are overwritten too.
    auto single = trackOf({0, 0, 1});
    repeatCopy(single, 256, 3, 3);
    for (std::uint8_t v : single)
        EXPECT_EQ(v, 1);
}

TEST(TrackCopy, LocalCopyKeepsThePhase) {
    auto t = trackOf({1, 2, 3, 4});  // distinct values show the phase
    // The pattern counts on from needle 1, not from the start of the target: needle 3 gets 3 and
    // needle 5 gets 1. Needle 11 lies past the target and stays 0.
    EXPECT_EQ(localCopy(t, 1, 4, 3, 10), EditRefusal::None);
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 11),
              (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 0}));
    // Counted from needle 1 in pairs, needle 256 is a second one and takes the value of needle 2.
    EXPECT_EQ(localCopy(t, 1, 2, 250, 256), EditRefusal::None);
    EXPECT_EQ(t[255], 2);
}

TEST(TrackCopy, AFromAfterItsToIsRefused) {
    auto t = trackOf({1, 1});
    const auto before = t;
    // In turn: a source that ends before it starts, a target that does so, and a source from
    // needle 0, where needles count from 1.
    EXPECT_EQ(repeatCopy(t, 256, 5, 4), EditRefusal::NeedleRunRange);
    EXPECT_EQ(localCopy(t, 1, 2, 9, 8), EditRefusal::NeedleRunRange);
    EXPECT_EQ(localCopy(t, 0, 2, 1, 8), EditRefusal::NeedleRunRange);
    EXPECT_EQ(t, before);
}

}  // namespace
}  // namespace chain
