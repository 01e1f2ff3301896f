#pragma once

#include <cstdint>
#include <vector>

namespace knitgrid::view {

// A position in view pixels, relative to the view's top-left corner.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A view cell: a pixel position divided by the cell size.
struct ViewCell {
    int x = 0;
    int y = 0;
    bool operator==(const ViewCell&) const = default;
};

// One cell change: a picture cell and the colour index it receives (or, in a
// saved list, the value it held before).
struct CellEntry {
    int column = 0;
    int row = 0;
    std::uint8_t colour = 0;
    bool operator==(const CellEntry&) const = default;
};
using CellList = std::vector<CellEntry>;

// A rectangle in view cells; right and bottom are exclusive.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return width() <= 0 || height() <= 0; }
    bool operator==(const CellRect&) const = default;
};

// The picture's size in cells: W picture columns (each row followed by the
// control columns) and H rows.
struct PictureSize {
    int width = 0;
    int height = 0;
};

}  // namespace knitgrid::view
