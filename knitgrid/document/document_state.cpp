/*
 * Takes a snapshot of a document and trades it with the live one, which is how a whole command
 * becomes a single undo step. runRecorded() captures the state, runs the command and hands the
 * snapshot to the history only if something changed. The history later passes it to
 * exchangeDocument() for undo and redo alike.
 */
#include "knitgrid/document/document_state.h"

#include <utility>

namespace knitgrid {

std::size_t DocumentState::bytes() const {
    // Capacities are counted, not sizes, because the history's budget is about memory held.
    return sizeof(DocumentState) + pattern.capacity() + rubber.capacity() + combo.capacity() +
           feederSlots.capacity() * sizeof(std::int16_t) + bmpPath.capacity() + hlyPath.capacity() +
           fileTitle.capacity();
}

DocumentState captureDocument(const CKnitgridDoc& doc, StateParts parts) {
    DocumentState s;
    s.withLayers = parts == StateParts::TablesAndLayers;
    // Without layers the grid fields keep their defaults, and exchangeDocument() skips them by the
    // same flag.
    if (s.withLayers) {
        s.width = doc.m_width;
        s.height = doc.m_height;
        s.stride = doc.m_stride;
        s.pattern = doc.m_pattern;
        s.rubber = doc.m_rubber;
        s.combo = doc.m_combo;
        s.activeLayer = doc.m_activeLayer;
    }
    s.machineType = doc.m_machineType;
    s.feederSlots = doc.m_feederSlots;
    s.cycles = doc.m_cycles;
    s.cycleCount = doc.m_cycleCount;
    s.colorCount = doc.m_colorCount;
    s.colorList = doc.m_colorList;
    s.colorTable = doc.app().colorTable();
    s.bmpPath = doc.m_bmpPath;
    s.hlyPath = doc.m_hlyPath;
    s.fileTitle = doc.m_fileTitle;
    return s;
}

// Swapping leaves the replaced values in the state, so a second call with the same state reverses
// the first.
void exchangeDocument(CKnitgridDoc& doc, DocumentState& s) {
    if (s.withLayers) {
        std::swap(s.width, doc.m_width);
        std::swap(s.height, doc.m_height);
        std::swap(s.stride, doc.m_stride);
        s.pattern.swap(doc.m_pattern);
        s.rubber.swap(doc.m_rubber);
        s.combo.swap(doc.m_combo);
        std::swap(s.activeLayer, doc.m_activeLayer);
    }
    // Must be compared before the swap below, after which the two values have changed sides.
    bool machineChanged = s.machineType != doc.m_machineType;
    std::swap(s.machineType, doc.m_machineType);
    s.feederSlots.swap(doc.m_feederSlots);
    std::swap(s.cycles, doc.m_cycles);
    std::swap(s.cycleCount, doc.m_cycleCount);
    std::swap(s.colorCount, doc.m_colorCount);
    std::swap(s.colorList, doc.m_colorList);
    ColorTable table = doc.app().colorTable();
    doc.app().setColorTable(s.colorTable);
    s.colorTable = table;
    if (s.withNames) {
        s.bmpPath.swap(doc.m_bmpPath);
        s.hlyPath.swap(doc.m_hlyPath);
        s.fileTitle.swap(doc.m_fileTitle);
    }
    // Comes last, when the document already holds the incoming machine type and feeder slots.
    if (machineChanged) doc.ApplyMachineType(doc.m_machineType);
}

namespace {

// Whether a command that changes only the tables left them as they were: a
// dialog answered with OK and its values unchanged is no step to undo.
bool sameTables(const DocumentState& a, const DocumentState& b) {
    return a.machineType == b.machineType && a.feederSlots == b.feederSlots &&
           a.cycles == b.cycles && a.cycleCount == b.cycleCount && a.colorCount == b.colorCount &&
           a.colorList == b.colorList && a.colorTable == b.colorTable && a.bmpPath == b.bmpPath &&
           a.hlyPath == b.hlyPath && a.fileTitle == b.fileTitle;
}

}  // namespace

bool runRecorded(CKnitgridDoc& doc, StateParts parts, int nameId,
                 const std::function<bool()>& run) {
    // Rows an unfinished gesture captured belong to the grid as it is now.
    doc.m_history.commitRows(doc, nameId);
    // Has to follow commitRows(), which compares the pending rows with the cells as they are
    // before the command runs.
    DocumentState before = captureDocument(doc, parts);
    doc.m_history.beginCommand();
    bool changed = false;
    try {
        changed = run();
    } catch (...) {
        // Keeps beginCommand() and endCommand() paired when the command throws; no step is
        // recorded then.
        doc.m_history.endCommand();
        throw;
    }
    doc.m_history.endCommand();
    // Only table commands are compared with their snapshot; for one that includes layers, the
    // result of `run` decides alone.
    if (changed && parts == StateParts::Tables &&
        sameTables(before, captureDocument(doc, StateParts::Tables))) {
        changed = false;
    }
    // The document must already be in its new state here, as pushDocument() compares the file
    // names of both to set withNames.
    if (changed) doc.m_history.pushDocument(doc, std::move(before), nameId);
    return changed;
}

}  // namespace knitgrid
