/*
 * Converts a rendered text mask into block cells in one pass, after rejecting masks whose size and
 * pixels disagree.
 */
#include "knitgrid/view/edit/text_block.h"

#include <algorithm>

namespace knitgrid::view {

Block textBlock(const GlyphMask& mask, std::uint8_t colour) {
    if (mask.width <= 0 || mask.height <= 0) return {};
    std::size_t cells =
        static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height);
    if (mask.pixels.size() < cells) return {};
    Block block = filledBlock(mask.width, mask.height, kBaseIndex);
    // The span may hold more bytes than the mask needs; a 3 × 2 mask reads just the first 6, so
    // surplus bytes never reach the block.
    std::transform(mask.pixels.begin(), mask.pixels.begin() + static_cast<std::ptrdiff_t>(cells),
                   block.cells.begin(),
                   [colour](std::uint8_t inked) { return inked != 0 ? colour : kBaseIndex; });
    return block;
}

}  // namespace knitgrid::view
