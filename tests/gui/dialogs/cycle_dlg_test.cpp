/*
 * Drives the dialog that edits the document's cycle records as rows of start, end and cycle count.
 * A test stores records in the document, calls open() to build the dialog from them, and then
 * works the table, its cell editor and the buttons with simulated mouse and key input. Edits,
 * added and deleted rows and the sort order live in the dialog; OK checks the values and writes
 * them back, while Cancel leaves the document alone.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "knitgrid/document/ui/cell_editor.h"
#include "knitgrid/document/ui/cycle_dlg.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace knitgrid {
namespace {

using testing::DocFixture;

class CycleDlgTest : public ::testing::Test {
  protected:
    // Fills the array from its start and sets the count to match; entries past the count keep
    // their old values. Call it before open(), and pass no more records than the array holds,
    // since nothing checks the length.
    void setRecords(std::initializer_list<CycleRecord> records) {
        int i = 0;
        for (const CycleRecord& r : records)
            f.doc->m_cycles[static_cast<std::size_t>(i++)] = r;
        f.doc->m_cycleCount = i;
    }
    void open() {
        dlg = std::make_unique<CCycleDlg>(*f.doc);
        dlg->show();
        // Key focus needs an active window: without it, hasFocus() on the table would be false
        // even when the dialog had given it the focus.
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    QTableWidget* table() { return dlg->table(); }
    QString cell(int row, int column) { return table()->item(row, column)->text(); }
    // Reads from top to bottom in the order shown, so the result also reveals a sort or a deleted
    // row.
    QStringList column(int c) {
        QStringList texts;
        for (int row = 0; row < table()->rowCount(); ++row)
            texts << cell(row, c);
        return texts;
    }
    void doubleClick(int row, int column) {
        QRect rect = table()->visualItemRect(table()->item(row, column));
        // As the window system delivers it: the second press comes with the
        // double click.
        QWidget* viewport = table()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rect.center());
        QTest::mousePress(viewport, Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, rect.center());
    }
    // Types into the open editor and leaves it with a key.
    void type(const QString& text, Qt::Key leave, Qt::KeyboardModifiers mods = {}) {
        ASSERT_NE(dlg->editor(), nullptr);
        QTest::keyClicks(dlg->editor(), text);
        QTest::keyClick(dlg->editor(), leave, mods);
    }
    void press(const char* button) {
        QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Clicks 5 pixels inside the left edge of the section; the viewport position already allows
    // for horizontal scrolling.
    void clickHeader(int section) {
        QHeaderView* header = table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, 5));
    }
    QColor endColour(int row) {
        return table()->item(row, CycleTableModel::kEndColumn)->foreground().color();
    }
    // Where the editor is: row and column of the cell under it.
    std::pair<int, int> editorCell() {
        // No cell has this position, so a closed editor cannot pass for one that stands on the
        // expected cell.
        if (dlg->editor() == nullptr) return {-1, -1};
        QModelIndex index = table()->indexAt(dlg->editor()->geometry().center());
        return {index.row(), index.column()};
    }

    DocFixture f;
    // Declared after the fixture, so it is destroyed first and the document outlives the dialog
    // that refers to it.
    std::unique_ptr<CCycleDlg> dlg;
};

TEST_F(CycleDlgTest, ShowsTheDefaultRecordAsDecimalTexts) {
    setRecords({{0, 500, 500}});
    open();
    ASSERT_EQ(table()->rowCount(), 1);
    // With a single row, joining the three columns yields that row from left to right.
    EXPECT_EQ(column(0) + column(1) + column(2), (QStringList{"0", "500", "500"}));
    EXPECT_EQ(table()->horizontalHeaderItem(0)->text(), "起始位置");
    EXPECT_GE(table()->columnWidth(0), 80);
}

TEST_F(CycleDlgTest, EndCellTurnsRedBelowItsStartAndBlackAgain) {
    setRecords({{40, 60, 1}});
    open();
    EXPECT_EQ(endColour(0), Qt::black);
    doubleClick(0, CycleTableModel::kEndColumn);
    ASSERT_NE(dlg->editor(), nullptr);
    // The old text opens selected, so typing 30 replaces 60 instead of extending it.
    EXPECT_EQ(dlg->editor()->selectedText(), "60");
    type("30", Qt::Key_Return);
    EXPECT_EQ(cell(0, 1), "30");
    // 30 lies below the start of 40, which makes the end red; the 50 typed next lies above it and
    // turns the text black again.
    EXPECT_EQ(endColour(0), QColor(255, 0, 0));
    doubleClick(0, CycleTableModel::kEndColumn);
    type("50", Qt::Key_Return);
    EXPECT_EQ(endColour(0), Qt::black);
}

TEST_F(CycleDlgTest, EscapeKeepsTheOldText) {
    setRecords({{40, 60, 1}});
    open();
    doubleClick(0, 0);
    ASSERT_NE(dlg->editor(), nullptr);
    QTest::keyClicks(dlg->editor(), "99");
    QTest::keyClick(dlg->editor(), Qt::Key_Escape);
    EXPECT_EQ(dlg->editor(), nullptr);
    EXPECT_EQ(cell(0, 0), "40");
}

TEST_F(CycleDlgTest, AfterEscapeInAnEditorTheTableKeepsItsRowAndEscapeCloses) {
    setRecords({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    open();
    doubleClick(1, 1);
    ASSERT_NE(dlg->editor(), nullptr);
    // This Escape closes just the editor. The dialog stays open, with row 1 still selected, until
    // the second Escape goes to the table.
    QTest::keyClick(dlg->editor(), Qt::Key_Escape);
    ASSERT_EQ(dlg->editor(), nullptr);
    EXPECT_TRUE(table()->hasFocus());
    EXPECT_EQ(table()->currentRow(), 1);
    ASSERT_EQ(table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table()->selectionModel()->selectedRows().first().row(), 1);

    press("delete");  // removes the row the user chose, not a neighbour
    EXPECT_EQ(column(0), (QStringList{"1", "7"}));

    QTest::keyClick(table(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(CycleDlgTest, EditorKeysMoveAndStore) {
    setRecords({{1, 2, 3}, {4, 5, 6}});
    open();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::pair<int, int> cellAfter;
    };
    doubleClick(0, 0);
    // Each step starts in the cell where the last one ended. From (0, 0), Tab and Enter go right
    // to (0, 2), where Return has no further column and stays. Ctrl+Tab goes back left, and Down
    // and Up change the row within column 1. At the last row, the first row and column 0 the
    // editor likewise stays where it is.
    const Step steps[] = {
        {Qt::Key_Tab, {}, {0, 1}},
        {Qt::Key_Enter, {}, {0, 2}},
        {Qt::Key_Return, {}, {0, 2}},
        {Qt::Key_Tab, Qt::ControlModifier, {0, 1}},
        {Qt::Key_Down, {}, {1, 1}},
        {Qt::Key_Down, {}, {1, 1}},
        {Qt::Key_Up, {}, {0, 1}},
        {Qt::Key_Up, {}, {0, 1}},
        {Qt::Key_Tab, Qt::ControlModifier, {0, 0}},
        {Qt::Key_Tab, Qt::ControlModifier, {0, 0}},
    };
    int typed = 0;
    for (const Step& step : steps) {
        // Read before typing, because the key may move the editor: the text has to land in the
        // cell being left. The numbers 100 to 109 differ, so a value from an earlier step cannot
        // satisfy the check.
        auto [row, col] = editorCell();
        QString text = QString::number(100 + typed++);
        type(text, step.key, step.mods);
        EXPECT_EQ(dlg->model().text(row, col), text.toStdString());
        EXPECT_EQ(editorCell(), step.cellAfter) << typed;
    }
    // Clicking elsewhere stores too.
    ASSERT_NE(dlg->editor(), nullptr);
    QTest::keyClicks(dlg->editor(), "77");
    // Moves the focus without pressing the button, so the editor stores its text because it lost
    // the focus, and no row is added.
    dlg->findChild<QPushButton*>("add")->setFocus();
    EXPECT_EQ(cell(0, 0), "77");
}

TEST_F(CycleDlgTest, AddStopsAtTwentyRows) {
    setRecords({{0, 500, 500}});
    open();
    press("add");
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(column(0).last(), "");
    EXPECT_EQ(table()->selectionModel()->selectedRows().first().row(), 1);
    // One record and one added row exist already, so counting from 2 fills the table exactly to
    // its limit.
    for (int i = 2; i < kMaxCycles; ++i)
        press("add");
    ASSERT_EQ(table()->rowCount(), kMaxCycles);
    bool seen = false;
    // Has to be set up before the press: the message box is modal and would otherwise hold up the
    // test with nobody to close it.
    testing::expectMessage("已到最大行数！", &seen);
    press("add");
    EXPECT_TRUE(seen);
    EXPECT_EQ(table()->rowCount(), kMaxCycles);
}

TEST_F(CycleDlgTest, DeleteAsksForASelectionAndSelectsTheNewFirstRow) {
    setRecords({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    open();
    table()->clearSelection();
    bool seen = false;
    testing::expectMessage("请选针一项再删除！", &seen);
    press("delete");
    EXPECT_TRUE(seen);
    EXPECT_EQ(table()->rowCount(), 3);

    table()->selectRow(0);
    press("delete");
    EXPECT_EQ(column(0), (QStringList{"4", "7"}));
    ASSERT_EQ(table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table()->selectionModel()->selectedRows().first().row(), 0);

    // Now the last row goes. The selection again lands on row 0, not on the place of the removed
    // row.
    table()->selectRow(1);
    press("delete");
    EXPECT_EQ(column(0), QStringList{"4"});
    EXPECT_EQ(table()->selectionModel()->selectedRows().first().row(), 0);
}

TEST_F(CycleDlgTest, HeaderClicksSortBothWaysAndOkStoresTheShownOrder) {
    setRecords({{10, 20, 1}, {2, 30, 2}});
    open();
    press("add");  // a third row with empty texts
    clickHeader(0);
    // Sorted by number, with empty text first: as plain text, 10 would come before 2.
    EXPECT_EQ(column(0), (QStringList{"", "2", "10"}));
    EXPECT_EQ(table()->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_TRUE(dlg->model().ascending());
    clickHeader(0);
    EXPECT_EQ(column(0), (QStringList{"10", "2", ""}));
    EXPECT_FALSE(dlg->model().ascending());

    testing::clickButton(dlg.get(), QDialogButtonBox::Ok);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    ASSERT_EQ(f.doc->m_cycleCount, 3);
    EXPECT_EQ(f.doc->m_cycles[0], (CycleRecord{10, 20, 1}));
    EXPECT_EQ(f.doc->m_cycles[1], (CycleRecord{2, 30, 2}));
    // The row with empty texts is stored as zeros, and it comes last because the descending order
    // on screen is what OK writes.
    EXPECT_EQ(f.doc->m_cycles[2], (CycleRecord{0, 0, 0}));
}

TEST_F(CycleDlgTest, OkRefusesAValueBeyondSixteenBitsAndStaysOpen) {
    setRecords({{1, 2, 3}});
    open();
    doubleClick(0, CycleTableModel::kCyclesColumn);
    type("70000", Qt::Key_Return);
    bool seen = false;
    testing::expectMessage("圈数表中的数值必须在0到65535之间。", &seen);
    testing::clickButton(dlg.get(), QDialogButtonBox::Ok);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(dlg->isVisible());
    // After the refusal the editor stands on the cell with the value at fault, 70000 being above
    // the limit of 65535, and the document still has its old record.
    EXPECT_EQ(editorCell(), std::make_pair(0, int{CycleTableModel::kCyclesColumn}));
    EXPECT_EQ(f.doc->m_cycles[0], (CycleRecord{1, 2, 3}));
}

TEST_F(CycleDlgTest, CancelChangesNothing) {
    setRecords({{1, 2, 3}});
    open();
    press("add");
    testing::clickButton(dlg.get(), QDialogButtonBox::Cancel);
    EXPECT_EQ(f.doc->m_cycleCount, 1);
}

}  // namespace
}  // namespace knitgrid
