/*
 * Sets up the document and replaces its grid, three equal layers of one byte a cell. NewFile lets
 * checkGridSize pass the size before replaceGrid fills the layers, then resets the cycle table,
 * the colours and the HLY name. replaceGridByRows makes no check, and leaves the filling of each
 * row to its caller. Both set the stride before the layers, because layerSize and cellIndex
 * multiply by it, and both end by telling the undo history. The window layer is reached through
 * callbacks that may be unset.
 */
#include "knitgrid/document/knitgrid_doc.h"

#include "common/large_buffer.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

constexpr int kMachineType5F = 5;
constexpr int kMachineType6F = 6;
constexpr int kMachineType8F = 7;
constexpr std::int16_t kSlotsPerCFeeder = 3;
constexpr std::int16_t kSlotsOfLastFeeder = 1;

}  // namespace

SizeCheck checkGridSize(int width, int height) {
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        return SizeCheck::OutOfRange;
    }
    // The control columns count too: 32767 × 1024 cells alone would fit the limit of 33554432, but
    // 32783 × 1024 = 33569792 is TooLarge.
    std::size_t cells =
        static_cast<std::size_t>(width + kControlColumns) * static_cast<std::size_t>(height);
    return cells > kMaxGridCells ? SizeCheck::TooLarge : SizeCheck::Ok;
}

int normalisedMachineType(int requested) {
    if (requested == kMachineType5F || requested == kMachineType6F) return requested;
    return kMachineType8F;
}

// Type 6 gives 3, 3, 3, 3, 3, 1, whose sum 16 equals slotTotal(). The type must be at least 1, as
// back() needs an element.
std::vector<std::int16_t> feederSlotsFor(int machineType) {
    std::vector<std::int16_t> slots(static_cast<std::size_t>(machineType), kSlotsPerCFeeder);
    slots.back() = kSlotsOfLastFeeder;
    return slots;
}

CKnitgridDoc::CKnitgridDoc(AppState& app) : m_app(app) {
    // setup.ini may hold anything; the rest of the program needs 5, 6 or 7.
    int type = app.m_defaultMachineType;
    // The fallback here is 6, while normalisedMachineType falls back to 7, so the two are not
    // interchangeable.
    m_machineType = static_cast<std::int16_t>(type == kMachineType5F || type == kMachineType6F ||
                                                      type == kMachineType8F
                                                  ? type
                                                  : kMachineType6F);
    m_feederSlots = feederSlotsFor(m_machineType);
    m_fileTitle = app.LoadText(text::kUnnamed);
}

std::vector<std::uint8_t>* CKnitgridDoc::layer(int which) {
    switch (which) {
        case kPatternLayer:
            return &m_pattern;
        case kRubberLayer:
            return &m_rubber;
        case kComboLayer:
            return &m_combo;
        default:
            return nullptr;
    }
}

const std::vector<std::uint8_t>* CKnitgridDoc::layer(int which) const {
    // The cast is sound because the other overload only picks an address and changes no member.
    return const_cast<CKnitgridDoc*>(this)->layer(which);
}

SizeCheck CKnitgridDoc::NewFile(int width, int height) {
    SizeCheck check = checkGridSize(width, height);
    if (check != SizeCheck::Ok) return check;
    replaceGrid(width, height);
    m_importedSlots.clear();
    m_activeLayer = kPatternLayer;
    m_app.resetColorTable();
    // The end H is one past the last row; cycleRecordRows clips it, so height 100 knits rows 0 ..
    // 99 once.
    m_cycles[0] =
        CycleRecord{0, static_cast<std::uint16_t>(m_height), static_cast<std::uint16_t>(m_height)};
    m_cycleCount = 1;
    // A new picture is in no file yet: Save asks for a name rather than
    // write over the file the previous picture came from.
    m_hlyPath.clear();
    m_fileTitle = m_app.LoadText(text::kUnnamed);
    RefreshColorBar();
    UpdateAllViews();
    return SizeCheck::Ok;
}

void CKnitgridDoc::replaceGrid(int width, int height) {
    // The narrowing loses nothing as long as checkGridSize has held both sides to 32767.
    m_width = static_cast<std::int16_t>(width);
    m_height = static_cast<std::int16_t>(height);
    m_stride = m_width + kControlColumns;
    for (std::vector<std::uint8_t>* layer : {&m_pattern, &m_rubber, &m_combo}) {
        // Emptied first, so that a growing buffer has no old cells to carry over.
        layer->clear();
        common::reserveLarge(*layer, layerSize());
        layer->assign(layerSize(), kBaseIndex);
    }
    ResetUndo(m_stride, m_height);
}

void CKnitgridDoc::replaceGridByRows(
    int width, int height, const std::function<void(int row, const LayerRows& cells)>& writeRow) {
    m_width = static_cast<std::int16_t>(width);
    m_height = static_cast<std::int16_t>(height);
    m_stride = m_width + kControlColumns;
    const auto stride = static_cast<std::size_t>(m_stride);
    const auto rows = static_cast<std::size_t>(m_height);
    common::RowFiller pattern(m_pattern, stride, rows);
    common::RowFiller rubber(m_rubber, stride, rows);
    common::RowFiller combo(m_combo, stride, rows);
    for (int r = 0; r < m_height; ++r) {
        // The row pointers are fetched anew for each row, and a row is committed only after
        // writeRow has filled it.
        writeRow(r, LayerRows{pattern.row(), rubber.row(), combo.row()});
        pattern.commit();
        rubber.commit();
        combo.commit();
    }
    ResetUndo(m_stride, m_height);
}

void CKnitgridDoc::ApplyMachineType(int requested) {
    m_machineType = static_cast<std::int16_t>(normalisedMachineType(requested));
    m_feederSlots = feederSlotsFor(m_machineType);
    // Called last, so that the listener finds type and slot counts in step.
    if (onMachineTypeApplied) onMachineTypeApplied();
}

void CKnitgridDoc::ResetUndo(int /*rowLength*/, int /*height*/) {
    m_history.gridReplaced();
}

void CKnitgridDoc::UpdateAllViews() const {
    if (onUpdateAllViews) onUpdateAllViews();
}

void CKnitgridDoc::RefreshColorBar() const {
    if (onRefreshColorBar) onRefreshColorBar();
}

}  // namespace knitgrid
