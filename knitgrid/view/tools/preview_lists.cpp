#include "knitgrid/view/tools/preview_lists.h"

namespace knitgrid::view {
namespace {

// Entries name cells of the picture or of its control columns; anything else
// is skipped.
bool holds(const LayerView& layer, const CellEntry& e) {
    return layer.cells != nullptr && e.column >= 0 && e.row >= 0 && e.column < layer.stride &&
           e.row < layer.height;
}

}  // namespace

void PreviewLists::applyPending(const LayerView& layer) {
    m_saved.clear();
    for (const CellEntry& e : m_pending) {
        if (!holds(layer, e)) continue;
        std::uint8_t& cell = layer.at(e.column, e.row);
        m_saved.push_back({e.column, e.row, cell});
        cell = e.colour;
    }
    m_pending.clear();
}

void PreviewLists::restoreSaved(const LayerView& layer) const {
    for (const CellEntry& e : m_saved) {
        if (holds(layer, e)) layer.at(e.column, e.row) = e.colour;
    }
}

}  // namespace knitgrid::view
