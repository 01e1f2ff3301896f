// The chain window never traps or loses work: Esc takes back a field,
// closing asks, the window keeps its size, files come from the command line.

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cstdlib>

#include "chain/model/chain_files.h"
#include "chain/model/chain_texts.h"
#include "chain/model/program_blocks.h"
#include "chain/ui/chain_widgets.h"
#include "chain_dialog_fixture.h"

namespace chain::testing {
namespace {

// Four steps; step 3 is a picker step, so steps 2, 3 and 4 show the OFFSET
// row and step 1 does not.
ChainProgram steppingProgram() {
    ChainProgram p;
    p.stepCount = 4;
    for (int i = 0; i < p.stepCount; ++i) {
        // Direction and action group are set for all four steps after sampleStep, so which rows a
        // step shows rests on the lines below and not on the sample's own values.
        p.steps[static_cast<std::size_t>(i)] = test::sampleStep(i + 1);
        p.steps[static_cast<std::size_t>(i)].direction = 0;
        p.steps[static_cast<std::size_t>(i)].actionGroup = 1;
    }
    // Index 2 is step 3: the array counts from 0, while the window and its messages count steps
    // from 1.
    p.steps[2].direction = 1;
    p.steps[0].position = 8;  // "Heel Upper Picker": a long row name
    p.actionGroups[0].tracks = {1, 2, 3, 4, 5, 6};
    // The steps all name group 1, which is entry 0 here. Its one action gives the action list a
    // row 0 for the tests to click.
    p.actionGroups[0].actions[0] = {16, 1, 30};  // "Needle Breakage Detector "
    return p;
}

class WindowSafety : public ChainDialogTest {
  protected:
    // Writes the program as a real catalogue into the test folder and opens it by the same
    // openFiles call that takes the command line's files. The opening may raise a dialog, so its
    // answer must be set up before this call.
    void openProgram(const ChainProgram& program, const char* name = "p.cat") {
        dlg().openFiles(
            {QString::fromStdString(m_dir.write(name, buildCatalogue(program)).string())});
    }
    // Looks an action up by object name. findChild gives null for an unknown name, and most
    // callers use the result directly, so the names must match those the window sets.
    QAction* action(const char* name) { return dlg().findChild<QAction*>(name); }
};

TEST_F(WindowSafety, EscTakesBackTheFieldAndTheWindowStays) {
    start();
    appendSteps({1});
    typeInto(field(FieldId::Speed), "123");
    // A plain QDialog closes on Esc, so the visibility check below shows that the key went to the
    // field.
    QTest::keyClick(field(FieldId::Speed), Qt::Key_Escape);
    EXPECT_TRUE(dlg().isVisible());
    EXPECT_EQ(field(FieldId::Speed)->text(), "0");
    EXPECT_EQ(field(FieldId::Speed)->selectedText(), "0");
    // Leaving the field commits its text. Speed still being 0 afterwards shows that 123 was
    // dropped and not merely hidden.
    leaveField();
    EXPECT_EQ(program().steps[0].speed, 0);
}

TEST_F(WindowSafety, ClosingWithAnUnsavedEditAsksAndCancelKeepsTheWindow) {
    start();
    dlg().close();  // nothing changed yet: no question
    EXPECT_FALSE(dlg().isVisible());

    start();
    appendSteps({1});
    EXPECT_TRUE(dlg().isWindowModified());
    QString question;
    // The answer is set up before close(), because close() does not return until the question is
    // answered.
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    dlg().close();
    EXPECT_EQ(question, qText(text::kClosePrompt));
    EXPECT_TRUE(dlg().isVisible());

    // The earlier handler served one box, so the second close needs its own. Discard lets the
    // window go.
    onNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    dlg().close();
    EXPECT_FALSE(dlg().isVisible());
}

// A catalogue is a whole program: opened over unsaved changes it asks first,
// and Cancel keeps them; a single program file adds its part without asking.
TEST_F(WindowSafety, OpeningACatalogueOverUnsavedChangesAsks) {
    start();
    appendSteps({1, 2});
    ASSERT_TRUE(dlg().isWindowModified());
    QString question;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    openProgram(steppingProgram());
    EXPECT_EQ(question, qText(text::kOpenCataloguePrompt));
    // The file holds four steps; a count of 2 shows that Cancel left the two added ones alone.
    EXPECT_EQ(program().stepCount, 2);
    EXPECT_TRUE(dlg().isWindowModified());

    onNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    openProgram(steppingProgram());
    EXPECT_EQ(program().stepCount, 4);
    // After Discard the program is what the file holds, so nothing is left to save.
    EXPECT_FALSE(dlg().isWindowModified());
}

// Undo and Redo from the menu take back what is typed in a field instead of
// committing it: committed, it would end the steps Redo names.
TEST_F(WindowSafety, RedoFromTheMenuRedoesThoughAFieldWasTypedIn) {
    start();
    appendSteps({1, 2});
    const int steps = program().stepCount;
    action("undo")->trigger();
    ASSERT_EQ(program().stepCount, steps - 1);
    // The count goes 2, then 1 by Undo, and back to 2 by Redo. Had the typed 250 been committed as
    // a new edit in between, there would be nothing to redo and the count would stay 1.
    typeInto(field(FieldId::Speed), "250");
    action("redo")->trigger();
    EXPECT_EQ(program().stepCount, steps);
}

// Only Up and Down move through the step list (and show the step they reach):
// End, Page Down or a letter would leave the fields on another step.
TEST_F(WindowSafety, TheStepListMovesOnlyWithTheStepShown) {
    start();
    openProgram(steppingProgram());
    clickRow(dlg().stepList(), 0);
    // A letter is tried too because Qt's item views jump to a matching row when one is typed.
    for (int key : {int(Qt::Key_End), int(Qt::Key_PageDown), int(Qt::Key_H)}) {
        QTest::keyClick(dlg().stepList(), Qt::Key(key));
        EXPECT_EQ(dlg().stepList()->selectedRow(), 0) << key;
        // Qt keeps the selected row and the current row apart, so either could move alone; both
        // are checked.
        EXPECT_EQ(dlg().stepList()->currentRow(), 0) << key;
    }
}

// Closing first tries to take over the field being edited. The 11 is refused with a message naming
// the limit 10, and the close is given up. No step is added, so this holds for an empty program
// too.
TEST_F(WindowSafety, ClosingWithAFieldOutOfRangeStaysOpen) {
    start();
    typeInto(field(FieldId::Grad1), "11");
    QString message;
    expectMessage(&message);
    dlg().close();
    EXPECT_TRUE(message.contains("10")) << message.toStdString();
    EXPECT_TRUE(dlg().isVisible());
}

TEST_F(WindowSafety, TheWindowKeepsItsSizeWhileSteppingThroughTheProgram) {
    for (int machineType : {5, 6}) {
        start(machineType);
        openProgram(steppingProgram());
        // The layout settles in the event loop; sizes measured before that could still change and
        // fail the comparisons below.
        QApplication::processEvents();
        const QSize size = dlg().size();
        const int listWidth = dlg().stepList()->width();
        const QRect speed = field(FieldId::Speed)->geometry();
        // Going from row 0 to 1 brings the OFFSET row in and from 3 back to 0 takes it away, so
        // both changes are measured against the same starting size.
        for (int row : {0, 1, 2, 3, 0}) {
            clickRow(dlg().stepList(), row);
            clickRow(dlg().actionList(), 0);
            QApplication::processEvents();
            EXPECT_EQ(field(FieldId::Offset)->isVisible(), row != 0) << row;
            EXPECT_EQ(dlg().size(), size) << "type " << machineType << " row " << row;
            EXPECT_EQ(dlg().stepList()->width(), listWidth);
            EXPECT_EQ(field(FieldId::Speed)->geometry(), speed);
        }
        // Each track field keeps the preview's row pitch, the sixth slot included.
        for (int k = 0; k + 1 < kTracksPerGroup - 1; ++k) {
            // The tops of neighbouring track fields lie 26 pixels apart.
            EXPECT_EQ(field(trackField(k + 1))->y() - field(trackField(k))->y(), 26)
                << "type " << machineType << " field " << k;
        }
        // Type 5 hides the sixth track field and type 6 shows it, which is why the whole test runs
        // for both.
        EXPECT_EQ(field(FieldId::Track6)->isVisible(), machineType == 6);
    }
}

TEST_F(WindowSafety, ARefusalLeftByTabLeavesTheRestoredValueSelected) {
    start();
    appendSteps({1});
    typeInto(field(FieldId::Speed), "400");
    QString message;
    expectMessage(&message);
    QTest::keyClick(field(FieldId::Speed), Qt::Key_Tab);
    // Lets focus changes still waiting in the event loop finish before the focus is checked.
    QApplication::processEvents();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(dlg().focusWidget(), field(FieldId::Speed));
    EXPECT_EQ(field(FieldId::Speed)->selectedText(), "0");
    // Typing replaces a selection, so the text becomes 333. With the restored 0 unselected, the
    // digits would be added to it.
    QTest::keyClicks(field(FieldId::Speed), "333");
    EXPECT_EQ(field(FieldId::Speed)->text(), "333");
}

TEST_F(WindowSafety, AValueFromAFileOutsideItsRangeIsMarkedAndDoesNotBlock) {
    start();
    ChainProgram p = steppingProgram();
    // Act runs from 1 to 40, so 0 lies just below the range.
    p.steps[0].actionGroup = 0;
    QString message;
    expectMessage(&message);
    openProgram(p);
    // The message box was the active window. Focus moves between fields count only in the active
    // window, so the chain window is made active again before typing.
    QApplication::setActiveWindow(&dlg());
    EXPECT_TRUE(message.contains("第1步 Act = 0")) << message.toStdString();
    EXPECT_EQ(field(FieldId::Act)->text(), "0");
    EXPECT_EQ(field(FieldId::Act)->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(field(FieldId::Act)->toolTip().contains("1到40"));
    typeInto(field(FieldId::Speed), "111");
    leaveField();
    EXPECT_EQ(program().steps[0].speed, 111);
    // The edit of Speed goes through although Act is still wrong, and Act keeps the file's 0
    // instead of being moved to 1.
    EXPECT_EQ(program().steps[0].actionGroup, 0);
}

// Two changes are on the undo list: the added step, then its speed of 222. Undo takes them back in
// reverse, Redo brings them back in order, and the menu text names the change that comes next.
TEST_F(WindowSafety, UndoAndRedoFromTheEditMenu) {
    start();
    appendSteps({1});
    typeInto(field(FieldId::Speed), "222");
    leaveField();
    ASSERT_EQ(program().steps[0].speed, 222);
    EXPECT_EQ(action("undo")->text(), "Undo Edit Speed");
    action("undo")->trigger();
    EXPECT_EQ(program().steps[0].speed, 0);
    EXPECT_EQ(field(FieldId::Speed)->text(), "0");
    EXPECT_EQ(action("redo")->text(), "Redo Edit Speed");
    action("undo")->trigger();  // the added step goes
    EXPECT_EQ(program().stepCount, 0);
    EXPECT_EQ(dlg().stepList()->rowCount(), 0);
    // With both changes undone the program is as it started, so the window no longer counts as
    // modified.
    EXPECT_FALSE(dlg().isWindowModified());
    action("redo")->trigger();
    action("redo")->trigger();
    EXPECT_EQ(dlg().stepList()->rowCount(), 1);
    EXPECT_EQ(field(FieldId::Speed)->text(), "222");
}

// Undo may show a step without the OFFSET row while the focus is in it:
// the focus moving on is no edit, and the restored step keeps its values.
TEST_F(WindowSafety, UndoHidingTheFocusedOffsetFieldCommitsNothing) {
    start();
    openProgram(steppingProgram());
    const ChainProgram original = program();
    clickRow(dlg().stepList(), 0);
    typeInto(field(FieldId::Speed), "77");
    leaveField();
    clickRow(dlg().stepList(), 2);
    field(FieldId::Offset)->setFocus(Qt::MouseFocusReason);
    // Without the focus in OFFSET the undo below would hide an idle field and prove nothing, so
    // the test stops here.
    ASSERT_TRUE(field(FieldId::Offset)->hasFocus());

    action("undo")->trigger();
    // Undo returns to step 1, which hides the focused field. Comparing whole programs catches a
    // stray commit into any step, and Redo still being enabled shows that no new edit followed the
    // undo.
    EXPECT_EQ(program(), original);
    EXPECT_TRUE(action("redo")->isEnabled());
}

TEST_F(WindowSafety, CtrlZInAFieldUndoesTheTypingFirstThenTheProgram) {
    start();
    appendSteps({1});
    typeInto(field(FieldId::Size), "12");
    leaveField();
    ASSERT_EQ(program().steps[0].size, 12);
    // Size 12 is already committed while the 5 is only typed, so the first Ctrl+Z has text to take
    // back and the second falls through to the program.
    typeInto(field(FieldId::Speed), "5");
    QTest::keyClick(field(FieldId::Speed), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field(FieldId::Speed)->text(), "0");  // the field's own typing
    EXPECT_EQ(program().steps[0].size, 12);
    QTest::keyClick(field(FieldId::Speed), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(program().steps[0].size, 0);  // nothing typed: the program's change
    // The focus is still in Speed, yet Redo restores the program's change to Size.
    QTest::keyClick(field(FieldId::Speed), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(program().steps[0].size, 12);
}

TEST_F(WindowSafety, FilesFromTheCommandLineAndTheTitle) {
    start();
    QString message;
    expectMessage(&message);
    dlg().openFiles({QString::fromStdString(m_dir.file("missing.cha").string())});
    EXPECT_TRUE(message.contains("无法打开文件")) << message.toStdString();
    // The window's own wording is wanted here, not the system's English error text.
    EXPECT_FALSE(message.contains("No such")) << message.toStdString();

    ChainProgram p = steppingProgram();
    // A .mod file is built here as plain step records one after the other, two in this case.
    std::vector<std::uint8_t> mode;
    for (int i = 0; i < 2; ++i) {
        const StepRecord record = writeChaStepRecord(p.steps[static_cast<std::size_t>(i)]);
        mode.insert(mode.end(), record.begin(), record.end());
    }
    // The catalogue comes first and sets the program of four steps; the second file then adds its
    // two, giving 6. They go in after step 1, so the first imported one is step 2, on row 1.
    dlg().openFiles({QString::fromStdString(m_dir.write("sock.cat", buildCatalogue(p)).string()),
                     QString::fromStdString(m_dir.write("two.mod", mode).string())});
    EXPECT_EQ(program().stepCount, 6);
    EXPECT_EQ(dlg().editor().currentStep(), 2);  // the first imported step
    EXPECT_EQ(dlg().stepList()->selectedRow(), 1);
    // The title keeps the catalogue's name after the import. windowTitle() returns Qt's [*] marker
    // as it was set, whether or not the window is modified.
    EXPECT_EQ(dlg().windowTitle(), "sock.cat[*] — Chain Setting");
    EXPECT_TRUE(dlg().isWindowModified());
}

TEST_F(WindowSafety, HelpMenuAndToolTips) {
    start();
    QStringList bar;
    for (QAction* a : dlg().findChild<QMenuBar*>()->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{"File", "Edit", "Parameters", "Help"}));
    ASSERT_NE(action("helpAbout"), nullptr);
    EXPECT_FALSE(dlg().windowIcon().isNull());
    for (int id : {1215, 1216, 1217, 1218, 1254, 32771, 32772, 1220, 1221, 1222, 1223, 1003, 1246})
        EXPECT_FALSE(control(id)->toolTip().isEmpty()) << id;
    // Going through the table means that a field added there without a tooltip fails here.
    for (const FieldRule& rule : fieldTable())
        EXPECT_FALSE(field(rule.id)->toolTip().isEmpty()) << rule.controlId;
    EXPECT_TRUE(field(FieldId::Speed)->toolTip().contains("0到380"));
}

TEST_F(WindowSafety, Screenshots) {
    const char* folder = std::getenv("KNIT_SCREENSHOTS");
    // Without a folder named in the environment the test passes and writes nothing.
    if (folder == nullptr || *folder == '\0') return;
    const std::filesystem::path out(folder);
    std::filesystem::create_directories(out);
    auto save = [&](QWidget* widget, const std::string& name) {
        EXPECT_TRUE(widget->grab().save(QString::fromStdString((out / name).string())));
    };
    for (int machineType : {5, 6}) {
        start(machineType);
        openProgram(steppingProgram());
        const std::string type = "type" + std::to_string(machineType);
        for (int row : {0, 1}) {
            clickRow(dlg().stepList(), row);
            clickRow(dlg().actionList(), 0);
            QApplication::processEvents();
            save(&dlg(), "chain_" + type + (row == 0 ? "_plain.png" : "_offset.png"));
        }
    }
    // An unsaved edit is needed, or the close below would ask nothing and there would be no box to
    // picture.
    typeInto(field(FieldId::Speed), "99");
    leaveField();
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        save(box, "chain_close_prompt.png");
        // Cancel keeps the window open for the menu picture that follows.
        box->button(QMessageBox::Cancel)->click();
    });
    dlg().close();
    QMenuBar* bar = dlg().findChild<QMenuBar*>();
    QMenu* help = bar->actions().last()->menu();
    bar->setActiveAction(bar->actions().last());
    QApplication::processEvents();
    QTest::qWait(100);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // An open menu is a window of its own and would be absent from a grab of the dialog, so
        // the whole screen is taken. Some platforms return an empty picture, which is skipped.
        const QPixmap shot = screen->grabWindow(0);
        if (!shot.isNull()) {
            EXPECT_TRUE(shot.save(QString::fromStdString((out / "chain_help_menu.png").string())));
        }
    }
    help->close();
}

}  // namespace
}  // namespace chain::testing
