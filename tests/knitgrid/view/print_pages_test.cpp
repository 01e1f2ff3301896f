#include "knitgrid/view/frame/print_pages.h"

#include <gtest/gtest.h>

#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_composer.h"

namespace knitgrid::view {
namespace {

TEST(PrintPagesTest, PagesRunAcrossThenDownAndHoldWholeCells) {
    // 40 + 16 = 56 columns; (100 - 1) / 4 = 24 columns and (60 - 1) / 4 = 14 rows a page.
    std::vector<PrintPage> pages = layoutPrintPages({40, 30}, 4, 100, 60);
    ASSERT_EQ(pages.size(), 9u);
    EXPECT_EQ(pages[0], (PrintPage{1, 0, 0, 24, 14}));
    EXPECT_EQ(pages[2], (PrintPage{3, 48, 0, 8, 14}));
    EXPECT_EQ(pages[3], (PrintPage{4, 0, 14, 24, 14}));
    EXPECT_EQ(pages[8], (PrintPage{9, 48, 28, 8, 2}));
    int cells = 0;
    for (const PrintPage& page : pages) {
        PictureSize pixels = printPagePixels(page, 4);
        EXPECT_LE(pixels.width, 100);
        EXPECT_LE(pixels.height, 60);
        cells += page.columns * page.rows;
    }
    EXPECT_EQ(cells, 56 * 30);  // every cell once
}

TEST(PrintPagesTest, EdgeCases) {
    EXPECT_TRUE(layoutPrintPages({0, 0}, 4, 100, 100).empty());
    // A page smaller than a cell still takes one cell, so printing ends.
    std::vector<PrintPage> tiny = layoutPrintPages({2, 3}, 10, 5, 5);
    EXPECT_EQ(tiny.size(), 18u * 3u);
    // A page large enough for everything: one page, cell size 1 has no closing line.
    std::vector<PrintPage> one = layoutPrintPages({40, 30}, 1, 56, 30);
    ASSERT_EQ(one.size(), 1u);
    PictureSize pixels = printPagePixels(one[0], 1);
    EXPECT_EQ(pixels.width, 56);
    EXPECT_EQ(pixels.height, 30);
}

// A page shows exactly the part of the whole pattern frame it covers: cells,
// grid, the ten-lines and the control area, as the view draws them.
class PrintedPageTest : public ::testing::TestWithParam<int> {};

TEST_P(PrintedPageTest, PageMatchesItsPartOfTheWholeFrame) {
    const int s = GetParam();
    AppState app;
    CKnitgridDoc doc{app};
    ASSERT_EQ(doc.NewFile(40, 30), SizeCheck::Ok);
    for (int r = 0; r < 30; ++r)
        doc.m_pattern[doc.cellIndex(r, (r * 7) % 56)] = static_cast<std::uint8_t>(4 + r % 5);

    ViewGeometry whole;
    whole.setCellSize(s);
    PictureSize all{56 * s + 1, 30 * s + 1};
    whole.setOffscreenClient(all.width, all.height);
    std::vector<Pixel> wholePixels(static_cast<std::size_t>(all.width * all.height), 0);
    composeFrame(doc, whole, {}, {wholePixels.data(), all.width, all.height, all.width});

    for (const PrintPage& page : layoutPrintPages({40, 30}, s, 23 * s + 1, 11 * s + 1)) {
        PictureSize size = printPagePixels(page, s);
        std::vector<Pixel> pagePixels(static_cast<std::size_t>(size.width * size.height), 0);
        composeFrame(doc, printPageGeometry(page, s), {},
                     {pagePixels.data(), size.width, size.height, size.width});
        // The closing grid line past the page's last cell is plain grid; the
        // cells and every line inside them are the view's.
        for (int y = 0; y < page.rows * s; ++y) {
            for (int x = 0; x < page.columns * s; ++x) {
                int wx = page.firstColumn * s + x;
                int wy = page.firstRow * s + y;
                ASSERT_EQ(pagePixels[static_cast<std::size_t>(y * size.width + x)],
                          wholePixels[static_cast<std::size_t>(wy * all.width + wx)])
                    << "page " << page.number << " at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, PrintedPageTest, ::testing::Values(4, 10));

}  // namespace
}  // namespace knitgrid::view
