/*
 * Repeats a small stencil over a grid, either across a dragged rectangle or through a connected
 * region of equal cells. appendMold only lists the cells to paint and leaves the drawing to its
 * caller, while moldFill writes straight into the layer. Neither keeps state between calls.
 */
#include "knitgrid/view/molds/mold.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace knitgrid::view {
namespace {

// A remainder in 0 .. divisor − 1, also for negative values.
int wrapped(int value, int divisor) {
    // In C++ the remainder takes the sign of the dividend: -1 % 3 is -1, which becomes 2.
    int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

struct Cell {
    int column;
    int row;
};

// Neighbours in the order the fill visits them: right, down, up, left.
constexpr Cell kNeighbourSteps[] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};

}  // namespace

void appendMold(CellList& out, const RasterTarget& target, ViewCell a, ViewCell b, const Mode& mode,
                bool transparent) {
    if (a == b || !mode.usable()) return;
    int columns = std::abs(a.x - b.x) + 1;
    int rows = std::abs(a.y - b.y) + 1;
    int left = std::min(a.x, b.x) + target.firstColumn;
    int top = std::min(a.y, b.y) + target.firstRow;
    for (int i = 0; i < rows; ++i) {
        int row = top + i;
        // Only the cell is skipped; i and j go on counting, so a rectangle cut off by the picture
        // edge keeps its pattern in phase.
        if (row < 0 || row >= target.picture.height) continue;
        for (int j = 0; j < columns; ++j) {
            int column = left + j;
            if (column < 0 || column >= target.picture.width) continue;
            if (mode.isSet(i % mode.height, j % mode.width)) {
                out.push_back({column, row, target.colour});
            } else if (!transparent) {
                out.push_back({column, row, target.base});
            }
        }
    }
}

bool moldFill(CKnitgridDoc& doc, std::vector<std::uint8_t>& layer, int column, int row,
              const MoldFillPaint& paint) {
    const Mode& mode = paint.mode;
    int width = doc.m_width;
    int height = doc.m_height;
    if (!mode.usable() || layer.size() < doc.layerSize()) return false;
    if (column < 0 || column >= width || row < 0 || row >= height) return false;

    // Read before the seed is painted, since the next write may replace it.
    std::uint8_t target = layer[doc.cellIndex(row, column)];
    // Values alone cannot show where the fill has been: a clear cell in transparent mode, or one
    // painted in the target's own value, still equals the target.
    std::vector<bool> visited(doc.layerSize(), false);
    layer[doc.cellIndex(row, column)] = mode.isSet(0, 0) ? paint.colour : kBaseIndex;
    visited[doc.cellIndex(row, column)] = true;

    std::deque<Cell> queue{{column, row}};
    while (!queue.empty()) {
        Cell at = queue.front();
        queue.pop_front();
        for (Cell step : kNeighbourSteps) {
            Cell next{at.column + step.column, at.row + step.row};
            if (next.column < 0 || next.column >= width || next.row < 0 || next.row >= height) {
                continue;
            }
            std::size_t index = doc.cellIndex(next.row, next.column);
            if (visited[index] || layer[index] != target) continue;
            // Marked when queued, not when taken out, so a cell enters the queue only once.
            visited[index] = true;
            queue.push_back(next);
            // Cells above or left of the seed have negative offsets: one row above it, a mode of
            // height 3 uses row 2, its last.
            bool set = mode.isSet(wrapped(next.row - row, mode.height),
                                  wrapped(next.column - column, mode.width));
            if (set) {
                layer[index] = paint.colour;
            } else if (!paint.transparent) {
                layer[index] = kBaseIndex;
            }
        }
    }
    return true;
}

}  // namespace knitgrid::view
