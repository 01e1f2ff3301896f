#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/view_types.h"
#include "knitgrid/view/tools/raster.h"

namespace knitgrid::view {

// The stencil both mold tools repeat: width × height cells row after row,
// each set (painted in the current colour) or clear (the base index, or left
// alone in transparent mode).
struct Mode {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;  // 1 set, 0 clear

    // The mold tools need at least one cell.
    bool usable() const {
        return width >= 1 && height >= 1 &&
               cells.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    bool isSet(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(column)] != 0;
    }
    bool operator==(const Mode&) const = default;
};

// Appends the mold tiled over the rectangle with opposite corners a and b,
// anchored at its top-left cell whichever corner the drag started from:
// cell (L + j, T + i) follows mode cell (i mod height, j mod width). Nothing
// when a = b (a click) or when the mode is not usable. Cells outside the
// picture are dropped; in transparent mode clear cells are not listed.
void appendMold(CellList& out, const RasterTarget& target, ViewCell a, ViewCell b, const Mode& mode,
                bool transparent);

// What the mold fill paints with.
struct MoldFillPaint {
    const Mode& mode;
    std::uint8_t colour = 0;
    bool transparent = false;
};

// A 4-connected flood fill of `layer` from the picture cell (column, row)
// through the cells holding the seed's value, painting the mode with its
// phase taken from the seed: a cell dx columns and dy rows from the seed
// follows mode cell (dy mod height, dx mod width), remainders kept
// non-negative. Every reached cell is marked, so the fill ends whatever the
// colours. The seed is always painted; in transparent mode other clear cells
// are left alone. Returns whether it ran: not without a usable mode or with a
// seed outside the picture columns and rows.
bool moldFill(CKnitgridDoc& doc, std::vector<std::uint8_t>& layer, int column, int row,
              const MoldFillPaint& paint);

}  // namespace knitgrid::view
