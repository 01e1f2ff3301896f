/*
 * Checks that switching an open pattern view to the knitted look alters only the picture's part of
 * the frame, and that drawing still hits the right cell. The fixture fills a document with a
 * checkerboard, shows a view on it and brings zoom and scrolling to known values, so that cell
 * numbers turn into pixels by plain arithmetic. The tests then compare grabbed frames and read the
 * document's pattern back.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/colors.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "tests/gui/gui_test_support.h"

namespace knitgrid {
namespace {

using view::command::kKnittedLook;
using view::command::kZoomIn;

// A view of 360 × 260 pixels over a picture in two colours.
class KnittedViewTest : public ::testing::Test {
  protected:
    static constexpr int kColumns = 20;
    static constexpr int kRows = 20;

    void SetUp() override {
        testing::ensureApplication();
        app.setLanguageIndex(kLanguageEnglish);
        ASSERT_EQ(doc.NewFile(kColumns, kRows), SizeCheck::Ok);
        // Squares of 4 × 4 cells alternate between two neighbouring colours: column 5, row 7 gives
        // (1 + 1) % 2 = 0, hence kBaseIndex.
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                doc.m_pattern[doc.cellIndex(row, column)] =
                    static_cast<std::uint8_t>(kBaseIndex + (column / 4 + row / 4) % 2);
        view = std::make_unique<CKnitgridView>(doc, bar);
        view->resize(360, 260);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // at() and the rectangles in the tests count with kCell, so they hold only if the zoom
        // lands on exactly that size.
        while (view->engine().geometry().cellSize() < kCell)
            view->command(kZoomIn);
        // The zoom button zooms about the centre: back to the top-left corner.
        view->engine().geometry().setScrollPosition(0, 0);
        view->refresh();
    }
    // The middle of a cell, valid only while the view is scrolled to the origin: column 5, row 7
    // gives the point 55, 75.
    QPoint at(int column, int row) const {
        return {column * kCell + kCell / 2, row * kCell + kCell / 2};
    }
    std::uint8_t pattern(int column, int row) const {
        return doc.m_pattern[doc.cellIndex(row, column)];
    }
    QImage frame() { return view->viewport()->grab().toImage(); }

    static constexpr int kCell = 10;
    AppState app;
    CKnitgridDoc doc{app};
    view::ColorBarState bar;
    // Declared last and so destroyed first, while the document and bar it was built on still
    // exist.
    std::unique_ptr<CKnitgridView> view;
};

TEST_F(KnittedViewTest, CommandTogglesTheLookAndChangesTheFrameOnly) {
    QImage plain = frame();
    EXPECT_FALSE(view->isChecked(kKnittedLook));
    EXPECT_TRUE(view->command(kKnittedLook));
    EXPECT_TRUE(view->isChecked(kKnittedLook));
    QImage knitted = frame();
    EXPECT_NE(knitted, plain);
    // The control columns beyond the picture keep their plain look.
    QRect control(kColumns * kCell + 1, 0, 16 * kCell - 1, kRows * kCell);
    EXPECT_EQ(knitted.copy(control), plain.copy(control));
    view->command(kKnittedLook);
    EXPECT_FALSE(view->knittedLook());
    EXPECT_EQ(frame(), plain);
}

TEST_F(KnittedViewTest, PenStrokeInTheKnittedLookChangesTheCellUnderThePointer) {
    view->setKnittedLook(true);
    bar.currentFeeder = kTuckIndex;  // in no cell of the picture
    QImage before = frame();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(5, 7));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(5, 7));
    EXPECT_EQ(pattern(5, 7), kTuckIndex);
    for (auto [column, row] : {std::pair{4, 7}, {6, 7}, {5, 6}, {5, 8}})
        EXPECT_NE(pattern(column, row), kTuckIndex) << column << "," << row;
    // Only that cell is drawn anew.
    QImage after = frame();
    QRect cell(5 * kCell, 7 * kCell, kCell, kCell);
    EXPECT_NE(after.copy(cell), before.copy(cell));
    // Columns 0 to 4, 50 pixels wide, end right where the painted cell begins.
    QRect left(0, 0, 5 * kCell, kRows * kCell);
    EXPECT_EQ(after.copy(left), before.copy(left));
}

}  // namespace
}  // namespace knitgrid
