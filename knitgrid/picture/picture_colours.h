#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/color_config.h"

namespace knitgrid {
class CKnitgridDoc;
}

namespace knitgrid::picture {

// The reduced colours are numbered in the order they first appear reading
// the picture from its top-left pixel, row by row: the order the import
// dialog lists its swatches in and knittool's --feeders counts them.
void orderByFirstAppearance(Bitmap8& reduced);

// `drop`'s pixels take colour `keep`; the entry of `drop` leaves the palette
// and the later entries move up one. Nothing changes when either is out of
// range or they are the same.
void mergeColours(Bitmap8& reduced, int keep, int drop);

// Each reduced colour's slot, as dialog 130 numbers them (0 .. 18 the
// feeders 1F, 1C1 .. 6C3, then rubber, combo colour, tuck), or kNoSlot.
constexpr int kNoSlot = -1;
using FeederAssignment = std::vector<int>;

// Gives the reduced colours, just imported into `doc` as a pattern, their
// feeders exactly as dialog 130's OK does after picking each colour and
// clicking its slot: the colour table is rearranged after the slots and
// every cell converted. A colour without a slot takes the lowest feeder slot
// the machine shows that no colour was given (it keeps its colour index only
// when there is none); colours given one slot knit as the first of them.
// Returns the slots as dialog 130 should show them when it opens next for
// this picture (each feeder slot that got a colour holding its own index).
std::array<std::uint8_t, ColorConfigModel::kSlotCount> applyFeeders(
    CKnitgridDoc& doc, const Bitmap8& reduced, const FeederAssignment& feeders);

// Places a reduced picture into an open pattern with its top-left pixel on
// cell (row, column), cut at the grid's right and bottom edges. A colour with
// a feeder slot knits with that slot's feeder and keeps the pattern's colour
// for it (rubber and combo mark their layers over 1F, tuck is 2); a colour
// without one takes a colour index of the pattern that already shows that
// colour, else one no cell of the pattern uses. Returns false, changing
// nothing, when a colour finds no free index.
bool placeReducedPicture(CKnitgridDoc& doc, const Bitmap8& reduced, int row, int column,
                         const FeederAssignment& feeders);

}  // namespace knitgrid::picture
