#pragma once

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {

// The colour conversion dialog lists colours from index 2 on: list position k
// stands for colour index k + 2.
constexpr int kFirstConvertibleIndex = 2;
// Swap offers 17 colours (indexes 2 .. 18) in both lists.
constexpr int kSwapColourCount = 17;
// Replace offers the slot total 3 × machine type − 2 (indexes 2 .. 3n − 1).
int replaceColourCount(const CKnitgridDoc& doc);

// Over the picture cells of the pattern layer (not the control columns, not
// the other layers): swap exchanges the colours of positions a and b both
// ways, replace turns a into b. Each returns whether it ran: not without a
// picture or with a position outside the offered list; the caller then
// records an undo snapshot and repaints.
bool swapColours(CKnitgridDoc& doc, int a, int b);
bool replaceColour(CKnitgridDoc& doc, int a, int b);

}  // namespace knitgrid::view
