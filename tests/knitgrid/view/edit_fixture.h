#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/view_geometry.h"

namespace knitgrid::view {

// A document of a given size whose picture cells all differ from their
// neighbours (colours 4 .. 21 running across the rows) and whose control
// cells are off, shown at cell size 1 in a window larger than the picture.
class EditFixture : public ::testing::Test {
  protected:
    void makePicture(int width, int height) {
        ASSERT_EQ(doc.NewFile(width, height), SizeCheck::Ok);
        for (std::vector<std::uint8_t>* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    (*layer)[doc.cellIndex(row, column)] = distinctColour(column, row);
                }
            }
        }
        geometry.resize(kWindowWidth, kWindowHeight, picture());
    }
    static std::uint8_t distinctColour(int column, int row) {
        constexpr int kFeederColours = 18;
        return static_cast<std::uint8_t>(kFirstCFeederIndex + (column + 3 * row) % kFeederColours);
    }
    PictureSize picture() const { return {doc.m_width, doc.m_height}; }
    std::uint8_t& cell(std::vector<std::uint8_t>& layer, int column, int row) {
        return layer[doc.cellIndex(row, column)];
    }
    std::uint8_t& pattern(int column, int row) { return cell(doc.m_pattern, column, row); }
    void zoomTo(int cellSize) {
        while (geometry.cellSize() < cellSize)
            geometry.zoomIn();
    }

    static constexpr int kWindowWidth = 400;
    static constexpr int kWindowHeight = 300;
    AppState app;
    CKnitgridDoc doc{app};
    ViewGeometry geometry;
};

}  // namespace knitgrid::view
