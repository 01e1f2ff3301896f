#pragma once

#include <cstdint>
#include <vector>

namespace knitgrid::view {

// A layer of a picture W columns wide (each row followed by its control
// columns, `stride` bytes in all) and H rows high.
struct LayerView {
    std::uint8_t* cells = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::uint8_t& at(int column, int row) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) +
                     static_cast<std::size_t>(column)];
    }
};

// Fills the 4-connected area of the seed's value that holds the seed with
// `colour`, within the picture columns only: the control columns are never
// reached. A seed outside the picture columns, or one that already holds
// `colour`, changes nothing. Returns whether a cell changed.
bool floodFill(const LayerView& layer, int column, int row, std::uint8_t colour);

}  // namespace knitgrid::view
