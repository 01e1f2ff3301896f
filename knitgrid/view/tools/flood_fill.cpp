#include "knitgrid/view/tools/flood_fill.h"

#include <algorithm>

namespace knitgrid::view {
namespace {

struct Seed {
    int column;
    int row;
};

// Pushes one seed for every run of `target` cells of `row` within
// [left, right].
void seedRuns(const LayerView& layer, int row, int left, int right, std::uint8_t target,
              std::vector<Seed>& stack) {
    if (row < 0 || row >= layer.height) return;
    const std::uint8_t* cells = &layer.at(0, row);
    int c = left;
    while (c <= right) {
        while (c <= right && cells[c] != target)
            ++c;
        if (c > right) break;
        stack.push_back({c, row});
        while (c <= right && cells[c] == target)
            ++c;
    }
}

}  // namespace

// A scanline fill: it reaches exactly the cells a cell-by-cell breadth-first
// fill over the four neighbours reaches, filling whole runs of a row at once.
bool floodFill(const LayerView& layer, int column, int row, std::uint8_t colour) {
    if (layer.cells == nullptr || column < 0 || row < 0) return false;
    if (column >= layer.width || row >= layer.height) return false;
    std::uint8_t target = layer.at(column, row);
    if (target == colour) return false;
    std::vector<Seed> stack{{column, row}};
    while (!stack.empty()) {
        Seed seed = stack.back();
        stack.pop_back();
        std::uint8_t* cells = &layer.at(0, seed.row);
        if (cells[seed.column] != target) continue;
        int left = seed.column;
        while (left > 0 && cells[left - 1] == target)
            --left;
        int right = seed.column;
        while (right + 1 < layer.width && cells[right + 1] == target)
            ++right;
        std::fill(cells + left, cells + right + 1, colour);
        seedRuns(layer, seed.row - 1, left, right, target, stack);
        seedRuns(layer, seed.row + 1, left, right, target, stack);
    }
    return true;
}

}  // namespace knitgrid::view
