#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "knitgrid/document/row_span.h"

namespace knitgrid {

class CKnitgridDoc;
struct DocumentState;

// An allocator that leaves new bytes as they are: the history's buffers are
// always written right after they grow, so zeroing them first would double
// the cost of keeping a row.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using RowBytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

// The rows of the grid a step changed, first to last inclusive; empty when
// `last` < `first` (a step that touched no cell of the grid, such as a
// change of the cycle table).
enum class StepKind : std::uint8_t {
    Rows,       // some rows of the three layers (control area included)
    RowInsert,  // a blank row inserted, the rows below moved down
    RowDelete,  // a row deleted, the rows below moved up
    Document,   // a document command: the state it replaced
};

// One step of the history. It holds the other side of the change: before an
// undo the state before the edit, after it the state the edit made, so undo
// and redo both exchange it with the document.
class EditStep {
  public:
    EditStep() = default;
    // A copy holds its own copy of a document state.
    EditStep(const EditStep& other);
    EditStep& operator=(const EditStep& other);
    EditStep(EditStep&&) noexcept = default;
    EditStep& operator=(EditStep&&) noexcept = default;
    ~EditStep() = default;

    StepKind kind() const { return m_kind; }
    // Text id of the step's name ("Pen", "Resize" ...).
    int nameId() const { return m_nameId; }
    // The rows of the grid the step changed. For a document step that
    // replaced the layers, every row of the grid it made.
    RowSpan touchedRows() const;
    // For a Rows step the changed rows, ascending; empty otherwise.
    const std::vector<std::int32_t>& rows() const { return m_rows; }
    // Memory the step holds, in bytes.
    std::size_t bytes() const;

  private:
    friend class EditHistory;
    StepKind m_kind = StepKind::Rows;
    int m_nameId = 0;
    std::int32_t m_stride = 0;  // the grid the step belongs to
    std::int32_t m_height = 0;
    std::vector<std::int32_t> m_rows;  // Rows: the rows; shifts: the one row
    // Rows: per row the pattern, rubber and combo row, stride bytes each.
    // Shifts: the one row that leaves the grid (three layers).
    RowBytes m_cells;
    std::shared_ptr<DocumentState> m_document;
    std::uint64_t m_serial = 0;  // which step this is, see EditHistory::stateId
};

// The history's line of steps, oldest first, in slots that are used again:
// once the history is full, a new step takes the slot the oldest left, so
// recording a step asks for no memory. Slots do not move while steps are
// added and dropped (a step's address stays valid).
class StepRing {
  public:
    explicit StepRing(std::size_t capacity) : m_capacity(capacity) {}
    std::size_t size() const { return m_count; }
    EditStep& operator[](std::size_t i) { return m_slots[slot(i)]; }
    const EditStep& operator[](std::size_t i) const { return m_slots[slot(i)]; }
    EditStep& front() { return (*this)[0]; }
    EditStep& back() { return (*this)[m_count - 1]; }
    // The caller keeps the size within the capacity.
    void push_back(EditStep&& step) {
        if (m_slots.empty()) m_slots.resize(m_capacity);
        (*this)[m_count++] = std::move(step);
    }
    // What the step held is freed (or taken out by the caller first).
    void pop_back() { (*this)[--m_count] = EditStep(); }
    void pop_front() {
        front() = EditStep();
        m_first = slot(1);
        --m_count;
    }
    void clear() {
        m_slots.clear();
        m_first = 0;
        m_count = 0;
    }

  private:
    // Without a division: i is below the capacity.
    std::size_t slot(std::size_t i) const {
        std::size_t at = m_first + i;
        return at >= m_capacity ? at - m_capacity : at;
    }

    std::size_t m_capacity;
    std::vector<EditStep> m_slots;
    std::size_t m_first = 0;
    std::size_t m_count = 0;
};

// The document's undo history: a line of steps, each recording only what it
// changed. Edits of cells capture the rows they are about to write (all three
// layers, control area included) and commit them as one step when the
// gesture ends; rows that came out unchanged are dropped then. Document
// commands record the state they replace. The history holds at most
// kMaxSteps steps and kDefaultBudget bytes; the oldest go first, the newest
// step is always kept.
class EditHistory {
  public:
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kDefaultBudget = std::size_t{512} << 20;

    EditHistory() = default;

    void setBudget(std::size_t bytes);
    std::size_t budget() const { return m_budget; }

    // Before rows first .. last (clipped to the grid) are written: their
    // present cells are kept for the step the edit will make. Cheap for rows
    // already kept.
    void captureRows(const CKnitgridDoc& doc, int first, int last);
    void captureAllRows(const CKnitgridDoc& doc);
    bool hasPending() const { return !m_pendingRows.empty(); }
    // The rows captured for the edit under way, in the order they were
    // captured; a superset of the rows it has written so far.
    const std::vector<std::int32_t>& pendingRows() const { return m_pendingRows; }
    // The captured rows that changed become one step named `nameId`; whether
    // a step was recorded (none when nothing changed).
    bool commitRows(const CKnitgridDoc& doc, int nameId);
    // Records a row insert or delete at `row` before the document's rows
    // move (kind RowInsert or RowDelete); pending rows are committed first.
    void recordRowShift(const CKnitgridDoc& doc, StepKind kind, int row, int nameId);
    // Records a document command by the state it replaced (captured before
    // it ran, see captureDocument); pending rows are committed first.
    void pushDocument(const CKnitgridDoc& doc, DocumentState before, int nameId);

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < m_steps.size(); }
    // The step an undo or redo would apply; null for none.
    const EditStep* undoStep() const;
    const EditStep* redoStep() const;
    // Applies the step and returns it; null when there is none or when it
    // does not belong to the present grid (the history is then emptied).
    const EditStep* undo(CKnitgridDoc& doc);
    const EditStep* redo(CKnitgridDoc& doc);

    std::size_t undoCount() const { return m_position; }
    std::size_t redoCount() const { return m_steps.size() - m_position; }
    std::size_t stepCount() const { return m_steps.size(); }
    std::size_t bytes() const { return m_bytes; }
    const EditStep& step(std::size_t i) const { return m_steps[i]; }

    // Names the document state the history stands at: the same number
    // whenever undo and redo come back to the same state, a new one after
    // every new step (pending rows are not yet a step) and after clear().
    // The window keeps the numbers of the states that are in their files.
    std::uint64_t stateId() const;

    // Everything forgotten, pending rows too.
    void clear();
    // The grid was replaced by a path that records no step: the steps no
    // longer fit it and go, unless a recorded document command is running
    // (between beginCommand and endCommand), which will record the change.
    void gridReplaced();
    void beginCommand() { ++m_commandDepth; }
    void endCommand() {
        if (m_commandDepth > 0) --m_commandDepth;
    }

    // Called whenever what undo or redo would do changes.
    std::function<void()> onChanged;
    // Called with every step as it is recorded, undone or redone, and with
    // null when the grid may have changed as a whole (it was replaced, or
    // the history was emptied). A row shift is recorded before its rows
    // move: whoever listens takes note and looks at the cells later.
    std::function<void(const EditStep*)> onCellsChanged;

  private:
    static bool applyStep(CKnitgridDoc& doc, EditStep& step, bool forward, RowBytes& scratch);
    void push(const CKnitgridDoc& doc, EditStep step);
    void dropPending();
    void notify() const;
    void notifyCells(const EditStep* step) const;

    StepRing m_steps{kMaxSteps + 1};  // one more: a new step comes before the oldest goes
    std::size_t m_position = 0;       // steps applied; the next undo is m_steps[m_position - 1]
    std::size_t m_bytes = 0;
    std::size_t m_budget = kDefaultBudget;
    int m_commandDepth = 0;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_baseSerial = 0;  // the state before the oldest step kept

    // Rows captured for the step under way, and where each row's copy is.
    std::vector<std::int32_t> m_pendingRows;
    RowBytes m_pendingCells;
    RowBytes m_spare;                       // a dropped step's buffer, for the next capture
    std::vector<std::int32_t> m_spareRows;  // a dropped step's row list, for the next step
    RowBytes m_scratch;                     // a row, or a small step's rows, for exchanging them
    std::vector<std::int32_t> m_rowSlot;    // per grid row: index into m_pendingRows, or −1
    std::int32_t m_pendingStride = 0;
};

}  // namespace knitgrid
