#pragma once

#include "knitgrid/view/frame/view_types.h"
#include "knitgrid/view/tools/flood_fill.h"

namespace knitgrid::view {

// The two cell lists of a shape being dragged. The pending list holds the
// shape computed for the current pointer; the saved list the values its last
// application overwrote, so that the next preview first takes it back and a
// shape always replaces its own previous preview.
class PreviewLists {
  public:
    CellList& pending() { return m_pending; }
    const CellList& pending() const { return m_pending; }
    const CellList& saved() const { return m_saved; }

    // Takes back the previous preview, then applies the pending list.
    void preview(const LayerView& layer) {
        restoreSaved(layer);
        applyPending(layer);
    }
    // Applies the pending list, remembering the values it overwrites in a
    // fresh saved list (the previous one is dropped, not restored).
    void applyPending(const LayerView& layer);
    // Writes the saved values back, in list order.
    void restoreSaved(const LayerView& layer) const;
    // The preview becomes permanent.
    void keep() { m_saved.clear(); }

  private:
    CellList m_pending;
    CellList m_saved;
};

}  // namespace knitgrid::view
