/*
 * Builds new blocks from old ones by flipping, transposing and nearest-neighbour scaling, and
 * lifts a block out of a picture layer. Sources of the transforms stay unchanged: results are
 * separate blocks, either copied or sized first and then filled. Cells are addressed through
 * indexOf, which depends on the block's own width, so a result with another shape needs its own
 * index.
 */
#include "knitgrid/view/edit/block.h"

#include <algorithm>

namespace knitgrid::view {
namespace {

std::size_t cellCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// The new cells start at zero, which is a colour index too, so callers overwrite the whole block
// before handing it out.
Block sized(int width, int height) {
    Block block;
    block.width = width;
    block.height = height;
    block.cells.resize(cellCount(width, height));
    return block;
}

}  // namespace

Block filledBlock(int width, int height, std::uint8_t value) {
    Block block = sized(width, height);
    std::fill(block.cells.begin(), block.cells.end(), value);
    return block;
}

Block flippedLeftRight(const Block& block) {
    Block out = block;
    for (int r = 0; r < block.height; ++r) {
        // In the flat cell array a row is one contiguous run, so reversing in place cannot disturb
        // its neighbours.
        auto first = out.cells.begin() + static_cast<std::ptrdiff_t>(out.indexOf(r, 0));
        std::reverse(first, first + block.width);
    }
    return out;
}

Block flippedUpDown(const Block& block) {
    Block out = sized(block.width, block.height);
    for (int r = 0; r < block.height; ++r) {
        auto from = block.cells.begin() + static_cast<std::ptrdiff_t>(block.indexOf(r, 0));
        std::copy(
            from, from + block.width,
            out.cells.begin() + static_cast<std::ptrdiff_t>(out.indexOf(block.height - 1 - r, 0)));
    }
    return out;
}

// The result takes the old height as its width, so a 3 × 2 block becomes 2 × 3.
Block transposed(const Block& block) {
    Block out = sized(block.height, block.width);
    for (int r = 0; r < out.height; ++r) {
        for (int c = 0; c < out.width; ++c)
            out.cells[out.indexOf(r, c)] = block.at(c, r);
    }
    return out;
}

Block scaledNearest(const Block& source, int newWidth, int newHeight) {
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    // Division by the new size is safe from zero after the clamps above, and an empty source has
    // no cell to sample.
    if (source.empty()) return filledBlock(newWidth, newHeight, kBaseIndex);
    // First pass: every source row stretched to the new width.
    Block wide = sized(newWidth, source.height);
    for (int r = 0; r < source.height; ++r) {
        for (int j = 0; j < newWidth; ++j) {
            // The product is formed in long long so that it cannot overflow int. Stretching 3
            // columns to 5 takes old columns 0, 0, 1, 1, 2.
            int from = static_cast<int>(static_cast<long long>(j) * source.width / newWidth);
            wide.cells[wide.indexOf(r, j)] = source.at(r, from);
        }
    }
    // Second pass: every new row takes one stretched row.
    Block out = sized(newWidth, newHeight);
    for (int i = 0; i < newHeight; ++i) {
        int from = static_cast<int>(static_cast<long long>(i) * source.height / newHeight);
        auto row = wide.cells.begin() + static_cast<std::ptrdiff_t>(wide.indexOf(from, 0));
        std::copy(row, row + newWidth,
                  out.cells.begin() + static_cast<std::ptrdiff_t>(out.indexOf(i, 0)));
    }
    return out;
}

Block liftFromLayer(CKnitgridDoc& doc, std::vector<std::uint8_t>& layer, PicturePlace at, int width,
                    int height) {
    Block block = sized(width, height);
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            // The reference lets the cell be read into the block and then emptied; the other order
            // would lose its colour.
            std::uint8_t& cell = layer[doc.cellIndex(at.row + i, at.column + j)];
            block.cells[block.indexOf(i, j)] = cell;
            cell = kBaseIndex;
        }
    }
    return block;
}

}  // namespace knitgrid::view
