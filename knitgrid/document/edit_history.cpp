#include "knitgrid/document/edit_history.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "knitgrid/document/document_state.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {
namespace {

constexpr int kLayers = 3;

std::size_t rowBytes(std::int32_t stride) {
    return static_cast<std::size_t>(stride) * kLayers;
}

bool layersMatchGrid(const CKnitgridDoc& doc) {
    std::size_t size = doc.layerSize();
    return size > 0 && doc.m_pattern.size() == size && doc.m_rubber.size() == size &&
           doc.m_combo.size() == size;
}

// The three layers' copies of one row lie one after the other in `out`.
void copyRowOut(const CKnitgridDoc& doc, int row, std::uint8_t* out) {
    const auto stride = static_cast<std::size_t>(doc.m_stride);
    const std::size_t at = doc.cellIndex(row, 0);
    std::memcpy(out, doc.m_pattern.data() + at, stride);
    std::memcpy(out + stride, doc.m_rubber.data() + at, stride);
    std::memcpy(out + 2 * stride, doc.m_combo.data() + at, stride);
}

bool rowEquals(const CKnitgridDoc& doc, int row, const std::uint8_t* kept) {
    const auto stride = static_cast<std::size_t>(doc.m_stride);
    const std::size_t at = doc.cellIndex(row, 0);
    return std::memcmp(kept, doc.m_pattern.data() + at, stride) == 0 &&
           std::memcmp(kept + stride, doc.m_rubber.data() + at, stride) == 0 &&
           std::memcmp(kept + 2 * stride, doc.m_combo.data() + at, stride) == 0;
}

// Exchanges one row of the three layers with its kept copy, through a
// scratch row: three plain copies of cached bytes, which the C library does
// at full speed (a byte-wise or hand-written swap costs many times more).
void exchangeRow(CKnitgridDoc& doc, int row, std::uint8_t* kept, RowBytes& scratch) {
    const auto stride = static_cast<std::size_t>(doc.m_stride);
    const std::size_t at = doc.cellIndex(row, 0);
    scratch.resize(stride);
    std::uint8_t* tmp = scratch.data();
    for (std::uint8_t* cells : {doc.m_pattern.data(), doc.m_rubber.data(), doc.m_combo.data()}) {
        std::memcpy(tmp, cells + at, stride);
        std::memcpy(cells + at, kept, stride);
        std::memcpy(kept, tmp, stride);
        kept += stride;
    }
}

// A step's rows go back into the layers by trading buffers: the layers'
// rows are copied into `spare`, the kept rows into the layers, and the step
// keeps `spare`. Each byte is copied twice, where an exchange through one
// row copies it three times; a step larger than kTradeBuffersLimit goes
// through one row instead, so that it is never held twice.
constexpr std::size_t kTradeBuffersLimit = std::size_t{4} << 20;

void exchangeRowsByTrading(CKnitgridDoc& doc, const std::vector<std::int32_t>& rows,
                           RowBytes& keptCells, RowBytes& spare) {
    const auto stride = static_cast<std::size_t>(doc.m_stride);
    // The step takes this buffer: not much larger than it needs.
    if (spare.capacity() > 2 * keptCells.size()) spare = RowBytes();
    spare.clear();
    spare.resize(keptCells.size());
    std::uint8_t* out = spare.data();
    const std::uint8_t* kept = keptCells.data();
    for (std::int32_t row : rows) {
        const std::size_t at = doc.cellIndex(row, 0);
        for (std::uint8_t* cells :
             {doc.m_pattern.data(), doc.m_rubber.data(), doc.m_combo.data()}) {
            std::memcpy(out, cells + at, stride);
            std::memcpy(cells + at, kept, stride);
            out += stride;
            kept += stride;
        }
    }
    keptCells.swap(spare);
}

// Moves rows first .. last − 1 one row down (down) or up, in every layer: the
// row that leaves at one end comes in at the other.
void rotateRows(CKnitgridDoc& doc, int first, bool down) {
    const auto stride = static_cast<std::ptrdiff_t>(doc.m_stride);
    const auto begin = static_cast<std::ptrdiff_t>(doc.cellIndex(first, 0));
    const auto end = static_cast<std::ptrdiff_t>(doc.layerSize());
    for (std::vector<std::uint8_t>* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        auto b = layer->begin() + begin;
        auto e = layer->begin() + end;
        std::rotate(b, down ? e - stride : b + stride, e);
    }
}

}  // namespace

EditStep::EditStep(const EditStep& other)
    : m_kind(other.m_kind),
      m_nameId(other.m_nameId),
      m_stride(other.m_stride),
      m_height(other.m_height),
      m_rows(other.m_rows),
      m_cells(other.m_cells),
      m_document(other.m_document ? std::make_shared<DocumentState>(*other.m_document) : nullptr),
      m_serial(other.m_serial) {}

EditStep& EditStep::operator=(const EditStep& other) {
    if (this != &other) *this = EditStep(other);
    return *this;
}

RowSpan EditStep::touchedRows() const {
    switch (m_kind) {
        case StepKind::Rows:
            if (m_rows.empty()) return {};
            return {m_rows.front(), m_rows.back()};
        case StepKind::RowInsert:
        case StepKind::RowDelete:
            return {m_rows.front(), m_height - 1};
        case StepKind::Document:
            // The state kept is the other side; the grid of either side is
            // touched whole when layers were exchanged.
            if (m_document && m_document->withLayers) {
                return {0, std::max<int>(m_height, m_document->height) - 1};
            }
            return {};
    }
    return {};
}

std::size_t EditStep::bytes() const {
    std::size_t n =
        sizeof(EditStep) + m_cells.capacity() + m_rows.capacity() * sizeof(std::int32_t);
    if (m_document) n += m_document->bytes();
    return n;
}

void EditHistory::setBudget(std::size_t bytes) {
    m_budget = bytes;
}

void EditHistory::captureRows(const CKnitgridDoc& doc, int first, int last) {
    if (!layersMatchGrid(doc)) return;
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(doc.m_height) - 1);
    if (first > last) return;
    if (m_pendingStride != doc.m_stride ||
        m_rowSlot.size() != static_cast<std::size_t>(doc.m_height)) {
        dropPending();
        m_pendingStride = doc.m_stride;
        m_rowSlot.assign(static_cast<std::size_t>(doc.m_height), -1);
    }
    const std::size_t bytes = rowBytes(doc.m_stride);
    if (m_pendingCells.capacity() == 0 && m_spare.capacity() != 0) {
        m_pendingCells.swap(m_spare);
        m_pendingCells.clear();
    }
    for (int row = first; row <= last; ++row) {
        std::int32_t& slot = m_rowSlot[static_cast<std::size_t>(row)];
        if (slot >= 0) continue;
        slot = static_cast<std::int32_t>(m_pendingRows.size());
        m_pendingRows.push_back(row);
        m_pendingCells.resize(m_pendingCells.size() + bytes);
        copyRowOut(doc, row, m_pendingCells.data() + m_pendingCells.size() - bytes);
    }
}

void EditHistory::captureAllRows(const CKnitgridDoc& doc) {
    captureRows(doc, 0, doc.m_height - 1);
}

void EditHistory::dropPending() {
    for (std::int32_t row : m_pendingRows) {
        if (static_cast<std::size_t>(row) < m_rowSlot.size()) {
            m_rowSlot[static_cast<std::size_t>(row)] = -1;
        }
    }
    m_pendingRows.clear();
    m_pendingCells.clear();
}

bool EditHistory::commitRows(const CKnitgridDoc& doc, int nameId) {
    if (m_pendingRows.empty()) return false;
    if (m_pendingStride != doc.m_stride || !layersMatchGrid(doc) ||
        m_rowSlot.size() != static_cast<std::size_t>(doc.m_height)) {
        dropPending();
        return false;
    }
    const std::size_t bytes = rowBytes(doc.m_stride);
    EditStep step;
    step.m_kind = StepKind::Rows;
    step.m_nameId = nameId;
    step.m_stride = doc.m_stride;
    step.m_height = doc.m_height;
    // A dropped step's row list serves, so a step asks for no memory.
    step.m_rows = std::move(m_spareRows);
    step.m_rows.clear();
    if (std::is_sorted(m_pendingRows.begin(), m_pendingRows.end())) {
        // The usual case (one row, or rows captured top to bottom): the
        // pending buffer becomes the step's, rows the edit left as they were
        // squeezed out in place.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_pendingRows.size(); ++i) {
            const std::uint8_t* cells = m_pendingCells.data() + i * bytes;
            int row = m_pendingRows[i];
            if (rowEquals(doc, row, cells)) continue;
            step.m_rows.push_back(row);
            if (kept != i) std::memmove(m_pendingCells.data() + kept * bytes, cells, bytes);
            ++kept;
        }
        m_pendingCells.resize(kept * bytes);
        step.m_cells = std::move(m_pendingCells);
        m_pendingCells = {};
    } else {
        std::vector<std::size_t> order(m_pendingRows.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return m_pendingRows[a] < m_pendingRows[b];
        });
        for (std::size_t i : order) {
            const std::uint8_t* cells = m_pendingCells.data() + i * bytes;
            int row = m_pendingRows[i];
            if (rowEquals(doc, row, cells)) continue;
            step.m_rows.push_back(row);
            step.m_cells.insert(step.m_cells.end(), cells, cells + bytes);
        }
    }
    dropPending();
    if (step.m_rows.empty()) return false;
    if (step.m_cells.capacity() > 2 * step.m_cells.size()) step.m_cells.shrink_to_fit();
    push(doc, std::move(step));
    return true;
}

void EditHistory::recordRowShift(const CKnitgridDoc& doc, StepKind kind, int row, int nameId) {
    commitRows(doc, nameId);
    if (!layersMatchGrid(doc) || row < 0 || row >= doc.m_height) return;
    EditStep step;
    step.m_kind = kind;
    step.m_nameId = nameId;
    step.m_stride = doc.m_stride;
    step.m_height = doc.m_height;
    step.m_rows = {row};
    step.m_cells.resize(rowBytes(doc.m_stride));
    // The row that leaves the grid: the bottom row for an insert, the
    // deleted row for a delete.
    copyRowOut(doc, kind == StepKind::RowInsert ? doc.m_height - 1 : row, step.m_cells.data());
    push(doc, std::move(step));
}

void EditHistory::pushDocument(const CKnitgridDoc& doc, DocumentState before, int nameId) {
    commitRows(doc, nameId);
    EditStep step;
    step.m_kind = StepKind::Document;
    step.m_nameId = nameId;
    step.m_stride = doc.m_stride;
    step.m_height = doc.m_height;
    before.withNames = before.bmpPath != doc.m_bmpPath || before.hlyPath != doc.m_hlyPath ||
                       before.fileTitle != doc.m_fileTitle;
    step.m_document = std::make_shared<DocumentState>(std::move(before));
    push(doc, std::move(step));
}

void EditHistory::push(const CKnitgridDoc&, EditStep step) {
    // A new step ends the line of steps that could be redone.
    while (m_steps.size() > m_position) {
        m_bytes -= m_steps.back().bytes();
        m_steps.pop_back();
    }
    m_bytes += step.bytes();
    step.m_serial = m_nextSerial++;
    m_steps.push_back(std::move(step));
    ++m_position;
    while (m_steps.size() > 1 && (m_steps.size() > kMaxSteps || m_bytes > m_budget)) {
        m_bytes -= m_steps.front().bytes();
        // The oldest step's buffer serves the next capture: a full history
        // then records without asking for memory.
        if (m_steps.front().m_cells.capacity() > m_spare.capacity()) {
            m_spare = std::move(m_steps.front().m_cells);
        }
        m_spareRows = std::move(m_steps.front().m_rows);
        // The state the dropped step made is now where undo ends.
        m_baseSerial = m_steps.front().m_serial;
        m_steps.pop_front();
        --m_position;
    }
    notifyCells(&m_steps.back());
    notify();
}

const EditStep* EditHistory::undoStep() const {
    return canUndo() ? &m_steps[m_position - 1] : nullptr;
}

const EditStep* EditHistory::redoStep() const {
    return canRedo() ? &m_steps[m_position] : nullptr;
}

namespace {

// Undo and redo of a shift exchange the kept row with the one that comes
// back in; `forward` redoes the shift, otherwise it is undone.
void applyShift(CKnitgridDoc& doc, StepKind kind, int row, std::uint8_t* kept, bool forward,
                RowBytes& scratch) {
    const int bottom = doc.m_height - 1;
    bool insert = kind == StepKind::RowInsert;
    if (forward) {
        // Insert: rows move down, the bottom row comes round to `row` and
        // is kept, a blank row takes its place. Delete: rows move up, the
        // deleted row comes round to the bottom and is kept.
        rotateRows(doc, row, insert);
        exchangeRow(doc, insert ? row : bottom, kept, scratch);
    } else {
        exchangeRow(doc, insert ? row : bottom, kept, scratch);
        rotateRows(doc, row, !insert);
    }
}

}  // namespace

// Undoes (forward false) or redoes a step: kept rows and the document's swap
// places, a row shift runs back or again. A grid step refuses a grid that is
// no longer the one it was recorded on.
bool EditHistory::applyStep(CKnitgridDoc& doc, EditStep& step, bool forward, RowBytes& scratch) {
    if (step.m_kind != StepKind::Document &&
        (step.m_stride != doc.m_stride || step.m_height != doc.m_height || !layersMatchGrid(doc))) {
        return false;
    }
    switch (step.m_kind) {
        case StepKind::Rows:
            if (step.m_cells.size() <= kTradeBuffersLimit) {
                exchangeRowsByTrading(doc, step.m_rows, step.m_cells, scratch);
                break;
            }
            for (std::size_t i = 0; i < step.m_rows.size(); ++i) {
                exchangeRow(doc, step.m_rows[i], step.m_cells.data() + i * rowBytes(step.m_stride),
                            scratch);
            }
            break;
        case StepKind::RowInsert:
        case StepKind::RowDelete:
            applyShift(doc, step.m_kind, step.m_rows.front(), step.m_cells.data(), forward,
                       scratch);
            break;
        case StepKind::Document:
            exchangeDocument(doc, *step.m_document);
            break;
    }
    return true;
}

const EditStep* EditHistory::undo(CKnitgridDoc& doc) {
    if (!canUndo()) return nullptr;
    commitRows(doc, text::kStepEdit);
    EditStep& step = m_steps[m_position - 1];
    const std::size_t held = step.bytes();
    if (!applyStep(doc, step, false, m_scratch)) {
        clear();
        return nullptr;
    }
    m_bytes = m_bytes - held + step.bytes();  // a traded buffer may differ in capacity
    --m_position;
    dropPending();
    notifyCells(&step);
    notify();
    return &step;
}

const EditStep* EditHistory::redo(CKnitgridDoc& doc) {
    // An edit under way ends the steps that could be redone.
    commitRows(doc, text::kStepEdit);
    if (!canRedo()) return nullptr;
    EditStep& step = m_steps[m_position];
    const std::size_t held = step.bytes();
    if (!applyStep(doc, step, true, m_scratch)) {
        clear();
        return nullptr;
    }
    m_bytes = m_bytes - held + step.bytes();
    ++m_position;
    dropPending();
    notifyCells(&step);
    notify();
    return &step;
}

std::uint64_t EditHistory::stateId() const {
    return m_position > 0 ? m_steps[m_position - 1].m_serial : m_baseSerial;
}

void EditHistory::clear() {
    dropPending();
    m_baseSerial = m_nextSerial++;
    m_steps.clear();
    m_spare = {};
    m_position = 0;
    m_bytes = 0;
    notifyCells(nullptr);
    notify();
}

void EditHistory::gridReplaced() {
    dropPending();
    m_rowSlot.clear();
    m_pendingStride = 0;
    if (m_commandDepth == 0) {
        clear();
    } else {
        notifyCells(nullptr);
    }
}

void EditHistory::notify() const {
    if (onChanged) onChanged();
}

void EditHistory::notifyCells(const EditStep* step) const {
    if (onCellsChanged) onCellsChanged(step);
}

}  // namespace knitgrid
