#pragma once

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {

// The document's short history of whole-picture states: up to four snapshots
// of the three layers, slot 0 the newest, and the undo position that says
// which slot is shown.

// Records the current layers after an edit. Recording while undone drops the
// states that could have been redone and keeps the state the edit started
// from behind the new one.
void recordSnapshot(CKnitgridDoc& doc);

// Steps back (undo) or forward (redo) one snapshot and restores its layers;
// returns whether the layers were restored. Nothing happens without a
// snapshot; at either end the same slot is restored again.
bool undo(CKnitgridDoc& doc);
bool redo(CKnitgridDoc& doc);

}  // namespace knitgrid::view
