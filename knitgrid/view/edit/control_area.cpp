/*
 * Turns a drag over rows into control-cell entries, previews them in the document and places the
 * guide lines. The flags supply the value for each control column, appendControlRows lists the
 * cells, and applyControlPreview swaps the previous preview for the new one. Between previews the
 * saved list carries what is needed to take the last one back.
 */
#include "knitgrid/view/edit/control_area.h"

#include <algorithm>

namespace knitgrid::view {
namespace {

constexpr int kSlowColumns[] = {control::kSlow1, control::kSlow2, control::kSlow3};

// The range test relies on the three slow columns being consecutive.
bool isSlow(int column) {
    return column >= control::kSlow1 && column <= control::kSlow3;
}

void writeAllLayers(CKnitgridDoc& doc, const CellEntry& entry) {
    std::size_t index = doc.cellIndex(entry.row, entry.column);
    doc.m_pattern[index] = entry.colour;
    doc.m_rubber[index] = entry.colour;
    doc.m_combo[index] = entry.colour;
}

// Columns are checked against the stride, not the picture width, because control cells lie to the
// right of the picture.
bool insideGrid(const CKnitgridDoc& doc, const CellEntry& entry) {
    return entry.row >= 0 && entry.row < doc.m_height && entry.column >= 0 &&
           entry.column < doc.m_stride;
}

}  // namespace

void ControlAreaFlags::set(int column, bool on) {
    // Only switching a slow speed on clears the group; switching one off leaves the others alone.
    // The chosen flag is set after the clearing, which would otherwise erase it.
    if (on && isSlow(column)) {
        for (int slow : kSlowColumns)
            m_flags.at(static_cast<std::size_t>(slow)) = false;
    }
    m_flags.at(static_cast<std::size_t>(column)) = on;
}

std::uint8_t controlValue(const ControlAreaFlags& flags, int column) {
    return flags.isSet(column) ? kRubberIndex : kBaseIndex;
}

void appendControlRows(CellList& out, const ControlAreaFlags& flags, int y0, int y1, int firstRow,
                       PictureSize picture) {
    if (y0 == y1) return;
    // Dragging up or down gives the same rows. View rows 5 to 2 with first row 10 and height 14
    // give picture rows 12 to 13, as row 15 is cut off at the bottom edge.
    int top = std::max(std::min(y0, y1) + firstRow, 0);
    int bottom = std::min(std::max(y0, y1) + firstRow, picture.height - 1);
    for (int row = top; row <= bottom; ++row) {
        for (int k = 0; k < kControlColumns; ++k) {
            out.push_back({picture.width + k, row, controlValue(flags, k)});
        }
    }
}

void applyControlPreview(CKnitgridDoc& doc, CellList& pending, CellList& saved) {
    bool complete = doc.m_pattern.size() >= doc.layerSize() &&
                    doc.m_rubber.size() >= doc.layerSize() && doc.m_combo.size() >= doc.layerSize();
    if (complete) {
        // The old preview is undone before the new one is read. Otherwise the saved list would
        // pick up previewed values as if they were the original ones.
        for (const CellEntry& entry : saved) {
            if (insideGrid(doc, entry)) writeAllLayers(doc, entry);
        }
    }
    saved.clear();
    if (complete) {
        for (const CellEntry& entry : pending) {
            if (!insideGrid(doc, entry)) continue;
            // An entry is saved only when it is about to be written, so the two lists can differ
            // in length if some entries fall outside the grid.
            saved.push_back(
                {entry.column, entry.row, doc.m_pattern[doc.cellIndex(entry.row, entry.column)]});
            writeAllLayers(doc, entry);
        }
    }
    pending.clear();
}

ControlGuideLines controlGuideLines(Point press, Point pointer, const ViewGeometry& geometry,
                                    PictureSize picture) {
    int s = geometry.cellSize();
    // When the view is scrolled past the last picture column this goes negative, and the final max
    // turns it into 0.
    int right = std::min((picture.width - geometry.firstColumn()) * s, geometry.clientWidth());
    // With 8-pixel cells, a press at y = 21 gives a top line at 16 and a pointer at 21 a bottom
    // line at 24; a pointer at exactly 24 stays at 24.
    return {press.y / s * s, (pointer.y + s - 1) / s * s, std::max(right, 0)};
}

}  // namespace knitgrid::view
