#pragma once

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "knitgrid/view/tools/raster.h"

namespace knitgrid::view {

// Calls put(x, y) for every cell of the line from (x0, y0) to (x1, y1), none
// when both ends are the same. The slope test is made in single precision;
// positions along the line are rounded with nearest(). Both ends are always
// included, the first cell being the left end (|slope| ≤ 1) or the top end.
template <typename Put>
void forEachLineCell(int x0, int y0, int x1, int y1, Put&& put) {
    if (x0 == x1 && y0 == y1) return;
    int dx = std::abs(x0 - x1);
    int dy = std::abs(y0 - y1);
    int left = std::min(x0, x1);
    int top = std::min(y0, y1);
    bool rising = (x0 < x1 && y0 > y1) || (x0 > x1 && y0 < y1);
    float ratio = dy == 0 ? std::numeric_limits<float>::infinity()
                          : static_cast<float>(dx) / static_cast<float>(dy);
    if (ratio >= 1.0f) {
        for (int i = 0; i < dx; ++i) {
            int step = nearest(static_cast<double>(i) * dy / dx);
            put(left + i, rising ? top + dy - step : top + step);
        }
        put(left + dx, rising ? top : top + dy);
    } else {
        for (int i = 0; i < dy; ++i) {
            int step = nearest(static_cast<double>(i) * dx / dy);
            put(rising ? left + dx - step : left + step, top + i);
        }
        put(rising ? left : left + dx, top + dy);
    }
}

}  // namespace knitgrid::view
