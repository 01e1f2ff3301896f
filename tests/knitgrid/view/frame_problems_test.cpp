/*
 * Checks how detected problems are outlined in a composed picture. PairFrame fills a small
 * document, runs the check once, then composes a fresh frame for each pixel asked for, so one
 * object serves several cell sizes. The tests read single pixels on and beside the pair's cells,
 * and look separately at how the outline colour gives way when the colour table already holds it.
 */
#include "knitgrid/view/frame/frame_problems.h"

#include <gtest/gtest.h>

#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/document_check.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_composer.h"

namespace knitgrid::view {
namespace {

constexpr Pixel kOrange = pixelRgb(255, 128, 0);

// A pattern with one spacing pair, cells (5, 2) and (9, 2), composed with its
// problems outlined.
struct PairFrame {
    AppState app;
    CKnitgridDoc doc{app};
    DocumentCheck check;
    std::vector<Pixel> pixels;
    FrameBuffer frame;

    PairFrame() {
        doc.NewFile(20, 4);
        doc.m_pattern[doc.cellIndex(2, 5)] = 5;
        doc.m_pattern[doc.cellIndex(2, 9)] = 6;
        check.checkAll(doc);
    }
    Pixel at(int cellSize, int x, int y) {
        ViewGeometry geometry;
        geometry.setCellSize(cellSize);
        geometry.setOffscreenClient(36 * cellSize + 1, 4 * cellSize + 1);
        // The allocation must hold at least (36c + 1) × (4c + 1) pixels for cell size c; at c = 1
        // that is 37 × 5 = 185, exactly what is allocated.
        pixels.assign(static_cast<std::size_t>(37 * cellSize) * (5 * cellSize), 0);
        frame = {pixels.data(), 36 * cellSize + 1, 4 * cellSize + 1, 36 * cellSize + 1};
        FrameOverlay overlay;
        overlay.problems = &check;
        composeFrame(doc, geometry, overlay, frame);
        return frame.at(x, y);
    }
};

TEST(ProblemMarks, OutlineTheCellsOfAProblemAtEveryCellSize) {
    PairFrame f;
    // Cell size 4: on the grid lines of each cell of the pair.
    EXPECT_EQ(f.at(4, 5 * 4, 2 * 4 + 2), kOrange);
    EXPECT_EQ(f.at(4, 6 * 4, 2 * 4 + 2), kOrange);
    EXPECT_EQ(f.at(4, 9 * 4, 2 * 4 + 2), kOrange);
    EXPECT_NE(f.at(4, 7 * 4, 2 * 4 + 2), kOrange);
    // Cell size 1: round the cell, which keeps its own colour.
    EXPECT_EQ(f.at(1, 4, 2), kOrange);
    EXPECT_EQ(f.at(1, 6, 2), kOrange);
    EXPECT_EQ(f.at(1, 5, 1), kOrange);
    EXPECT_EQ(f.at(1, 5, 2), toPixel(f.app.color(5)));
    EXPECT_NE(f.at(1, 7, 2), kOrange);
}

TEST(ProblemMarks, TakeAColourNoTableEntryHolds) {
    ColorTable colors = defaultColorTable();
    EXPECT_EQ(problemMarkPixel(colors), kOrange);
    // With orange now in the table, a mark in orange could be mistaken for a cell of entry 7.
    colors[7] = rgb(255, 128, 0);
    EXPECT_NE(problemMarkPixel(colors), kOrange);
    for (Color c : colors)
        EXPECT_NE(problemMarkPixel(colors), toPixel(c));
}

}  // namespace
}  // namespace knitgrid::view
