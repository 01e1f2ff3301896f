// Values from files never trap the technician; undo, redo and the changed
// mark; file errors worded in one language.

#include <gtest/gtest.h>

#include <functional>

#include "chain/model/chain_editor.h"
#include "chain/model/chain_files.h"
#include "chain/model/file_problems.h"
#include "chain/model/param_settings.h"
#include "chain/model/program_blocks.h"
#include "chain/model/range_report.h"
#include "common/file_io.h"
#include "tests/chain/model/test_support.h"

namespace chain {
namespace {

// Builds the texts a screen would hold before the user types: one per entry of fieldTable, filed
// under fieldIndex, without asking whether the field is shown. A test then overwrites one entry
// and hands over the whole set, so the other entries read as unchanged.
FieldTexts displayedTexts(const ChainEditor& editor) {
    FieldTexts texts;
    for (const FieldRule& rule : fieldTable())
        texts[fieldIndex(rule.id)] = editor.fieldText(rule.id);
    return texts;
}

// A catalogue from a 5-feeder machine: every group's unused sixth track
// number is 0.
ChainProgram fiveFeederProgram() {
    ChainProgram p;
    p.machineType = 5;
    p.stepCount = 2;
    p.steps[0] = test::sampleStep(3);
    // Act counts groups from 1, so this step uses actionGroups[1]. That is the entry whose tracks
    // are read back after the first test's edit.
    p.steps[0].actionGroup = 2;
    p.steps[1] = test::sampleStep(4);
    for (ActionGroup& group : p.actionGroups)
        group.tracks = {1, 2, 3, 4, 5, 0};
    return p;
}

// The shown step uses a group whose tracks are {1, 2, 3, 4, 5, 0}. If the editor checked the
// hidden 0 along with the visible fields, neither Speed nor Track5 could be changed on this
// machine type.
TEST(FileValues, AHiddenSixthTrackHoldingZeroDoesNotStopTheVisibleFields) {
    test::TempDir dir;
    ChainEditor editor(5);
    editor.openFile(dir.write("five.cat", buildCatalogue(fiveFeederProgram())));
    ASSERT_EQ(editor.currentStep(), 1);
    EXPECT_FALSE(editor.fieldShown(FieldId::Track6));
    FieldTexts texts = displayedTexts(editor);
    texts[fieldIndex(FieldId::Speed)] = "321";
    // The result converts to true when the text is refused, so EXPECT_FALSE here and below means
    // that the edit was taken.
    EXPECT_FALSE(editor.commitField(FieldId::Speed, texts));
    texts[fieldIndex(FieldId::Track5)] = "7";
    EXPECT_FALSE(editor.commitField(FieldId::Track5, texts));
    EXPECT_EQ(editor.program().steps[0].speed, 321);
    EXPECT_EQ(editor.program().actionGroups[1].tracks,
              (std::array<std::uint16_t, 6>{1, 2, 3, 4, 7, 0}));
    // Takes over the whole set of texts at once instead of one field; the hidden 0 must not hold
    // it up here either.
    EXPECT_FALSE(editor.takeOverFields(texts));
    // Even a hidden field whose text was somehow changed is neither read nor refused.
    texts[fieldIndex(FieldId::Track6)] = "99";
    EXPECT_FALSE(editor.takeOverFields(texts));
    // The 99 was ignored rather than stored, so the sixth track still has the 0 it was opened
    // with.
    EXPECT_EQ(editor.fieldValue(FieldId::Track6), 0);
}

TEST(FileValues, HiddenOffsetFieldsAreNotReadBesideAPlainStep) {
    ChainEditor editor;
    editor.addStep(1, -1);
    // The premise of the test: with the offset fields on screen, the 999 below would be read and
    // its range would matter.
    ASSERT_FALSE(editor.offsetFieldsShown());
    FieldTexts texts = displayedTexts(editor);
    texts[fieldIndex(FieldId::Offset)] = "999";  // out of 0..360, but not on screen
    texts[fieldIndex(FieldId::Size)] = "12";
    // Size is committed while the same set carries a bad Offset. The commit has to go through, and
    // the step's offset has to stay 0 rather than become 999 or a clamped value.
    EXPECT_FALSE(editor.commitField(FieldId::Size, texts));
    EXPECT_EQ(editor.program().steps[0].offset, 0);
}

TEST(FileValues, A77NeedleChainFileKeepsItsCountThroughEditsAndTheSave) {
    test::TempDir dir;
    ChainEditor editor;
    // The needle count comes from the chain file. The action and settings files opened next carry
    // nothing the test checks, but a catalogue is refused as incomplete until all three kinds are
    // loaded.
    editor.openFile(dir.write("a.cha", test::chainFile({test::sampleStep(1)}, 77)));
    editor.openFile(dir.write("a.cfs", actionGroupsBytes(ChainProgram().actionGroups)));
    editor.openFile(dir.write("a.set", std::vector<std::uint8_t>(kSetImageSize, 0)));
    ASSERT_EQ(editor.program().totalNeedles, 77);
    // An odd count from a file is flagged for display but kept as it is; the edits below must not
    // be blocked by it.
    EXPECT_TRUE(editor.fieldOutOfRange(FieldId::TotalNeedles));

    FieldTexts texts = displayedTexts(editor);
    texts[fieldIndex(FieldId::Speed)] = "250";
    EXPECT_FALSE(editor.commitField(FieldId::Speed, texts));
    EXPECT_EQ(editor.program().steps[0].speed, 250);
    // Leaving the needle field as it reads is no change; typing 77 is none either.
    EXPECT_FALSE(editor.beginTotalNeedleChange(texts).refusal);
    // The text differs from the displayed one by a leading blank. It still counts as unchanged, so
    // the comparison is made on the number read from the text and not on its characters.
    texts[fieldIndex(FieldId::TotalNeedles)] = " 77";
    EXPECT_FALSE(editor.beginTotalNeedleChange(texts).changed);
    EXPECT_EQ(editor.program().totalNeedles, 77);

    // The save receives the texts too and can refuse a field. The untouched 77 must not cause such
    // a refusal, although it lies outside the range.
    const auto save = editor.saveCatalogue(dir.file("out.cat"), texts);
    EXPECT_FALSE(save.fieldRefusal);
    ASSERT_EQ(save.result.status, FileSession::SaveStatus::Saved);
    ChainProgram back;
    // Reads the written file into a fresh program, so the count and the speed are checked from the
    // bytes on disk and not from the editor's memory.
    readCatalogueFile(common::readFile(dir.file("out.cat"), 1 << 20), back);
    EXPECT_EQ(back.totalNeedles, 77);
    EXPECT_EQ(back.steps[0].speed, 250);

    // An edited field is held to its range: 60 is refused, 144 taken.
    texts[fieldIndex(FieldId::TotalNeedles)] = "60";
    // The same field that tolerated 77 now refuses 60, because the number differs from the stored
    // one. The refusal leaves the program's count at 77.
    EXPECT_TRUE(editor.beginTotalNeedleChange(texts).refusal);
    EXPECT_EQ(editor.program().totalNeedles, 77);
}

TEST(FileValues, OpeningListsTheValuesOutsideTheirRanges) {
    ChainProgram p = fiveFeederProgram();
    p.totalNeedles = 76;
    p.steps[1].actionGroup = 0;
    p.steps[1].speed = 400;
    // Places and fields are reported counting from 1: index 4 becomes 动作组5 and track index 1
    // becomes 2C.
    p.actionGroups[4].tracks[1] = 21;
    p.actionGroups[4].actions[0] = {80, 1, 10};
    const auto values = valuesOutOfRange(p, FileKind::Catalogue);
    // The five are Act 0, Speed 400, Air 80, track 21 and needle count 76, in that order: steps
    // first, then action groups, then the total. The checks below rely on this order.
    ASSERT_EQ(values.size(), 5u);  // the unused sixth track numbers are not listed
    EXPECT_EQ(values[0].place, "第2步");
    EXPECT_EQ(values[0].field, "Act");
    EXPECT_EQ(values[0].value, 0);
    EXPECT_EQ(values[1].field, "Speed");
    EXPECT_EQ(values[2].field, "Air");
    EXPECT_EQ(values[3].place, "动作组5");
    EXPECT_EQ(values[3].field, "2C");
    EXPECT_EQ(values[4].value, 76);
    // The file kind narrows the list to what such a file holds. An action file has just the 80 and
    // the 21 of group 5, and a settings file has none of the five.
    EXPECT_EQ(valuesOutOfRange(p, FileKind::Action).size(), 2u);
    EXPECT_TRUE(valuesOutOfRange(p, FileKind::Settings).empty());
    const std::string message = outOfRangeMessage(values);
    EXPECT_NE(message.find("第2步 Speed = 400（范围0到380）"), std::string::npos) << message;
    EXPECT_NE(message.find("Total Needles: = 76"), std::string::npos) << message;

    test::TempDir dir;
    ChainEditor editor(5);
    // Opening reports the same text that the two functions give directly, so the values are
    // announced to the user while the file is still opened.
    EXPECT_EQ(editor.openFile(dir.write("odd.cat", buildCatalogue(p))).outOfRange, message);
}

// --- Undo and redo -------------------------------------------------------

struct UndoCase {
    // Becomes the suffix of the test's name through the lambda at the end of the suite. GoogleTest
    // wants such suffixes unique and made of letters, digits and underscores.
    const char* name;
    // The text expected from undoName() after the edit, and from redoName() once it is undone.
    const char* undoName;
    // Runs on an editor with three steps, step 2 selected and two actions in group 1. It has to
    // change the program by exactly one undoable command, since the test undoes once and then
    // expects the original.
    std::function<void(ChainEditor&)> edit;
};

class UndoTable : public ::testing::TestWithParam<UndoCase> {};

// Takes each edit of the table through the same round: edit, one undo, one redo. Whole programs
// are compared, so a command that restores just part of what it touched fails here.
TEST_P(UndoTable, UndoRestoresTheProgramAndRedoTheEdit) {
    test::TempDir dir;
    ChainEditor editor;
    ChainProgram source;
    source.stepCount = 3;
    for (int i = 0; i < 3; ++i)
        source.steps[static_cast<std::size_t>(i)] = test::sampleStep(i + 1);
    source.actionGroups[0].actions[0] = {5, 1, 40};
    source.actionGroups[0].actions[1] = {6, 2, 50};
    editor.openFile(dir.write("p.cat", buildCatalogue(source)));
    editor.selectStep(1);
    editor.showActionGroup(0);
    ASSERT_FALSE(editor.modified());
    // Held by value, as is the state after the edit; a reference could follow the editor's program
    // and make the comparisons below meaningless.
    const ChainProgram before = editor.program();

    GetParam().edit(editor);
    const ChainProgram after = editor.program();
    // Also catches a table entry whose command was refused, because the edits ignore their
    // results.
    ASSERT_NE(after, before);
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(editor.undoName(), GetParam().undoName);

    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.program(), before);
    EXPECT_FALSE(editor.modified());  // back at the state of the file
    EXPECT_EQ(editor.redoName(), GetParam().undoName);
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(editor.program(), after);
    EXPECT_TRUE(editor.modified());
    // One command was undone, so one redo uses up everything there is to redo.
    EXPECT_FALSE(editor.redo());
}

// Gives the displayed texts with a single field retyped, which is what the editor receives when
// the user leaves that field.
FieldTexts withText(const ChainEditor& editor, FieldId id, const char* text) {
    FieldTexts texts = displayedTexts(editor);
    texts[fieldIndex(id)] = text;
    return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, UndoTable,
    ::testing::Values(
        UndoCase{"Field", "Edit Speed",
                 [](ChainEditor& e) {
                     e.commitField(FieldId::Speed, withText(e, FieldId::Speed, "77"));
                 }},
        UndoCase{"Track", "Edit Track 3C",
                 [](ChainEditor& e) {
                     e.commitField(FieldId::Track3, withText(e, FieldId::Track3, "9"));
                 }},
        UndoCase{"AddStep", "Add Step", [](ChainEditor& e) { e.addStep(5, 0); }},
        UndoCase{"DeleteStep", "Delete Step", [](ChainEditor& e) { e.deleteStep(1); }},
        UndoCase{"CopySteps", "Copy Steps", [](ChainEditor& e) { e.copySteps(1, 2, 4); }},
        UndoCase{"Position", "Change Position", [](ChainEditor& e) { e.changeStepPosition(2, 9); }},
        UndoCase{"Switch", "Switch D.P", [](ChainEditor& e) { e.toggleSwitch(Switch::Dp); }},
        UndoCase{"Direction", "Direction", [](ChainEditor& e) { e.setDirection(1); }},
        UndoCase{"Feeder", "Set MM-3",
                 [](ChainEditor& e) {
                     e.setFeeder(2, {321, 1, 5});
                 }},
        UndoCase{"AddAction", "Add Action",
                 [](ChainEditor& e) {
                     e.addAction(1, {9, 3, 100});
                 }},
        UndoCase{"DeleteAction", "Delete Action", [](ChainEditor& e) { e.deleteAction(0); }},
        UndoCase{"ModifyAction", "Modify Action",
                 [](ChainEditor& e) {
                     e.modifyAction(1, {7, 0, 1});
                 }},
        UndoCase{"GroupCopy", "Action Copy", [](ChainEditor& e) { e.copyActionGroup(1, 7); }},
        UndoCase{"Rescale", "Total Needles",
                 [](ChainEditor& e) {
                     // A needle count change takes two calls: the first takes the new count and
                     // hands back the old one, which the second needs to finish. Both have to land
                     // in one undo step, or the single undo would stop halfway.
                     const auto change =
                         e.beginTotalNeedleChange(withText(e, FieldId::TotalNeedles, "200"));
                     e.finishTotalNeedleChange(change.oldCount, true);
                 }},
        UndoCase{"Tracks", "Jac Data",
                 [](ChainEditor& e) {
                     // Works on a copy and hands it back whole; changing the program directly
                     // would leave the history without a step to undo.
                     NeedleSelection tracks = e.program().needleSelection;
                     tracks.tracks[3][10] = 1;
                     e.setNeedleSelection(tracks);
                 }},
        UndoCase{"Parameters", "Parameters",
                 [](ChainEditor& e) {
                     // Changes a parameter and a valve name in one command, so one undo has to
                     // bring back both.
                     ParamSettings values = paramSettingsOf(e.program());
                     values.params.oilTime = 12;
                     values.valveNames[4] = "Cam";
                     e.setParameters(values);
                 }},
        UndoCase{"ModeImport", "Mode Import",
                 [](ChainEditor& e) {
                     // The record is built from sample 9, while the opened program uses samples 1
                     // to 3, so the import is sure to differ from what it replaces.
                     const StepRecord record = writeChaStepRecord(test::sampleStep(9));
                     e.importModeRecords(std::span(&record, 1));
                 }}),
    [](const ::testing::TestParamInfo<UndoCase>& param) { return std::string(param.param.name); });

TEST(Undo, KeepsAHundredStepsAndShowsTheStepOfTheChange) {
    ChainEditor editor;
    editor.addStep(1, -1);
    editor.addStep(2, -1);
    // Retyping the same field 120 times gives 120 separate undo steps; they are not merged into
    // one.
    for (int i = 1; i <= 120; ++i)
        editor.commitField(FieldId::Size,
                           withText(editor, FieldId::Size, std::to_string(i).c_str()));
    int undone = 0;
    while (editor.undo())
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(EditHistory::kDepth));
    // With a depth of 100, the oldest entries are dropped, including both added steps. Undoing
    // sizes 120 down to 21 leaves the result of the 20th edit.
    EXPECT_EQ(editor.program().steps[1].size, 20);
    EXPECT_EQ(editor.currentStep(), 2);
    EXPECT_EQ(editor.fieldValue(FieldId::Size), 20);
}

TEST(Undo, ShowsTheStepTheUndoneChangeWasMadeOn) {
    ChainEditor editor;
    for (int i = 0; i < 3; ++i)
        editor.addStep(i + 1, -1);
    editor.selectStep(0);
    editor.commitField(FieldId::Speed, withText(editor, FieldId::Speed, "11"));
    editor.selectStep(2);
    editor.commitField(FieldId::Speed, withText(editor, FieldId::Speed, "33"));
    // Moves to a step that neither edit touched, so the undo itself has to bring the view to the
    // right one.
    editor.selectStep(1);

    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.currentStep(), 3);
    EXPECT_NE(editor.fieldValue(FieldId::Speed), 33);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.currentStep(), 1);
    EXPECT_NE(editor.fieldValue(FieldId::Speed), 11);
    // Redo starts with the change undone last, so the 11 on step 1 returns before the 33 on step
    // 3.
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(editor.currentStep(), 1);
    EXPECT_EQ(editor.fieldValue(FieldId::Speed), 11);
}

// Undoing an open forgets the part it loaded: the program it returns to was
// not read from a file, and no catalogue may be written of it as if it were.
TEST(Undo, AnUndoneOpenIsNoLongerLoaded) {
    test::TempDir dir;
    ChainEditor editor;
    ChainProgram source;
    source.stepCount = 1;
    source.steps[0] = test::sampleStep(1);
    editor.openFile(dir.write("p.cat", buildCatalogue(source)));
    // Opening a file is itself one undoable command, and what counts as loaded goes back together
    // with the program.
    ASSERT_TRUE(editor.undo());
    const auto refused = editor.saveCatalogue(dir.file("out.cat"), displayedTexts(editor));
    EXPECT_EQ(refused.result.status, FileSession::SaveStatus::Incomplete);
    // Redo restores the loaded mark as well, so the same save that was just refused now succeeds
    // without reopening the file.
    ASSERT_TRUE(editor.redo());
    const auto saved = editor.saveCatalogue(dir.file("out.cat"), displayedTexts(editor));
    EXPECT_EQ(saved.result.status, FileSession::SaveStatus::Saved);
}

// The step and group shown after a command are not where it was made: undo
// shows the deleted step, and the group of the Act that was changed back.
TEST(Undo, ShowsWhereAChangeThatMovedTheViewWasMade) {
    ChainEditor editor;
    for (int i = 0; i < 3; ++i)
        editor.addStep(i + 1, -1);
    editor.selectStep(2);
    editor.deleteStep(2);
    // Two steps are left, so the view had to move. Without this check the test could pass with a
    // view that never left step 3.
    ASSERT_NE(editor.currentStep(), 3);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.currentStep(), 3);

    editor.selectStep(0);
    const int act = editor.fieldValue(FieldId::Act);
    // Chooses a group other than the step's own whatever the sample holds: 5 normally, 6 when it
    // is already 5. Committing the same number would be no change, and there would be nothing to
    // undo.
    const std::string other = std::to_string(act == 5 ? 6 : 5);
    ASSERT_FALSE(editor.commitField(FieldId::Act, withText(editor, FieldId::Act, other.c_str())));
    // Committing Act also switches the shown group to the new number, which is why undo has to
    // switch it back.
    ASSERT_EQ(editor.shownActionGroup(), std::stoi(other));
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.fieldValue(FieldId::Act), act);
    EXPECT_EQ(editor.shownActionGroup(), act);
}

// Every way of moving through the program tells the history where the next
// change is made.
TEST(Undo, EachWayOfMovingShowsWhereTheChangeWasMade) {
    using Move = std::function<void(ChainEditor&)>;
    // Each entry starts from step 1 and ends on step 2 or on group 7. Indices count from 0 while
    // the editor shows numbers from 1, so selectStep(1) gives step 2 and listActionGroup(6) gives
    // group 7.
    const std::pair<const char*, Move> moves[] = {
        {"selectStep", [](ChainEditor& e) { e.selectStep(1); }},
        {"nextStep", [](ChainEditor& e) { e.nextStep(); }},
        {"previousStep", [](ChainEditor& e) { e.selectStep(2), e.previousStep(); }},
        {"stepKey", [](ChainEditor& e) { e.stepKey(true); }},
        {"listActionGroup", [](ChainEditor& e) { e.listActionGroup(6); }}};
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        ChainEditor editor;
        for (int i = 0; i < 3; ++i)
            editor.addStep(i + 1, -1);
        editor.selectStep(0);
        move(editor);
        const int step = editor.currentStep();
        const int group = editor.shownActionGroup();
        // Makes sure the move did something; otherwise the starting position would satisfy the
        // checks after the undo.
        ASSERT_TRUE(step == 2 || group == 7);
        editor.selectAction(-1);
        ASSERT_EQ(editor.addAction(-1, {9, 1, 10}), EditRefusal::None);
        // Leaves the place of the change in both respects, step and group, so that undo has to
        // restore the two of them.
        editor.selectStep(2);
        editor.listActionGroup(30);
        ASSERT_TRUE(editor.undo());
        EXPECT_EQ(editor.currentStep(), step);
        EXPECT_EQ(editor.shownActionGroup(), group);
    }
}

TEST(Undo, DeletingTheLastStepAndUndoingShowsItAgain) {
    ChainEditor editor;
    editor.addStep(4, -1);
    editor.commitField(FieldId::Speed, withText(editor, FieldId::Speed, "99"));
    editor.deleteStep(0);
    // 0 means that no step is shown; shown steps count from 1.
    EXPECT_EQ(editor.currentStep(), 0);
    EXPECT_EQ(editor.fieldValue(FieldId::Speed), 0);  // the fields are cleared
    EXPECT_EQ(editor.fieldValue(FieldId::Step), 0);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.currentStep(), 1);
    // The step returns with its edited speed of 99, not as addStep first created it.
    EXPECT_EQ(editor.fieldValue(FieldId::Speed), 99);
}

TEST(ChangedMark, SavesClearItAndSingleFilesKeepIt) {
    test::TempDir dir;
    ChainEditor editor;
    EXPECT_FALSE(editor.modified());
    editor.openFile(dir.write("a.cha", test::chainFile({test::sampleStep(1)}, 144)));
    EXPECT_FALSE(editor.modified());  // as read from its file
    editor.toggleSwitch(Switch::So);
    EXPECT_TRUE(editor.modified());
    // Loading one part replaces that part alone, so it cannot settle an unsaved edit elsewhere in
    // the program.
    editor.openFile(dir.write("a.cfs", actionGroupsBytes(ChainProgram().actionGroups)));
    EXPECT_TRUE(editor.modified());  // the switch is still unsaved
    EXPECT_EQ(editor.saveModeFile(dir.file("m.mod")), "");
    EXPECT_TRUE(editor.modified());  // a mode file holds the steps only
    editor.toggleSwitch(Switch::So);
    editor.openFile(dir.write("b.cat", buildCatalogue(ChainProgram())));
    EXPECT_FALSE(editor.modified());  // a catalogue is a whole program
    EXPECT_EQ(editor.saveCatalogue(dir.file("c.cat"), displayedTexts(editor)).result.status,
              FileSession::SaveStatus::Saved);
    EXPECT_FALSE(editor.modified());
}

TEST(FileErrors, AreWordedInChinese) {
    test::TempDir dir;
    ChainEditor editor;
    const std::string missing = editor.openFile(dir.file("none.cha")).error;
    // The message has two parts, what failed and why; the next check looks for the reason.
    EXPECT_NE(missing.find("无法打开文件"), std::string::npos) << missing;
    EXPECT_NE(missing.find("文件或文件夹不存在"), std::string::npos) << missing;
    const std::string shortFile =
        editor.openFile(dir.write("short.cha", std::vector<std::uint8_t>(10, 0))).error;
    EXPECT_NE(shortFile.find("文件太短（10字节）"), std::string::npos) << shortFile;
    // Guards against English wording from the lower layers being passed on inside the Chinese
    // sentence.
    EXPECT_EQ(shortFile.find("the file"), std::string::npos) << shortFile;
    const std::string cut = editor.importModeFile(dir.file("none.mod")).error;
    EXPECT_NE(cut.find("无法打开文件"), std::string::npos) << cut;
}

TEST(FileErrors, SaveNamesTheFilesNotYetOpened) {
    test::TempDir dir;
    ChainEditor editor;
    editor.openFile(dir.write("a.cha", test::chainFile({test::sampleStep(1)}, 144)));
    const std::string message =
        editor.saveCatalogue(dir.file("x.cat"), displayedTexts(editor)).result.error;
    // With a start position of 0, rfind can match at the beginning only, so this checks that the
    // message starts with these words.
    EXPECT_EQ(message.rfind("打开文件不全", 0), 0u);
    // The chain file was opened, so it must not be named among the files still to be opened.
    EXPECT_EQ(message.find("链条文件"), std::string::npos);
    EXPECT_NE(message.find("动作文件（*.cfs）未打开"), std::string::npos);
    EXPECT_NE(message.find("设置文件（*.set）未打开"), std::string::npos);
}

}  // namespace
}  // namespace chain
