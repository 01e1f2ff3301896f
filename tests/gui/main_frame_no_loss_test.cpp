// Nothing the designer made is lost by an ordinary path: commands that replace
// the picture ask first, every change counts as unsaved, Undo and Redo name
// their step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>

#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/color_swatch.h"
#include "knitgrid/view/edit/view_engine.h"
#include "main_frame_fixture.h"

#include "common/file_io.h"

namespace knitgrid {
namespace {

class NoLossTest : public MainFrameTest {
  protected:
    // An English program with a saved pattern x.hly, then one unsaved edit.
    void startWithUnsavedEdit() {
        start(kEnglishLocale);
        ASSERT_EQ(doc().NewFile(12, 8), SizeCheck::Ok);
        m_file = dir() / "x.hly";
        ASSERT_EQ(SaveHly(doc(), m_frame->frameState(), [&](const std::string&) { return m_file; })
                      .status,
                  SaveStatus::Saved);
        penClick(3, 2);
        ASSERT_FALSE(m_frame->frameState().m_saved);
    }
    // Answers the next question with `button`; keeps its text. `next`
    // prepares the answer of the dialog that follows the question.
    void answerNextQuestion(QMessageBox::StandardButton button,
                            std::function<void()> next = nullptr) {
        testing::onNextModal<QMessageBox>([this, button, next](QMessageBox* box) {
            m_question = box->text();
            if (next) next();
            box->button(button)->click();
        });
    }
    // New file with a prompt first: the size dialog is answered after it.
    void newFileAfterQuestion(QMessageBox::StandardButton button, const QString& width,
                              const QString& height) {
        answerNextQuestion(button, [this, width, height] {
            testing::onNextModal<CSizeDlg>([width, height](CSizeDlg* dialog) {
                typeInto(dialog->findChild<QLineEdit*>("width"), width);
                typeInto(dialog->findChild<QLineEdit*>("height"), height);
                pressOk(dialog);
            });
        });
        action(commands::kNewFile)->trigger();
    }
    std::uint8_t cell(int column, int row) { return doc().m_pattern[doc().cellIndex(row, column)]; }

    std::filesystem::path m_file;
    QString m_question;
};

TEST_F(NoLossTest, EveryReplacingCommandAsksAndCancelLeavesEverything) {
    struct Replacing {
        const char* name;
        std::function<void()> run;
    };
    const Replacing commands[] = {
        {"new file", [this] { action(commands::kNewFile)->trigger(); }},
        {"import hly", [this] { action(commands::kImportHly)->trigger(); }},
        {"open file", [this] { m_frame->openFile(QString::fromStdString(m_file.string())); }},
        {"exit", [this] { EXPECT_FALSE(m_frame->close()); }},
    };
    for (const Replacing& c : commands) {
        SCOPED_TRACE(c.name);
        startWithUnsavedEdit();
        const std::vector<std::uint8_t> before = doc().m_pattern;
        m_question.clear();
        answerNextQuestion(QMessageBox::Cancel);
        c.run();
        EXPECT_EQ(m_question, "Save changes to the file:x");
        EXPECT_EQ(doc().m_pattern, before);
        EXPECT_EQ(doc().m_hlyPath, std::filesystem::absolute(m_file).string());
        EXPECT_FALSE(m_frame->frameState().m_saved);
    }
}

TEST_F(NoLossTest, DiscardThenNewFileThenSaveAsksForAName) {
    startWithUnsavedEdit();
    newFileAfterQuestion(QMessageBox::Discard, "5", "5");
    EXPECT_EQ(doc().m_width, 5);
    EXPECT_TRUE(doc().m_hlyPath.empty());
    EXPECT_EQ(m_frame->frameState().m_currentName, "Unnamed");
    bool asked = false;
    testing::onNextModal<QFileDialog>([&asked](QFileDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    action(commands::kSaveHly)->trigger();
    EXPECT_TRUE(asked);
    // x.hly still holds the 12 × 8 pattern.
    EXPECT_EQ(parseHly(common::readFile(m_file, 1 << 20)).width, 12);
    // The new file is one step: undo brings the picture back, unsaved.
    action(view::command::kUndo)->trigger();
    EXPECT_EQ(doc().m_width, 12);
    EXPECT_EQ(cell(3, 2), m_frame->colorBar()->state().currentFeeder);
    EXPECT_FALSE(m_frame->frameState().m_saved);
}

TEST_F(NoLossTest, SaveInThePromptSavesThenGoesOn) {
    startWithUnsavedEdit();
    newFileAfterQuestion(QMessageBox::Save, "6", "4");
    EXPECT_EQ(doc().m_width, 6);
    EXPECT_EQ(parseHly(common::readFile(m_file, 1 << 20)).width, 12);
    EXPECT_TRUE(m_frame->frameState().m_saved);
}

TEST_F(NoLossTest, AColourBarColourEditAsksAtExit) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(4, 4), SizeCheck::Ok);
    ASSERT_TRUE(m_frame->frameState().m_saved);
    testing::onNextModal<QColorDialog>([](QColorDialog* chooser) {
        chooser->setCurrentColor(QColor(10, 20, 30));
        chooser->accept();
    });
    QTest::mouseDClick(m_frame->colorBar()->swatch(986), Qt::LeftButton);
    EXPECT_FALSE(m_frame->frameState().m_saved);
    answerNextQuestion(QMessageBox::Cancel);
    EXPECT_FALSE(m_frame->close());
    EXPECT_EQ(m_question, "Save changes to the file:Unnamed");
    // And it is a step of its own.
    EXPECT_EQ(action(view::command::kUndo)->text(), "Undo Color");
    action(view::command::kUndo)->trigger();
    EXPECT_EQ(m_frame->colorBar()->swatch(986)->color(), QColor(255, 0, 0));
}

TEST_F(NoLossTest, UndoAndRedoNameTheirStepAndAreDisabledWithoutOne) {
    start(kChineseLocale);
    ASSERT_EQ(doc().NewFile(10, 10), SizeCheck::Ok);
    QAction* undo = action(view::command::kUndo);
    QAction* redo = action(view::command::kRedo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    penClick(1, 1);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "撤销 画笔");
    EXPECT_EQ(m_frame->registry().toolTip(view::command::kUndo), "撤销 画笔");
    action(commands::kSelectEnglish)->trigger();
    EXPECT_EQ(undo->text(), "Undo Pen");
    // The keys reach the actions of the active window.
    QApplication::setActiveWindow(m_frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    QTest::keyClick(m_frame.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), "Redo Pen");
    QTest::keyClick(m_frame.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cell(1, 1), m_frame->colorBar()->state().currentFeeder);
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(NoLossTest, PenOnTheRubberLayerWritesTheRubberMarkAndSaveKeepsIt) {
    start(kEnglishLocale);
    ASSERT_EQ(doc().NewFile(10, 6), SizeCheck::Ok);
    m_frame->colorBar()->state().currentFeeder = 11;  // 3C2, as after a rubber import
    doc().m_activeLayer = kRubberLayer;
    penClick(4, 3);
    EXPECT_EQ(doc().m_rubber[doc().cellIndex(3, 4)], kRubberIndex);
    std::filesystem::path file = dir() / "rubber.hly";
    ASSERT_EQ(
        SaveHly(doc(), m_frame->frameState(), [&](const std::string&) { return file; }).status,
        SaveStatus::Saved);
    CKnitgridDoc back(m_app->state());
    applyHly(back, parseHly(common::readFile(file, 1 << 20)));
    EXPECT_EQ(back.m_rubber[back.cellIndex(3, 4)], kRubberIndex);
}

}  // namespace
}  // namespace knitgrid

namespace knitgrid {
namespace {

// Pictures of the question asked before work is replaced, in both languages,
// when KNIT_SCREENSHOTS names a folder.
// A selection lifts its cells out of the layer while it floats: a save, and
// a command that replaces the document, put the block down first.
TEST_F(NoLossTest, ASaveWithASelectionKeepsTheSelectedCells) {
    startWithUnsavedEdit();
    const std::vector<std::uint8_t> drawn = doc().m_pattern;
    ASSERT_NE(drawn[doc().cellIndex(2, 3)], kBaseIndex);
    action(commands::kSelectAll)->trigger();
    ASSERT_FALSE(m_frame->engine().selection().empty());
    action(commands::kSaveHly)->trigger();
    ASSERT_TRUE(m_frame->frameState().m_saved);
    EXPECT_TRUE(m_frame->engine().selection().empty());

    AppState otherApp;
    CKnitgridDoc saved(otherApp);
    applyHly(saved, parseHly(common::readFile(m_file)));
    EXPECT_EQ(saved.m_pattern, drawn);
}

// With no pattern open (the machine type changed, say) Save at the question
// has nothing to write: the window closes.
TEST_F(NoLossTest, SaveAtTheQuestionWithNoPatternCloses) {
    start(kEnglishLocale);
    ASSERT_FALSE(doc().hasPicture());
    m_frame->frameState().m_saved = false;
    answerNextQuestion(QMessageBox::Save);
    EXPECT_TRUE(m_frame->close());
}

TEST_F(NoLossTest, Screenshots) {
    const QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
    for (std::uint32_t locale : {kChineseLocale, kEnglishLocale}) {
        const QString language = locale == kChineseLocale ? "zh" : "en";
        startWithUnsavedEdit();
        action(locale == kChineseLocale ? commands::kSelectChinese : commands::kSelectEnglish)
            ->trigger();
        m_frame->grab().save(folder + "/main_frame_undo_" + language + ".png");
        testing::onNextModal<QMessageBox>([folder, language](QMessageBox* box) {
            box->grab().save(folder + "/save_changes_prompt_" + language + ".png");
            box->button(QMessageBox::Cancel)->click();
        });
        action(commands::kNewFile)->trigger();
    }
}

}  // namespace
}  // namespace knitgrid
