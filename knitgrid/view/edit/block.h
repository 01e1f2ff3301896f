#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/view_types.h"

namespace knitgrid::view {

// A rectangle of colour indices lifted out of a layer (or built from text):
// width × height cells, row after row.
struct Block {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t indexOf(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(column);
    }
    std::uint8_t at(int row, int column) const { return cells[indexOf(row, column)]; }
    bool operator==(const Block&) const = default;
};

// A block of the given size with every cell `value`.
Block filledBlock(int width, int height, std::uint8_t value);

// Each row reversed: new column j is old column width − 1 − j.
Block flippedLeftRight(const Block& block);
// The row order reversed.
Block flippedUpDown(const Block& block);
// Rows and columns swapped: new cell (r, c) is old cell (c, r).
Block transposed(const Block& block);

// Nearest-neighbour scaling in two passes: every row is first stretched to
// the new width (new column j takes column j × width ÷ newWidth), then new row
// i takes stretched row i × height ÷ newHeight. Sizes below 1 become 1.
Block scaledNearest(const Block& source, int newWidth, int newHeight);

// Where a block lies in the picture: the picture cell of its top-left corner.
struct PicturePlace {
    int column = 0;
    int row = 0;
};

// Copies width × height cells of `layer` from `at` on (all inside the
// picture) into a block and empties them to the base index.
Block liftFromLayer(CKnitgridDoc& doc, std::vector<std::uint8_t>& layer, PicturePlace at, int width,
                    int height);

}  // namespace knitgrid::view
