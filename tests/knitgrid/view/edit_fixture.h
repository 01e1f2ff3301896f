#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/edit/edit_tools.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/frame/view_geometry.h"

namespace knitgrid::view {

// The colour the mould tests fill a picture with before moulding into it, and
// a 2 × 2 checker mode to mould.
constexpr std::uint8_t kAreaColour = 9;
inline const Mode kChecker{2, 2, {1, 0, 0, 1}};

// A document of a given size whose picture cells all differ from their
// neighbours (colours 4 .. 21 running across the rows) and whose control
// cells are off, with an engine and the editing tools over it, shown at cell
// size 1 in a window larger than the picture.
class EditFixture : public ::testing::Test {
  protected:
    void makePicture(int width, int height) {
        tools.reset();
        engine.reset();
        ASSERT_EQ(doc.NewFile(width, height), SizeCheck::Ok);
        for (std::vector<std::uint8_t>* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    (*layer)[doc.cellIndex(row, column)] = distinctColour(column, row);
                }
            }
        }
        ViewEvents events;
        events.repaint = [this] { ++repaints; };
        engine = std::make_unique<ViewEngine>(doc, bar, events);
        engine->resize(kWindowWidth, kWindowHeight);
        tools = std::make_unique<EditTools>(*engine);
        // The first press of a run records the untouched picture; these tests
        // start after it.
        app.setFirstClick(true);
    }
    static std::uint8_t distinctColour(int column, int row) {
        constexpr int kFeederColours = 18;
        return static_cast<std::uint8_t>(kFirstCFeederIndex + (column + 3 * row) % kFeederColours);
    }
    PictureSize picture() const { return {doc.m_width, doc.m_height}; }
    ViewGeometry& geometry() { return engine->geometry(); }
    std::uint8_t& cell(std::vector<std::uint8_t>& layer, int column, int row) {
        return layer[doc.cellIndex(row, column)];
    }
    std::uint8_t& pattern(int column, int row) { return cell(doc.m_pattern, column, row); }
    // Zooms as the zoom command does (about the view's centre), then back to
    // the top-left corner, where the tests count cells from.
    void zoomTo(int cellSize) {
        while (geometry().cellSize() < cellSize)
            engine->command(command::kZoomIn);
        geometry().setScrollPosition(0, 0);
    }
    // The centre of a view cell in pixels.
    Point at(int x, int y) {
        int s = geometry().cellSize();
        return {x * s + s / 2, y * s + s / 2};
    }
    Block blockOfPattern(int column, int row, int width, int height) {
        Block b{width, height, {}};
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c)
                b.cells.push_back(pattern(column + c, row + r));
        }
        return b;
    }

    static constexpr int kWindowWidth = 400;
    static constexpr int kWindowHeight = 300;
    AppState app;
    CKnitgridDoc doc{app};
    ColorBarState bar;
    std::unique_ptr<ViewEngine> engine;
    std::unique_ptr<EditTools> tools;
    int repaints = 0;
};

}  // namespace knitgrid::view
