/*
 * Drives the step panel of the chain dialog through clicks and typed text, and checks both the
 * program behind it and what the lists and fields show. Each test calls start() before touching
 * the dialog, and most then add steps with appendSteps. Answers of sub-dialogs, such as positions,
 * directions, step copies and yarn settings, are pushed into the test dialog's vectors before the
 * click that needs them, and a message must be expected before the action that raises it. List
 * rows count from 0, while steps and the editor's current step count from 1.
 */
#include <QLabel>

#include "chain/model/chain_files.h"
#include "chain_dialog_fixture.h"

namespace chain::testing {
namespace {

using StepPanel = ChainDialogTest;

TEST_F(StepPanel, EnterInSpeedCommitsWithoutClosing) {
    start();
    appendSteps({5});
    typeInto(field(FieldId::Speed), "250");
    // Return in a dialog normally triggers its default button, so the visibility and result checks
    // below matter as much as the stored speed.
    QTest::keyClick(field(FieldId::Speed), Qt::Key_Return);
    EXPECT_EQ(program().steps[0].speed, 250);
    EXPECT_TRUE(dlg().isVisible());
    EXPECT_EQ(dlg().result(), 0);
}

TEST_F(StepPanel, SpeedOutOfRangeNamesTheRangeAndRestoresTheOldValue) {
    start();
    appendSteps({5});
    // A valid 120 goes in first, which gives the refused entry a known value to fall back to.
    typeInto(field(FieldId::Speed), "120");
    leaveField();
    ASSERT_EQ(program().steps[0].speed, 120);

    typeInto(field(FieldId::Speed), "400");
    QString message;
    // Set up before leaving the field, because leaving is what checks the number, and 400 lies
    // above the limit of 380.
    expectMessage(&message);
    leaveField();
    EXPECT_TRUE(message.contains("0") && message.contains("380")) << message.toStdString();
    EXPECT_EQ(program().steps[0].speed, 120);
    EXPECT_EQ(field(FieldId::Speed)->text(), "120");
    EXPECT_EQ(dlg().focusWidget(), field(FieldId::Speed));
}

TEST_F(StepPanel, AddWithNothingSelectedAppendsATemplateStepAndShowsIt) {
    start();
    appendSteps({1, 2});
    // Entered before the add to show that the new step comes from the template and not from the
    // panel: its size is 0, not 77.
    typeInto(field(FieldId::Size), "77");
    leaveField();
    appendSteps({6});
    ASSERT_EQ(program().stepCount, 3);
    ChainStep expected;
    expected.position = 6;
    EXPECT_EQ(program().steps[2], expected);
    EXPECT_EQ(dlg().editor().currentStep(), 3);
    EXPECT_EQ(field(FieldId::Step)->text(), "3");
    EXPECT_EQ(field(FieldId::Act)->text(), "1");
    EXPECT_EQ(field(FieldId::Size)->text(), "0");
    EXPECT_EQ(dlg().stepList()->itemText(2, 0), "Leg");
    EXPECT_EQ(dlg().stepList()->selectedRow(), 2);
}

TEST_F(StepPanel, AddWithStep3SelectedInsertsBeforeIt) {
    start();
    appendSteps({1, 2, 3, 4});
    clickRow(dlg().stepList(), 2);
    ASSERT_EQ(dlg().editor().currentStep(), 3);
    // The position is queued before press(1217) asks for it. Inserting at row 2 pushes the old
    // step 3 to row 3; the current step number stays 3 but now means the new step.
    dlg().positions.push_back(9);
    press(1217);
    std::vector<int> positions;
    for (int i = 0; i < program().stepCount; ++i)
        positions.push_back(program().steps[static_cast<std::size_t>(i)].position);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 9, 3, 4}));
    EXPECT_EQ(dlg().editor().currentStep(), 3);
    EXPECT_EQ(dlg().stepList()->itemText(2, 0), "Heel Down Picker");
    EXPECT_EQ(dlg().stepList()->itemText(3, 0), "Elastic");
}

TEST_F(StepPanel, DeletingTheLastOfThreeShowsStep2) {
    start();
    appendSteps({1, 2, 3});
    clickRow(dlg().stepList(), 2);
    press(1218);
    EXPECT_EQ(program().stepCount, 2);
    EXPECT_EQ(dlg().stepList()->itemCount(), 2);
    EXPECT_EQ(dlg().editor().currentStep(), 2);
    EXPECT_EQ(field(FieldId::Step)->text(), "2");
}

TEST_F(StepPanel, CopiedStepsGetTheirRowsAndABadRangeIsRefused) {
    start();
    appendSteps({1, 2, 3, 4});
    clickRow(dlg().stepList(), 0);
    // Steps 2 to 3 go in front of step 1: 1 2 3 4 becomes 2 3 1 2 3 4, and the shown step 1 is now
    // step 3.
    dlg().stepCopies.push_back(StepCopyRequest{2, 3, 1});
    press(1254);
    QStringList rows;
    for (int r = 0; r < dlg().stepList()->itemCount(); ++r)
        rows << dlg().stepList()->itemText(r, 0);
    EXPECT_EQ(rows,
              (QStringList{"Inside", "Elastic", "Start", "Inside", "Elastic", "Weave Elastic"}));
    EXPECT_EQ(program().stepCount, 6);
    // The shown step moved down with its record; an edit lands in it.
    EXPECT_EQ(dlg().editor().currentStep(), 3);
    EXPECT_EQ(dlg().stepList()->selectedRow(), 2);
    typeInto(field(FieldId::Speed), "77");
    QTest::keyClick(field(FieldId::Speed), Qt::Key_Return);
    EXPECT_EQ(program().steps[2].speed, 77);
    EXPECT_EQ(program().steps[2].position, 1);

    QString message;
    expectMessage(&message);
    // A range that ends before it starts is refused with a message and copies nothing.
    dlg().stepCopies.push_back(StepCopyRequest{3, 2, 1});
    press(1254);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(program().stepCount, 6);
}

TEST_F(StepPanel, PickerFieldsShowBesideAPickerStepOnly) {
    start();
    appendSteps({1, 2, 3, 8});
    clickRow(dlg().stepList(), 3);
    dlg().directions.push_back(1);  // step 4 picks up
    QTest::mouseClick(control(1256), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>(1256)->text(), "Upper Picker");
    EXPECT_TRUE(field(FieldId::PosPos)->isVisible());

    // Step 3 is ordinary itself but stands next to step 4; step 2 has only 1 and 3 as neighbours,
    // so the fields vanish there.
    clickRow(dlg().stepList(), 2);  // before the picker step
    for (FieldId id : {FieldId::Offset, FieldId::PosPos, FieldId::RevPos})
        EXPECT_TRUE(field(id)->isVisible());
    EXPECT_TRUE(control(1001)->isVisible());

    clickRow(dlg().stepList(), 1);  // between two ordinary steps
    for (FieldId id : {FieldId::Offset, FieldId::PosPos, FieldId::RevPos})
        EXPECT_FALSE(field(id)->isVisible());
    EXPECT_FALSE(control(1299)->isVisible());
}

// The direction decides which positions of a step come too close to a
// picker step: a changed direction recolours the step's actions at once.
TEST_F(StepPanel, ADirectionChangeRecoloursTheTimingWarnings) {
    start();
    ChainProgram p;
    p.totalNeedles = 144;
    p.stepCount = 2;
    for (std::size_t i = 0; i < 2; ++i) {
        p.steps[i] = test::sampleStep(static_cast<int>(i) + 1);
        p.steps[i].actionGroup = 1;
    }
    p.steps[0].direction = 1;                  // a picker step
    p.steps[1].direction = 0;                  // a plain step after it
    p.actionGroups[0].actions[0] = {5, 1, 1};  // needle 0: inside the picker's window
    dlg().openFiles({QString::fromStdString(m_dir.write("p.cat", buildCatalogue(p)).string())});
    clickRow(dlg().stepList(), 1);
    // The list's colour and the editor's computed colour are read afresh at each call. Their
    // equality alone would also hold if neither changed, so the test compares with the first
    // colour too.
    auto angleColour = [this] { return dlg().actionList()->colourTable().cellColour(0, 2); };
    auto modelColour = [this] { return dlg().editor().actionRows().at(0).angle.colour; };
    const auto warned = angleColour();
    ASSERT_EQ(warned, modelColour());

    dlg().directions.push_back(1);  // the step becomes a picker step itself
    QTest::mouseClick(control(1256), Qt::LeftButton);
    EXPECT_EQ(angleColour(), modelColour());
    EXPECT_NE(angleColour(), warned);
}

TEST_F(StepPanel, TotalNeedlesAnsweredNoKeepsStepNeedlesAndRescalesTracks) {
    start();
    appendSteps({5});
    dlg().yarnSettings.push_back(YarnSetting{100, 1, 0});
    doubleClickRow(dlg().feederList(), 0);
    ASSERT_EQ(program().steps[0].feeders[0].needle, 100);
    // Marks every second needle of the 132, 66 in all; with a blank track the comparison after
    // rescaling would prove nothing, which the last check also rules out.
    for (int n = 0; n < 132; n += 2)
        program().needleSelection.tracks[0][static_cast<std::size_t>(n)] = 1;
    // The expectation is computed on a copy before the field changes the program; the false
    // argument stands for the answer No.
    ChainProgram expected = program();
    expected.totalNeedles = 144;
    expected.rescaleNeedles(132, 144, false);

    typeInto(field(FieldId::TotalNeedles), "144");
    QString question;
    QString caption;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        caption = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    leaveField();
    EXPECT_EQ(question, "Needle Num setting change with it?");
    EXPECT_EQ(caption, "Needle Num Change");
    EXPECT_EQ(program().totalNeedles, 144);
    EXPECT_EQ(program().steps[0].feeders[0].needle, 100);
    EXPECT_EQ(program().needleSelection, expected.needleSelection);
    EXPECT_NE(program().needleSelection.tracks[0], NeedleSelection::Track{});
}

TEST_F(StepPanel, FeederAndYarnRowsOpenTheYarnSettingButPh2AndPh3DoNot) {
    start();
    appendSteps({5});
    // No answer is queued for these two rows; the empty call record shows that nothing was asked.
    doubleClickRow(dlg().yarnList(), 6);
    doubleClickRow(dlg().yarnList(), 7);
    EXPECT_TRUE(dlg().yarnCalls.empty());

    dlg().yarnSettings.push_back(YarnSetting{999, 2, 5});
    doubleClickRow(dlg().yarnList(), 5);
    ASSERT_EQ(dlg().yarnCalls.size(), 1u);
    EXPECT_EQ(dlg().yarnCalls[0].item, "PH1");
    EXPECT_TRUE(dlg().yarnCalls[0].label.isEmpty());
    EXPECT_EQ(program().steps[0].yarns[kPh1], (YarnSetting{999, 2, 5}));
    // Flags 5 has bits 0 and 2 set, drawn as bars around an & for the clear bit 1.
    EXPECT_EQ(dlg().yarnList()->itemText(5, 1), "|&|");
    EXPECT_EQ(dlg().yarnList()->colourTable().cellColour(5, 0), kRed);  // OUT

    // No setting is queued this time, as only the arguments of the call are checked. Row 2 is MM-3
    // because the names count from 1.
    doubleClickRow(dlg().feederList(), 2);
    ASSERT_EQ(dlg().yarnCalls.size(), 2u);
    EXPECT_EQ(dlg().yarnCalls[1].item, "MM-3");
    EXPECT_EQ(dlg().yarnCalls[1].label, "MM");
}

TEST_F(StepPanel, SwitchLabelsTurnGreenWhenOn) {
    start();
    appendSteps({5});
    auto* oil = control<QLabel>(1230);
    const QColor off = oil->palette().color(QPalette::Window);
    QTest::mouseClick(oil, Qt::LeftButton);
    EXPECT_EQ(program().steps[0].oil, 1);
    EXPECT_EQ(oil->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(off, QColor(255, 255, 255));
}

TEST_F(StepPanel, MachineType5HidesTheSixthTrackFieldAndRelabelsTheFifth) {
    start(5);
    EXPECT_EQ(control<QLabel>(1269)->text(), "1F");
    EXPECT_FALSE(field(FieldId::Track6)->isVisible());
    EXPECT_FALSE(control(1270)->isVisible());

    start(6);
    EXPECT_EQ(control<QLabel>(1269)->text(), "5C");
    EXPECT_TRUE(field(FieldId::Track6)->isVisible());
}

TEST_F(StepPanel, ClosingTakesOverTheFieldsAndStaysOpenOnAValueOutOfRange) {
    start();
    typeInto(field(FieldId::Grad1), "11");
    QString message;
    expectMessage(&message);
    dlg().close();
    EXPECT_TRUE(message.contains("10")) << message.toStdString();
    EXPECT_TRUE(dlg().isVisible());

    typeInto(field(FieldId::Grad1), "-3");
    // The test does not leave the field itself: close() takes over the text and closes only if it
    // is in range, so 11 was refused above the limit of 10 and -3 goes through.
    dlg().close();
    EXPECT_FALSE(dlg().isVisible());
    EXPECT_EQ(dlg().editor().fieldValue(FieldId::Grad1), -3);
}

}  // namespace
}  // namespace chain::testing
