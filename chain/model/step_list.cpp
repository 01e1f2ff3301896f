// The step list: selecting and moving through steps, adding, deleting,
// copying steps and importing a mode file.

#include <algorithm>
#include <vector>

#include "chain/model/chain_editor.h"

namespace chain {

// Moving through the program tells the history where the next change is
// made; a command's own showing of a step does not.
void ChainEditor::selectStep(int row) {
    // The row is stored even when it names no step, such as -1 for no selection; in that case the
    // step on display is left alone.
    m_stepSelection = row;
    if (row >= 0 && row < m_program.stepCount) showStep(row, true);
    noteView();
}

std::optional<int> ChainEditor::stepKey(bool down) {
    const int row = m_stepSelection;
    const int target = down ? row + 1 : row - 1;
    // A row of -1 means nothing is selected: down then goes to row 0, while up is refused, as it
    // is from row 0. In an empty program target 0 already fails the last test.
    if (row < -1 || (!down && row <= 0) || target < 0 || target >= m_program.stepCount) {
        return std::nullopt;
    }
    m_stepSelection = target;
    showStep(target, true);
    noteView();
    return target;
}

std::optional<int> ChainEditor::previousStep() {
    if (m_currentStep <= 1) return std::nullopt;
    // m_currentStep counts from 1 and rows from 0, so the step before number 5 is row 3.
    const int row = m_currentStep - 2;
    showStep(row, true);
    noteView();
    return row;
}

std::optional<int> ChainEditor::nextStep() {
    // Zero means that no step is shown. Otherwise the 1-based number of the current step is also
    // the row of the next one.
    if (m_currentStep == 0 || m_currentStep >= m_program.stepCount) return std::nullopt;
    const int row = m_currentStep;
    showStep(row, true);
    noteView();
    return row;
}

// The caller must have checked that the steps fit within kMaxSteps, and `inserted` must not point
// into the program's own steps, which move before it is read.
void ChainEditor::insertSteps(int at, std::span<const ChainStep> inserted) {
    auto& steps = m_program.steps;
    const auto first = steps.begin() + at;
    const auto end = steps.begin() + m_program.stepCount;
    const auto count = static_cast<std::ptrdiff_t>(inserted.size());
    // Moving from the back keeps overlapping steps intact. Inserting 2 steps at row 2 of 5 moves
    // rows 2 to 4 to rows 4 to 6.
    std::move_backward(first, end, end + count);
    std::copy(inserted.begin(), inserted.end(), first);
    m_program.stepCount += static_cast<int>(inserted.size());
}

EditRefusal ChainEditor::addStep(int positionCode, int selectedRow, int* newRow) {
    if (m_program.stepCount >= kMaxSteps) return EditRefusal::StepCapacity;
    // With a valid selection the new step goes in front of the selected one and takes over its
    // row; otherwise it is appended.
    const bool insert = selectedRow >= 0 && selectedRow < m_program.stepCount;
    const int row = insert ? selectedRow : m_program.stepCount;
    ChainStep step = m_program.stepTemplate;
    step.position = static_cast<std::uint8_t>(positionCode);
    insertSteps(row, std::span(&step, 1));
    m_stepSelection = row;
    showStep(row, true);
    recordChange("Add Step");
    if (newRow != nullptr) *newRow = row;
    return EditRefusal::None;
}

void ChainEditor::changeStepPosition(int row, int positionCode) {
    // An invalid row is ignored without adding an entry to the history.
    if (row < 0 || row >= m_program.stepCount) return;
    m_program.steps[static_cast<std::size_t>(row)].position =
        static_cast<std::uint8_t>(positionCode);
    recordChange("Change Position");
}

std::optional<int> ChainEditor::deleteStep(int selectedRow) {
    if (selectedRow < 0 || selectedRow >= m_program.stepCount) return std::nullopt;
    auto& steps = m_program.steps;
    // The steps behind close the gap; when the last step is deleted this range is empty and only
    // the count drops.
    std::move(steps.begin() + selectedRow + 1, steps.begin() + m_program.stepCount,
              steps.begin() + selectedRow);
    --m_program.stepCount;
    if (m_program.stepCount == 0) {
        clearStepFields();
        recordChange("Delete Step");
        return std::nullopt;
    }
    // After the last of 5 steps is deleted, row 3 is shown but the result is empty; after deleting
    // row 1, the step that moved up into row 1 is shown and 1 is returned.
    const int row = std::min(selectedRow, m_program.stepCount - 1);
    showStep(row, true);
    recordChange("Delete Step");
    if (selectedRow < m_program.stepCount) return selectedRow;
    return std::nullopt;  // the deleted step was the last: no row at its index
}

EditRefusal ChainEditor::copySteps(int from, int to, int copyTo) {
    const int count = m_program.stepCount;
    // from, to and copyTo count from 1. copyTo may be one past the last step, which appends the
    // copies.
    const bool valid = from >= 1 && from <= to && to <= count && copyTo >= 1 &&
                       copyTo <= count + 1 && count + (to - from + 1) <= kMaxSteps;
    if (!valid) return EditRefusal::StepCopyRange;
    // The copies are taken before anything moves.
    const std::vector<ChainStep> copies(m_program.steps.begin() + (from - 1),
                                        m_program.steps.begin() + to);
    insertSteps(copyTo - 1, copies);
    const int inserted = static_cast<int>(copies.size());
    // Selection and current step keep following the same steps. Copying steps 2 to 3 to place 5
    // moves a selected row 4 to row 6 and current step 5 to 7; a selection of -1 is never moved.
    if (m_stepSelection >= copyTo - 1) m_stepSelection += inserted;
    if (m_currentStep >= copyTo) {
        m_currentStep += inserted;
        field(FieldId::Step) = m_currentStep;
    }
    recordChange("Copy Steps");
    return EditRefusal::None;
}

EditRefusal ChainEditor::importModeRecords(std::span<const StepRecord> records) {
    if (records.empty()) return EditRefusal::None;  // the current step stays shown
    const int count = static_cast<int>(records.size());
    if (m_program.stepCount + count > kMaxSteps) return EditRefusal::ImportCapacity;
    // Used as a row, the 1-based current step is the place right after it, or the start when no
    // step is shown. The capacity check above also keeps the slots read below within the array,
    // even those past stepCount.
    const int at = m_currentStep;
    // A record does not carry every field: those it lacks come from the step
    // that held the slot before the move.
    std::vector<ChainStep> imported(m_program.steps.begin() + at,
                                    m_program.steps.begin() + at + count);
    for (std::size_t i = 0; i < imported.size(); ++i)
        readChaStepRecord(records[i], imported[i]);
    insertSteps(at, imported);
    showStep(at, false);
    m_stepSelection = at;
    recordChange("Mode Import");
    return EditRefusal::None;
}

}  // namespace chain
