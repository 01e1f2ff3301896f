#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/edit/view_engine.h"

namespace knitgrid::view {

// An engine over a fresh 20 × 12 picture in a 400 × 300 view at cell size 4
// (so the whole picture and its control columns are in view).
class EngineTest : public ::testing::Test {
  protected:
    static constexpr int kCell = 4;
    static constexpr std::uint8_t kRed = 4;
    static constexpr std::uint8_t kGreen = 5;

    EngineTest() {
        EXPECT_EQ(doc.NewFile(20, 12), SizeCheck::Ok);
        ViewEvents events;
        events.status = [this](const StatusPanes& panes) { lastStatus = panes; };
        events.documentChanged = [this] { ++changes; };
        events.colorBarChanged = [this] { ++colorBarWrites; };
        events.movePointer = [this](Point p) { warpedTo = p; };
        engine = std::make_unique<ViewEngine>(doc, bar, events);
        engine->resize(400, 300);
        engine->command(command::kZoomIn);
        bar.currentFeeder = kRed;
    }

    // The centre of a picture cell, in view pixels.
    static Point at(int column, int row) { return {column * kCell + 1, row * kCell + 2}; }

    std::uint8_t& cell(std::vector<std::uint8_t>& layer, int column, int row) {
        return layer[doc.cellIndex(row, column)];
    }
    std::uint8_t& pattern(int column, int row) { return cell(doc.m_pattern, column, row); }

    void click(Point p) {
        engine->leftPress(p);
        engine->leftRelease(p);
    }
    // Cells of the pattern layer that differ from the base index.
    int paintedCells() const {
        int n = 0;
        for (int r = 0; r < doc.m_height; ++r) {
            for (int c = 0; c < doc.m_width; ++c)
                n += doc.m_pattern[doc.cellIndex(r, c)] != 3;
        }
        return n;
    }

    AppState app;
    CKnitgridDoc doc{app};
    ColorBarState bar;
    std::unique_ptr<ViewEngine> engine;
    StatusPanes lastStatus;
    int changes = 0;
    int colorBarWrites = 0;
    Point warpedTo{-1, -1};
};

}  // namespace knitgrid::view
