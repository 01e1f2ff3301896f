#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace knitgrid {
class CKnitgridDoc;
}

namespace monkey {

// The document's sizes and ranges: grid sides, stride and layer sizes, cell
// values, active layer, machine type and feeder slots, cycle count, picture
// colour list, the colour table's blank marker and the undo position.
std::optional<QString> checkDocument(const knitgrid::CKnitgridDoc& doc);

// The document's HLY image read back into a second document and written
// again gives the same bytes, and the same size, machine and cycle table.
std::optional<QString> checkHlyReadBack(knitgrid::CKnitgridDoc& doc);

// A fingerprint of the three layers.
std::uint64_t layersFingerprint(const knitgrid::CKnitgridDoc& doc);

}  // namespace monkey
