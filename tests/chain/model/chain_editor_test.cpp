/*
 * Tests ChainEditor's work on a chain program: the step list, imported records, number fields, the
 * step view and changes of the needle count. Most cases write steps straight into the program,
 * select one and then edit, because field edits go to the selected step. Rows count from 0, while
 * currentStep() and the copy ranges count from 1, with 0 for no current step. Each seeded step
 * carries its number as its size, so comparing sizes shows where steps went.
 */
#include <gtest/gtest.h>

#include "chain/model/chain_editor.h"
#include "test_support.h"

namespace chain {
namespace {

// An editor holding `count` steps whose sizes are their 1-based numbers.
ChainEditor editorWithSteps(int count) {
    ChainEditor editor;
    for (int i = 0; i < count; ++i) {
        ChainStep& s = editor.program().steps[static_cast<std::size_t>(i)];
        s = ChainStep{};
        // Sizes start at 1, so a step added later with size 0 stands out from the seeded ones.
        s.size = static_cast<std::uint16_t>(i + 1);
    }
    // Written directly, without selecting a step; tests that need a selection make it themselves.
    editor.program().stepCount = count;
    return editor;
}

std::vector<int> sizes(const ChainEditor& editor) {
    std::vector<int> out;
    // Slots past stepCount aren't part of the program and are left out.
    for (int i = 0; i < editor.program().stepCount; ++i)
        out.push_back(editor.program().steps[static_cast<std::size_t>(i)].size);
    return out;
}

// The texts the dialog would show for the editor's field values.
TEST(StepList, AddWithNothingSelectedAppendsATemplateStep) {
    ChainEditor editor = editorWithSteps(2);
    int row = -1;
    // Row -1 stands for no selection. The new step gets row 2, which is step number 3.
    EXPECT_EQ(editor.addStep(5, -1, &row), EditRefusal::None);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(editor.currentStep(), 3);
    EXPECT_EQ(editor.rememberedStepSelection(), 2);
    // Apart from the position passed in, the new step equals a default one.
    ChainStep expected;
    expected.position = 5;
    EXPECT_EQ(editor.program().steps[2], expected);
    EXPECT_EQ(editor.stepRowText(2), "Welt");
    EXPECT_EQ(editor.fieldValue(FieldId::Act), 1);
}

TEST(StepList, AddWithARowSelectedInsertsBeforeIt) {
    ChainEditor editor = editorWithSteps(4);
    editor.addStep(1, 2);
    // The 0 is the new step: it takes row 2, and old steps 3 and 4 move down.
    EXPECT_EQ(sizes(editor), (std::vector<int>{1, 2, 0, 3, 4}));
    EXPECT_EQ(editor.currentStep(), 3);
}

TEST(StepList, AddAndCopyStopAt200Steps) {
    ChainEditor editor = editorWithSteps(200);
    const auto before = editor.program().steps;
    EXPECT_EQ(editor.addStep(0, -1), EditRefusal::StepCapacity);
    EXPECT_EQ(editor.addStep(0, 3), EditRefusal::StepCapacity);
    // A copy that would exceed 200 steps is refused as a bad copy range, not with the capacity
    // refusal that adding gives.
    EXPECT_EQ(editor.copySteps(1, 1, 1), EditRefusal::StepCopyRange);
    EXPECT_EQ(editor.program().stepCount, 200);
    EXPECT_EQ(editor.program().steps, before);
    EXPECT_FALSE(refusalMessage(EditRefusal::StepCapacity).empty());
}

TEST(StepList, DeleteShowsTheStepNowAtTheRowOrTheNewLast) {
    ChainEditor editor = editorWithSteps(3);
    // With the last row deleted no step moves up into it, so there is no row to return, but the
    // step before becomes the current one.
    EXPECT_EQ(editor.deleteStep(2), std::nullopt);
    EXPECT_EQ(editor.currentStep(), 2);
    EXPECT_EQ(editor.deleteStep(0), 0);
    EXPECT_EQ(sizes(editor), (std::vector<int>{2}));
    EXPECT_EQ(editor.currentStep(), 1);
    // A row past the end deletes nothing. The next call returns nullopt as well, but it removes
    // the only step, as the count of 0 shows.
    EXPECT_EQ(editor.deleteStep(5), std::nullopt);
    EXPECT_EQ(editor.deleteStep(0), std::nullopt);
    EXPECT_EQ(editor.program().stepCount, 0);
    EXPECT_EQ(editor.currentStep(), 0);
}

TEST(StepList, MovingThroughSteps) {
    ChainEditor editor = editorWithSteps(3);
    EXPECT_EQ(editor.stepKey(false), std::nullopt);  // no selection: Up does nothing
    EXPECT_EQ(editor.stepKey(true), 0);              // Down goes to row 0
    EXPECT_EQ(editor.stepKey(true), 1);
    EXPECT_EQ(editor.stepKey(true), 2);
    EXPECT_EQ(editor.stepKey(true), std::nullopt);
    EXPECT_EQ(editor.currentStep(), 3);
    // The result is a row and currentStep() a number: row 1 is step 2.
    EXPECT_EQ(editor.previousStep(), 1);
    EXPECT_EQ(editor.currentStep(), 2);
    EXPECT_EQ(editor.nextStep(), 2);
    EXPECT_EQ(editor.nextStep(), std::nullopt);
    editor.selectStep(0);
    EXPECT_EQ(editor.previousStep(), std::nullopt);
    EXPECT_EQ(editor.currentStep(), 1);
    editor.changeStepPosition(0, 16);
    EXPECT_EQ(editor.stepRowText(0), "Heel");
    // Changing the position renames the row but leaves the rest of the step alone.
    EXPECT_EQ(editor.program().steps[0].size, 1);
}

// One copy of steps from .. to, placed before step copyTo. All three count from 1, and copyTo may
// be count + 1 to append.
struct CopyCase {
    int count, from, to, copyTo;
    std::vector<int> expected;  // empty: refused
};

class StepCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(StepCopyTest, CopiesOrRefuses) {
    const CopyCase& c = GetParam();
    ChainEditor editor = editorWithSteps(c.count);
    // Step 1 is selected because its size of 1 lets the test find it again after the copy has
    // moved it.
    editor.selectStep(0);
    const EditRefusal result = editor.copySteps(c.from, c.to, c.copyTo);
    if (c.expected.empty()) {
        EXPECT_EQ(result, EditRefusal::StepCopyRange);
        EXPECT_EQ(editor.program().stepCount, c.count);
    } else {
        EXPECT_EQ(result, EditRefusal::None);
        EXPECT_EQ(sizes(editor), c.expected);
        // The step shown is still old step 1, wherever it now stands.
        const int shown = editor.currentStep();
        EXPECT_EQ(sizes(editor)[static_cast<std::size_t>(shown - 1)], 1);
        EXPECT_EQ(editor.fieldValue(FieldId::Step), shown);
        EXPECT_EQ(editor.rememberedStepSelection(), shown - 1);
    }
}

// The refused cases are, in order: from after to, from 0, to past the end, copyTo beyond count +
// 1, copyTo 0, and 199 + 2 = 201 steps, which is over 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepCopyTest,
    ::testing::Values(CopyCase{5, 2, 3, 1, {2, 3, 1, 2, 3, 4, 5}},
                      CopyCase{4, 2, 3, 1, {2, 3, 1, 2, 3, 4}},
                      CopyCase{3, 1, 2, 4, {1, 2, 3, 1, 2}},  // Copy to = N + 1 appends
                      CopyCase{3, 3, 2, 1, {}}, CopyCase{3, 0, 1, 1, {}}, CopyCase{3, 1, 4, 1, {}},
                      CopyCase{3, 1, 1, 5, {}}, CopyCase{3, 1, 1, 0, {}},
                      CopyCase{199, 1, 2, 1, {}}));

TEST(StepList, AfterACopyBeforeTheShownStepTheNextEditLandsInIt) {
    ChainEditor editor = editorWithSteps(4);
    editor.selectStep(1);  // old step 2 shown
    ASSERT_EQ(editor.copySteps(2, 3, 1), EditRefusal::None);
    // Two copied steps went in before old step 2, so it is now step 2 + 2 = 4, and the selection
    // has to move with it.
    EXPECT_EQ(editor.currentStep(), 4);
    // Read after the copy, so that the commit below gets the texts of the step as it is now shown.
    FieldTexts texts = test::shownTexts(editor);
    texts[fieldIndex(FieldId::Speed)] = "77";
    ASSERT_FALSE(editor.commitField(FieldId::Speed, texts));
    EXPECT_EQ(editor.program().steps[3].speed, 77);
    // Size 2 proves that the edited step is old step 2 and not one of the steps that moved around
    // it.
    EXPECT_EQ(editor.program().steps[3].size, 2);
    EXPECT_EQ(editor.program().steps[0].speed, 0);  // the copy of step 2 stays as it was
}

TEST(Fields, OneSignAtMost) {
    // Spaces around the number are accepted. A second sign, a sign without digits, an empty text
    // or a trailing letter gives no value at all.
    const std::vector<std::pair<std::string, std::optional<long long>>> cases = {
        {"+5", 5},
        {"-5", -5},
        {" 7 ", 7},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"--5", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {"5a", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseFieldText(text), expected) << '"' << text << '"';
}

// Makes the records an import would read, one step for each size given.
std::vector<StepRecord> modeRecords(std::initializer_list<int> sizesOfSteps) {
    std::vector<StepRecord> records;
    for (int size : sizesOfSteps) {
        ChainStep s;
        s.size = static_cast<std::uint16_t>(size);
        s.stitch2 = 99;  // written to the record, never read from it
        records.push_back(writeChaStepRecord(s));
    }
    return records;
}

TEST(ModeImport, InsertsAfterTheCurrentStep) {
    ChainEditor editor = editorWithSteps(5);
    editor.program().steps[2].stitch2 = 33;  // the slot the first import lands in
    editor.selectStep(1);
    // The three steps go in behind step 2, at rows 2 to 4, and the first of them becomes the
    // current step.
    EXPECT_EQ(editor.importModeRecords(modeRecords({10, 20, 30})), EditRefusal::None);
    EXPECT_EQ(sizes(editor), (std::vector<int>{1, 2, 10, 20, 30, 3, 4, 5}));
    EXPECT_EQ(editor.currentStep(), 3);
    // The records were written with 99, yet the slot keeps its earlier 33: an import leaves alone
    // what it doesn't read from the record.
    EXPECT_EQ(editor.program().steps[2].stitch2, 33);
    // Three rows further down, 2 + 3 = 5, with its own value unharmed.
    EXPECT_EQ(editor.program().steps[5].stitch2, 33);  // old step 3, moved down
}

TEST(ModeImport, WithoutACurrentStepPutsTheStepsFirst) {
    ChainEditor editor = editorWithSteps(2);
    // No step is selected, so the insertion point is the start of the list.
    editor.importModeRecords(modeRecords({10}));
    EXPECT_EQ(sizes(editor), (std::vector<int>{10, 1, 2}));
    EXPECT_EQ(editor.currentStep(), 1);
}

TEST(ModeImport, NoRecordsAndOverCapacityChangeNothing) {
    ChainEditor editor = editorWithSteps(5);
    editor.selectStep(1);
    // An empty import counts as a success but moves neither the selection nor any step.
    EXPECT_EQ(editor.importModeRecords({}), EditRefusal::None);
    EXPECT_EQ(editor.currentStep(), 2);
    EXPECT_EQ(editor.program().stepCount, 5);

    ChainEditor full = editorWithSteps(199);
    // 199 + 2 would be 201 steps. The import is refused as a whole instead of filling the one free
    // place.
    EXPECT_EQ(full.importModeRecords(modeRecords({1, 2})), EditRefusal::ImportCapacity);
    EXPECT_EQ(full.program().stepCount, 199);
}

TEST(Fields, OutOfRangeRestoresTheFieldAndStoresNothing) {
    ChainEditor editor = editorWithSteps(1);
    editor.selectStep(0);
    editor.program().steps[0].speed = 120;
    // The speed was written behind the editor's back; showing the step again brings 120 into the
    // field, which is the value the refusal must restore.
    editor.showStep(0, true);
    FieldTexts texts = test::shownTexts(editor);
    // One field is changed and the others keep the texts shown, so a refusal can come only from
    // the speed.
    texts[fieldIndex(FieldId::Speed)] = "400";
    auto refusal = editor.commitField(FieldId::Speed, texts);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, FieldId::Speed);
    EXPECT_EQ(fieldRangeMessage(*refusal), "请输入0到380之间的整数");
    EXPECT_EQ(editor.fieldValue(FieldId::Speed), 120);
    EXPECT_EQ(editor.program().steps[0].speed, 120);

    // The upper limit itself is accepted, and so are spaces around the number.
    texts[fieldIndex(FieldId::Speed)] = " 380 ";
    EXPECT_FALSE(editor.commitField(FieldId::Speed, texts));
    EXPECT_EQ(editor.program().steps[0].speed, 380);
}

TEST(Fields, TakingOverStopsAtTheFirstFieldOutOfRange) {
    ChainEditor editor;
    FieldTexts texts = test::shownTexts(editor);
    texts[fieldIndex(FieldId::Size)] = "12";
    texts[fieldIndex(FieldId::Grad1)] = "-11";
    texts[fieldIndex(FieldId::Rubber)] = "7";
    // Fields are read in turn up to the first bad one. Size comes before Grad1 and keeps its new
    // 12; Rubber comes after it and keeps its old 0.
    auto refusal = editor.takeOverFields(texts);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, FieldId::Grad1);
    EXPECT_EQ(refusal->min, -10);
    EXPECT_EQ(editor.fieldValue(FieldId::Size), 12);   // before: read
    EXPECT_EQ(editor.fieldValue(FieldId::Rubber), 0);  // after: not read
    // Text that isn't one whole number is refused just like a number out of range.
    for (const char* bad : {"", "12a", "abc", "1 2"}) {
        texts[fieldIndex(FieldId::Grad1)] = bad;
        EXPECT_TRUE(editor.takeOverFields(texts)) << bad;
    }
}

TEST(Fields, ActChangesTheShownActionGroup) {
    ChainEditor editor;
    FieldTexts texts = test::shownTexts(editor);
    texts[fieldIndex(FieldId::Act)] = "7";
    EXPECT_FALSE(editor.commitField(FieldId::Act, texts));  // no step: only the group number
    EXPECT_EQ(editor.shownActionGroup(), 7);

    // A fresh editor replaces the old one, so the texts have to be fetched again before the next
    // commit.
    editor = editorWithSteps(1);
    editor.selectStep(0);
    // Group 9 gets a track number of its own, so that the last check can tell that the track
    // fields followed the change of group.
    editor.program().actionGroups[8].tracks[0] = 4;
    texts = test::shownTexts(editor);
    texts[fieldIndex(FieldId::Act)] = "9";
    EXPECT_FALSE(editor.commitField(FieldId::Act, texts));
    EXPECT_EQ(editor.program().steps[0].actionGroup, 9);
    EXPECT_EQ(editor.shownActionGroup(), 9);
    EXPECT_EQ(editor.fieldValue(FieldId::Track1), 4);
}

TEST(Fields, SpaceFieldsHoldOneByte) {
    ChainEditor editor = editorWithSteps(1);
    editor.selectStep(0);
    FieldTexts texts = test::shownTexts(editor);
    // 300 doesn't fit into a byte, where it would turn into 300 - 256 = 44, so it must be refused
    // and not stored. 255 is the highest value accepted.
    texts[fieldIndex(FieldId::Space2)] = "300";
    EXPECT_TRUE(editor.commitField(FieldId::Space2, texts));
    texts[fieldIndex(FieldId::Space2)] = "255";
    EXPECT_FALSE(editor.commitField(FieldId::Space2, texts));
    EXPECT_EQ(editor.program().steps[0].space2, 255);
}

TEST(StepView, ListsTextsColoursAndWarnings) {
    ChainEditor editor = editorWithSteps(3);
    ChainProgram& p = editor.program();
    p.totalNeedles = 144;
    // A direction other than 0 makes step 2 a picker step, which brings the warnings and offset
    // fields into step 3.
    p.steps[1].direction = 2;
    p.steps[2].feeders[0] = {10, 1, 0};   // after the picker: 10 < 64
    p.steps[2].feeders[1] = {999, 2, 0};  // never flagged
    p.steps[2].feeders[kRub] = {0, 0, 0};
    p.steps[2].yarns[0] = {100, 2, 0};
    editor.selectStep(2);
    const StepView view = editor.stepView();
    EXPECT_EQ(view.feeders[0].name.text, "MM-1");
    // The name's colour follows the second value of the setting: 1 gives green here and 2 gives
    // red below.
    EXPECT_EQ(view.feeders[0].name.colour, kGreen);
    EXPECT_EQ(view.feeders[0].number.text, "10");
    EXPECT_EQ(view.feeders[0].number.colour, kRed);
    EXPECT_EQ(view.feeders[1].number.text, "|&|");
    EXPECT_EQ(view.feeders[1].number.colour, kBlack);
    EXPECT_EQ(view.feeders[1].name.colour, kRed);
    // Needle 0 stays black although it is below 64.
    EXPECT_EQ(view.feeders[kRub].number.colour, kBlack);
    EXPECT_EQ(view.yarns[0].number.colour, kBlack);
    EXPECT_EQ(view.directionText, "Obverse");
    EXPECT_TRUE(view.offsetFieldsShown);  // the step before is a picker step
    EXPECT_EQ(editor.feederIo()[0], 1);
}

TEST(StepView, OffsetFieldsOnlyNextToPickerSteps) {
    ChainEditor editor = editorWithSteps(4);
    editor.program().steps[2].direction = 1;
    // Row 2 is the picker step. The fields show there and on the rows directly before and after
    // it, but not on row 0, two rows away.
    for (auto [row, shown] : {std::pair{0, false}, {1, true}, {2, true}, {3, true}}) {
        editor.selectStep(row);
        EXPECT_EQ(editor.stepView().offsetFieldsShown, shown) << row;
    }
}

TEST(StepSettings, SwitchesDirectionAndFeeders) {
    ChainEditor editor;
    editor.toggleSwitch(Switch::Oil);  // no step: display only
    EXPECT_EQ(editor.switchState(Switch::Oil), 1);
    EXPECT_EQ(editor.stepView().switchBackgrounds[2], kGreen);
    // Unlike the switch, a feeder can't be set without a step, and false reports that.
    EXPECT_FALSE(editor.setFeeder(0, {5, 1, 1}));

    editor = editorWithSteps(2);
    editor.selectStep(1);
    editor.toggleSwitch(Switch::Dp);
    EXPECT_EQ(editor.program().steps[1].dp, 1);
    editor.setDirection(1);
    EXPECT_EQ(editor.program().steps[1].direction, 1);
    // Here the selected step is itself the picker step; no neighbour is involved.
    EXPECT_TRUE(editor.stepView().offsetFieldsShown);
    EXPECT_EQ(editor.stepView().directionText, "Upper Picker");
    editor.setJacSource(2);
    EXPECT_EQ(editor.stepView().jacSourceText, "All Back");
    EXPECT_TRUE(editor.setFeeder(kMd, {7, 2, 4}));
    EXPECT_EQ(editor.program().steps[1].feeders[kMd], (YarnSetting{7, 2, 4}));
    // Of these yarns only kPh1 accepts a setting in this step.
    EXPECT_TRUE(editor.setYarn(kPh1, {1, 1, 0}));
    EXPECT_FALSE(editor.setYarn(kPh2, {1, 1, 0}));
    EXPECT_FALSE(editor.canEditYarn(kPh3));
}

TEST(TotalNeedles, ChangeRescalesTracksAndOptionallySteps) {
    ChainEditor editor = editorWithSteps(1);
    editor.program().steps[0].feeders[0].needle = 66;
    // Index 131 is the last of the 132 needles, which makes the effect of the rescaling easy to
    // follow.
    editor.program().needleSelection.tracks[0][131] = 1;
    FieldTexts texts = test::shownTexts(editor);
    texts[fieldIndex(FieldId::TotalNeedles)] = "144";
    // The change takes two calls. The first checks and stores the new count and hands back the old
    // one; the second needs that old count to rescale. In between, the caller can decide whether
    // the steps are rescaled too.
    auto change = editor.beginTotalNeedleChange(texts);
    ASSERT_FALSE(change.refusal);
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(change.oldCount, 132);
    // With false the needles in the steps stay as they are, so feeder 0 keeps 66, while the tracks
    // are rescaled regardless.
    editor.finishTotalNeedleChange(change.oldCount, false);
    EXPECT_EQ(editor.program().totalNeedles, 144);
    EXPECT_EQ(editor.program().steps[0].feeders[0].needle, 66);
    // The last of 132 needles becomes the last of 144, and its old place is cleared.
    EXPECT_EQ(editor.program().needleSelection.tracks[0][143], 1);
    EXPECT_EQ(editor.program().needleSelection.tracks[0][131], 0);

    texts[fieldIndex(FieldId::TotalNeedles)] = "77";
    change = editor.beginTotalNeedleChange(texts);
    // A refused count leaves the stored one alone, so there is nothing to finish.
    EXPECT_TRUE(change.refusal);
    EXPECT_EQ(editor.program().totalNeedles, 144);
}

TEST(TotalNeedles, HeldStepNeedlesAreReported) {
    ChainEditor editor = editorWithSteps(2);
    // Rescaled from 120 to 168 needles, 714 becomes 999.6, which is too high and is held at
    // kMaxNeedle.
    editor.program().steps[1].feeders[0].needle = 714;
    editor.program().totalNeedles = 120;
    FieldTexts texts = test::shownTexts(editor);
    texts[fieldIndex(FieldId::TotalNeedles)] = "168";
    auto change = editor.beginTotalNeedleChange(texts);
    ASSERT_TRUE(change.changed);
    // Held steps are reported by row, counted from 0, so 1 is the second step. Step 1 needed no
    // holding and isn't listed.
    EXPECT_EQ(editor.finishTotalNeedleChange(change.oldCount, true), std::vector<int>{1});
    EXPECT_EQ(editor.program().steps[1].feeders[0].needle, kMaxNeedle);
}

TEST(TrackFields, FiveFeederMachineRelabels) {
    // The number of feeders decides both the label of track field 4 and whether field 5 is shown
    // at all.
    ChainEditor five(5);
    EXPECT_EQ(five.trackFieldLabel(4), "1F");
    EXPECT_FALSE(five.trackFieldShown(5));
    ChainEditor six(6);
    EXPECT_EQ(six.trackFieldLabel(4), "5C");
    EXPECT_TRUE(six.trackFieldShown(5));
}

}  // namespace
}  // namespace chain
