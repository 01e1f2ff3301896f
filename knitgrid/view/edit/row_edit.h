#pragma once

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {

// Inserting and deleting a picture row in all three layers, control columns
// included. The picture keeps its height and the cycle table is not touched.
// Both do nothing (and return false) unless 0 ≤ column < W + 16 and
// 0 ≤ row < H.

// Rows from `row` on move down one row (the bottom row is lost) and `row`
// becomes all base index.
bool insertRow(CKnitgridDoc& doc, int column, int row);
// Rows below `row` move up one row and the bottom row becomes all base index.
bool deleteRow(CKnitgridDoc& doc, int column, int row);

}  // namespace knitgrid::view
