/*
 * Checks that a list control draws the text of each cell in the colour set for it, judging by the
 * pixels on screen. The fixture builds and shows a fresh eight-row list before each test. The
 * tests set colours through SetCellColor, then look at its return value, at the size of the colour
 * table or at a count of near-matching pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "chain/controls/color_list_ctrl.h"
#include "tests/gui/gui_test_support.h"

namespace chain {
namespace {

constexpr std::uint32_t kPureRed = 0x0000FF;  // 0x00BBGGRR
// The green byte sits in the middle in either byte order, so the red constant is the one that
// would show up a swap of red and blue.
constexpr std::uint32_t kPureGreen = 0x00FF00;

// A shown list of `rows` rows and two columns, each cell texted "MMMM".
class ColorListCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        knitgrid::testing::ensureApplication();
        m_list = std::make_unique<CColorListCtrl>();
        m_list->insertColumn(0, "A");
        m_list->insertColumn(1, "B");
        for (int r = 0; r < 8; ++r) {
            m_list->insertItem(r, "MMMM");
            m_list->setItemText(r, 1, "MMMM");
        }
        m_list->resize(240, 260);
        m_list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_list.get()));
    }

    // Counts the pixels of a cell whose colour is close to `rgb`.
    int pixelsLike(int row, int column, QColor rgb) {
        // The viewport is grabbed rather than the whole list because visualRect answers in
        // viewport coordinates; a header in the picture would shift the rows.
        const QImage image = m_list->viewport()->grab().toImage();
        const QRect cell = m_list->visualRect(m_list->model()->index(row, column));
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Each channel may differ by at most 59, which lets softened glyph edges count:
                // for red, (196, 59, 59) matches and (195, 0, 0) does not.
                if (std::abs(c.red() - rgb.red()) < 60 && std::abs(c.green() - rgb.green()) < 60 &&
                    std::abs(c.blue() - rgb.blue()) < 60)
                    ++count;
            }
        }
        return count;
    }

    std::unique_ptr<CColorListCtrl> m_list;
};

TEST_F(ColorListCtrlTest, EachCellDrawsItsOwnTextColour) {
    EXPECT_EQ(m_list->SetCellColor(1, 1, kPureRed), 0);
    EXPECT_EQ(m_list->SetCellColor(2, 0, kPureGreen), 0);
    EXPECT_GT(pixelsLike(1, 1, Qt::red), 0);
    EXPECT_EQ(pixelsLike(1, 0, Qt::red), 0);
    EXPECT_GT(pixelsLike(2, 0, Qt::green), 0);
    EXPECT_EQ(pixelsLike(0, 1, Qt::red), 0);  // colour row 0 exists, all black
    EXPECT_GT(pixelsLike(0, 1, Qt::black), 0);
}

TEST_F(ColorListCtrlTest, CellsThatDoNotExistAreRefused) {
    EXPECT_EQ(m_list->SetCellColor(8, 0, kPureRed), -1);
    EXPECT_EQ(m_list->SetCellColor(0, 2, kPureRed), -1);
    EXPECT_EQ(m_list->SetCellColor(-1, 0, kPureRed), -1);
    EXPECT_EQ(m_list->SetCellColor(0, -1, kPureRed), -1);
    // Refused calls must not grow the table either.
    EXPECT_EQ(m_list->colourTable().rowCount(), 0);
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(pixelsLike(r, 0, Qt::red), 0);
}

TEST_F(ColorListCtrlTest, TheSecondSetReturnsTheFirstColour) {
    EXPECT_EQ(m_list->SetCellColor(5, 1, kPureGreen), 0);
    // Setting row 5 makes the table reach from row 0 to row 5, hence six rows.
    EXPECT_EQ(m_list->colourTable().rowCount(), 6);
    // A successful call returns the colour it replaces.
    EXPECT_EQ(m_list->SetCellColor(5, 1, kPureRed), kPureGreen);
}

TEST_F(ColorListCtrlTest, ColourRowsStayWithTheirPositions) {
    m_list->SetCellColor(0, 0, kPureRed);
    m_list->setItemText(1, 0, "WWWW");
    m_list->deleteItem(0);
    // The item that moved up to row 0 is drawn with row 0's colours.
    EXPECT_EQ(m_list->itemText(0, 0), "WWWW");
    EXPECT_GT(pixelsLike(0, 0, Qt::red), 0);
}

}  // namespace
}  // namespace chain
