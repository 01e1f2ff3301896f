#pragma once

#include <cstddef>
#include <cstdint>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {

// The three layers in the order they are looked through when one colour
// stands for a cell: the active layer first.
struct LayerOrder {
    const std::uint8_t* first;
    const std::uint8_t* second;
    const std::uint8_t* third;
};

// The order of the document's active layer (1 pattern, rubber, combo; 2
// rubber, combo, pattern; 3 combo, rubber, pattern). All null without a
// picture or when a layer does not hold the whole grid.
LayerOrder layerOrderOf(const CKnitgridDoc& doc);

// The colour index a cell shows when one colour stands for it: the first
// layer's value unless it is the base index, then the second's, then the
// third's whatever it is.
inline std::uint8_t priorityValue(const LayerOrder& order, std::size_t index) {
    std::uint8_t v = order.first[index];
    if (v != kBaseIndex) return v;
    v = order.second[index];
    if (v != kBaseIndex) return v;
    return order.third[index];
}

// Whether the document's layers all hold the whole grid.
bool layersComplete(const CKnitgridDoc& doc);

}  // namespace knitgrid::view
