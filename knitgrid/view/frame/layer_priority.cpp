/*
 * Decides in which order the three layers are looked through for a cell's colour, and hands out no
 * pointers unless every layer covers the whole grid.
 */
#include "knitgrid/view/frame/layer_priority.h"

namespace knitgrid::view {

bool layersComplete(const CKnitgridDoc& doc) {
    if (doc.m_width <= 0 || doc.m_height <= 0) return false;
    // Rows must hold the picture columns plus the control columns.
    if (doc.m_stride != doc.m_width + kControlColumns) return false;
    std::size_t size = doc.layerSize();
    return doc.m_pattern.size() >= size && doc.m_rubber.size() >= size &&
           doc.m_combo.size() >= size;
}

LayerOrder layerOrderOf(const CKnitgridDoc& doc) {
    if (!layersComplete(doc)) return {nullptr, nullptr, nullptr};
    const std::uint8_t* pattern = doc.m_pattern.data();
    const std::uint8_t* rubber = doc.m_rubber.data();
    const std::uint8_t* combo = doc.m_combo.data();
    switch (doc.m_activeLayer) {
        case kPatternLayer:
            return {pattern, rubber, combo};
        case kRubberLayer:
            return {rubber, combo, pattern};
        case kComboLayer:
            return {combo, rubber, pattern};
        // An unknown active layer looks the same to callers as incomplete layers, so testing
        // `first` for null covers both.
        default:
            return {nullptr, nullptr, nullptr};
    }
}

}  // namespace knitgrid::view
