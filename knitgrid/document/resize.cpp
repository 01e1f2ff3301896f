/*
 * Changes the size of a document's grid and its machine type. A resize checks the request before
 * it touches anything, then adjusts the cycle records, rebuilds the three layers from the old
 * dimensions, and stores the new dimensions before undo is reset and the views are told. The
 * dialog helpers map between radio buttons and machine types.
 */
#include "knitgrid/document/resize.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

// A layer of the new size with the old layer's top-left cells and control area.
std::vector<std::uint8_t> resizedLayer(const std::vector<std::uint8_t>& old, int oldWidth,
                                       int oldHeight, int newWidth, int newHeight) {
    auto oldStride = static_cast<std::size_t>(oldWidth + kControlColumns);
    auto newStride = static_cast<std::size_t>(newWidth + kControlColumns);
    // The fill covers the control columns too, so added rows start with kBaseIndex in every
    // column.
    std::vector<std::uint8_t> layer(newStride * static_cast<std::size_t>(newHeight), kBaseIndex);
    auto keptColumns = static_cast<std::size_t>(std::min(oldWidth, newWidth));
    for (int r = 0; r < std::min(oldHeight, newHeight); ++r) {
        auto from =
            old.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * oldStride);
        auto to =
            layer.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * newStride);
        std::copy(from, from + static_cast<std::ptrdiff_t>(keptColumns), to);
        // The control columns sit right after the grid cells, so they move with the width. Going
        // from 10 columns to 6, cells 0 to 5 stay and the controls move from column 10 to column
        // 6.
        std::copy(from + oldWidth, from + oldWidth + kControlColumns, to + newWidth);
    }
    return layer;
}

}  // namespace

void followHeightInCycles(CKnitgridDoc& doc, int oldHeight, int newHeight) {
    int inUse = std::clamp(doc.m_cycleCount, 0, kMaxCycles);
    // When the height shrinks, the difference wraps and the later addition wraps back: from 500 to
    // 400 the growth is 65436, and 450 cycles become 65886 - 65536 = 350.
    auto growth = static_cast<std::uint16_t>(newHeight - oldHeight);
    for (int i = 0; i < inUse; ++i) {
        CycleRecord& record = doc.m_cycles[static_cast<std::size_t>(i)];
        if (record.end != static_cast<std::uint16_t>(oldHeight)) continue;
        record.end = static_cast<std::uint16_t>(newHeight);
        record.cycles = static_cast<std::uint16_t>(record.cycles + growth);
    }
}

int resizeDocument(CKnitgridDoc& doc, int width, int height) {
    if (!doc.hasPicture()) return text::kNoPicture;
    switch (checkGridSize(width, height)) {
        case SizeCheck::Ok:
            break;
        case SizeCheck::OutOfRange:
            return text::kSizeOutOfRange;
        case SizeCheck::TooLarge:
            return text::kSizeTooLarge;
    }
    // The layers are still laid out by the old width, so both old dimensions are kept until all
    // three are rebuilt.
    int oldWidth = doc.m_width;
    int oldHeight = doc.m_height;
    followHeightInCycles(doc, oldHeight, height);
    for (int which : {kPatternLayer, kRubberLayer, kComboLayer}) {
        std::vector<std::uint8_t>& layer = *doc.layer(which);
        layer = resizedLayer(layer, oldWidth, oldHeight, width, height);
    }
    doc.m_height = static_cast<std::int16_t>(height);
    doc.m_width = static_cast<std::int16_t>(width);
    doc.m_stride = width + kControlColumns;
    // Must follow the new stride, which it is given.
    doc.ResetUndo(doc.m_stride, height);
    doc.UpdateAllViews();
    return 0;
}

namespace machine_type_dialog {

std::optional<int> buttonFor(int machineType) {
    switch (machineType) {
        case 5:
            return kButton5F;
        case 6:
            return kButton6F;
        case 7:
            return kButton8F;
        default:
            return std::nullopt;
    }
}

// The inverse of buttonFor for types 5, 6 and 7: type 7 selects 1160, which gives 7 again. Every
// button other than the first two counts as 7.
int machineTypeOf(int button) {
    switch (button) {
        case kButton5F:
            return 5;
        case kButton6F:
            return 6;
        default:
            return 7;
    }
}

}  // namespace machine_type_dialog

void applyMachineTypeCommand(CKnitgridDoc& doc, int chosen) {
    doc.m_machineType = static_cast<std::int16_t>(chosen);
    doc.ApplyMachineType(chosen);
}

}  // namespace knitgrid
