#include "knitgrid/view/edit/undo_history.h"

#include <algorithm>
#include <utility>

namespace knitgrid::view {
namespace {

// Copies the layers into a slot; its arrays keep their storage when the size
// is unchanged, so this is a plain copy of the bytes.
void copyInto(LayerSnapshot& slot, const CKnitgridDoc& doc) {
    slot.pattern.assign(doc.m_pattern.begin(), doc.m_pattern.end());
    slot.rubber.assign(doc.m_rubber.begin(), doc.m_rubber.end());
    slot.combo.assign(doc.m_combo.begin(), doc.m_combo.end());
}

// Moves slot `from` into slot `to`. The slot moved from holds a state that
// the new count no longer reaches, so swapping is as good as copying.
void moveSlot(CKnitgridDoc& doc, int to, int from) {
    std::swap(doc.m_undo[static_cast<std::size_t>(to)], doc.m_undo[static_cast<std::size_t>(from)]);
}

bool validState(const CKnitgridDoc& doc) {
    return doc.m_undoCount >= 0 && doc.m_undoCount <= kUndoSnapshots && doc.m_undoPos >= 0 &&
           (doc.m_undoCount == 0 || doc.m_undoPos < doc.m_undoCount);
}

// Restores the layers from slot p, unless the slot does not hold a picture of
// the current size (it then belongs to no state of this grid).
bool restore(CKnitgridDoc& doc, int p) {
    const LayerSnapshot& slot = doc.m_undo[static_cast<std::size_t>(p)];
    std::size_t size = doc.layerSize();
    if (slot.pattern.size() != size || slot.rubber.size() != size || slot.combo.size() != size) {
        return false;
    }
    std::copy(slot.pattern.begin(), slot.pattern.end(), doc.m_pattern.begin());
    std::copy(slot.rubber.begin(), slot.rubber.end(), doc.m_rubber.begin());
    std::copy(slot.combo.begin(), slot.combo.end(), doc.m_combo.begin());
    return true;
}

bool layersHoldTheGrid(const CKnitgridDoc& doc) {
    std::size_t size = doc.layerSize();
    return doc.m_pattern.size() == size && doc.m_rubber.size() == size &&
           doc.m_combo.size() == size;
}

}  // namespace

void recordSnapshot(CKnitgridDoc& doc) {
    if (!validState(doc)) {
        doc.m_undoPos = 0;
        doc.m_undoCount = 0;
    }
    int p = doc.m_undoPos;
    switch (p) {
        case 0:
            // Slots 0, 1, 2 become 1, 2, 3; the oldest slot's storage is reused
            // for the new state.
            std::rotate(doc.m_undo.begin(), doc.m_undo.end() - 1, doc.m_undo.end());
            break;
        case 2:
            moveSlot(doc, 1, 2);
            moveSlot(doc, 2, 3);
            break;
        case 3:
            moveSlot(doc, 1, 3);
            break;
        default:
            break;
    }
    copyInto(doc.m_undo[0], doc);
    doc.m_undoCount = std::min(kUndoSnapshots, doc.m_undoCount - p + 1);
    doc.m_undoPos = 0;
}

bool undo(CKnitgridDoc& doc) {
    if (doc.m_undoCount == 0 || !validState(doc) || !layersHoldTheGrid(doc)) return false;
    int p = doc.m_undoPos + 1;
    if (p == doc.m_undoCount) p = doc.m_undoCount - 1;
    doc.m_undoPos = p;
    return restore(doc, p);
}

bool redo(CKnitgridDoc& doc) {
    if (doc.m_undoCount == 0 || !validState(doc) || !layersHoldTheGrid(doc)) return false;
    if (doc.m_undoPos > 0) --doc.m_undoPos;
    return restore(doc, doc.m_undoPos);
}

}  // namespace knitgrid::view
