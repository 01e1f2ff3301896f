/*
 * Shifts rows within the pattern, rubber and combo layers to insert or delete one. Both operations
 * check the press first, then record the shift in the history, and only then move the cells. Each
 * layer is a flat array of rows one stride long, so a shift is a single overlapping copy followed
 * by blanking the freed row.
 */
#include "knitgrid/view/edit/row_edit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "knitgrid/document/history_text_ids.h"

namespace knitgrid::view {
namespace {

// The layers must be full size as well, since the copies below run up to layerSize() without
// further checks.
bool pressOnRow(const CKnitgridDoc& doc, int column, int row) {
    return column >= 0 && column < doc.m_stride && row >= 0 && row < doc.m_height &&
           doc.m_pattern.size() >= doc.layerSize() && doc.m_rubber.size() >= doc.layerSize() &&
           doc.m_combo.size() >= doc.layerSize();
}

std::array<std::vector<std::uint8_t>*, 3> allLayers(CKnitgridDoc& doc) {
    return {&doc.m_pattern, &doc.m_rubber, &doc.m_combo};
}

}  // namespace

bool insertRow(CKnitgridDoc& doc, int column, int row) {
    if (!pressOnRow(doc, column, row)) return false;
    // Recorded while the layers still hold their old rows, including the bottom row that the shift
    // overwrites.
    doc.m_history.recordRowShift(doc, StepKind::RowInsert, row, text::kStepInsertRow);
    auto start = static_cast<std::ptrdiff_t>(doc.cellIndex(row, 0));
    auto end = static_cast<std::ptrdiff_t>(doc.layerSize());
    for (std::vector<std::uint8_t>* layer : allLayers(doc)) {
        auto first = layer->begin();
        // The target overlaps the source one row further on, so copying runs from the end; going
        // forward would repeat the first row all the way down. Inserting at row 1 turns A B C D
        // into A, blank, B, C.
        std::copy_backward(first + start, first + end - doc.m_stride, first + end);
        std::fill(first + start, first + start + doc.m_stride, kBaseIndex);
    }
    return true;
}

bool deleteRow(CKnitgridDoc& doc, int column, int row) {
    if (!pressOnRow(doc, column, row)) return false;
    doc.m_history.recordRowShift(doc, StepKind::RowDelete, row, text::kStepDeleteRow);
    auto start = static_cast<std::ptrdiff_t>(doc.cellIndex(row, 0));
    auto end = static_cast<std::ptrdiff_t>(doc.layerSize());
    for (std::vector<std::uint8_t>* layer : allLayers(doc)) {
        auto first = layer->begin();
        // Here the target lies before the source, so a forward copy is right. Deleting row 1 turns
        // A B C D into A, C, D, blank; for the bottom row the copy is empty and only the fill
        // acts.
        std::copy(first + start + doc.m_stride, first + end, first + start);
        std::fill(first + end - doc.m_stride, first + end, kBaseIndex);
    }
    return true;
}

}  // namespace knitgrid::view
