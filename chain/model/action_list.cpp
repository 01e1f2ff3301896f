// The action list of the shown action group. List row r names the r-th
// non-empty slot; before any edit the group's actions are closed up so that
// rows and slots coincide (a group read from a file may have gaps).

#include <algorithm>

#include "chain/model/chain_editor.h"
#include "chain/model/timing.h"

namespace chain {

// The shown group's number counts from 1 and the table from 0, so group 3 is entry 2. There is no
// range check here; showActionGroup keeps a bad index out of the field.
ActionGroup& ChainEditor::shownGroup() {
    return m_program.actionGroups[static_cast<std::size_t>(shownActionGroup() - 1)];
}

const ActionGroup& ChainEditor::shownGroup() const {
    return m_program.actionGroups[static_cast<std::size_t>(shownActionGroup() - 1)];
}

// Maps list rows to slots: with slots 0, 2 and 5 in use, row 1 is slot 2. When no group is shown
// the result is empty, so callers that check a row against its size turn back before touching a
// group.
std::vector<int> ChainEditor::listedSlots() const {
    std::vector<int> slots;
    if (!m_actionGroupShown) return slots;
    const auto& actions = shownGroup().actions;
    for (std::size_t s = 0; s < actions.size(); ++s) {
        if (!actions[s].isEmpty()) slots.push_back(static_cast<int>(s));
    }
    return slots;
}

void ChainEditor::compactShownGroup() {
    auto& actions = shownGroup().actions;
    // The partition is stable because the order of the actions is the order of the rows: A, empty,
    // B becomes A, B, empty. The tail is then reset to default actions.
    auto end = std::stable_partition(actions.begin(), actions.end(),
                                     [](const ValveAction& a) { return !a.isEmpty(); });
    std::fill(end, actions.end(), ValveAction{});
}

void ChainEditor::showActionGroup(int index) {
    // A step read from a file may name a group that does not exist: the panel
    // then lists nothing and its track fields are cleared rather than left
    // showing another group's numbers. The group field keeps its last group
    // so that it never indexes past the table.
    m_actionGroupShown = index >= 0 && index < kActionGroupCount;
    if (m_actionGroupShown) {
        // Set before shownGroup() is called, since that finds the group through this number.
        field(FieldId::ShownGroup) = index + 1;
        const ActionGroup& group = shownGroup();
        for (int k = 0; k < kTracksPerGroup; ++k)
            field(trackField(k)) = group.tracks[static_cast<std::size_t>(k)];
    }
}

EditRefusal ChainEditor::actionAddRefusal() const {
    if (!m_actionGroupShown) return EditRefusal::ActionGroupNumber;
    if (shownGroup().usedCount() >= kActionsPerGroup) return EditRefusal::ActionGroupFull;
    return EditRefusal::None;
}

// Showing a group edits nothing in the program, so it is noted as a view and not recorded as a
// change.
void ChainEditor::listActionGroup(int index) {
    showActionGroup(index);
    noteView();
}

std::vector<ActionRow> ChainEditor::actionRows() const {
    // Timing is judged against the current step, so warnings need a step to be selected (0 means
    // none) and the shown group to be the one in the Act field.
    const bool warnings = shownActionGroup() == fieldValue(FieldId::Act) && m_currentStep != 0;
    std::vector<ActionRow> rows;
    for (int slot : listedSlots()) {
        const ValveAction& action = shownGroup().actions[static_cast<std::size_t>(slot)];
        ActionRow row;
        row.air = {std::to_string(action.valve), kBlack};
        const bool knownMode = action.ioMode < kIoModeCount;
        row.io = {std::string(ioModeName(action.ioMode)),
                  knownMode ? (isInMode(action.ioMode) ? kGreen : kRed) : kBlack};
        // A linked angle has no number of its own, so it shows the link text and skips the timing
        // check.
        if (action.angle == kLinkedValue) {
            row.angle = {std::string(kLinkedText), kBlack};
        } else {
            const bool warned =
                warnings && actionTimingWarning(m_program, m_currentStep - 1, action);
            row.angle = {std::to_string(action.angle), warned ? kRed : kBlack};
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void ChainEditor::selectAction(int row) {
    m_actionSelection = row;
}

std::optional<int> ChainEditor::actionKey(bool down) {
    const int row = m_actionSelection;
    const int target = down ? row + 1 : row - 1;
    const int count = static_cast<int>(listedSlots().size());
    // With nothing selected (-1), Down goes to row 0 and Up is refused. A refused move leaves the
    // selection as it was.
    if ((!down && row <= 0) || target < 0 || target >= count) return std::nullopt;
    m_actionSelection = target;
    return target;
}

std::optional<int> ChainEditor::previousAction() {
    if (m_actionSelection < 1) return std::nullopt;
    return --m_actionSelection;
}

std::optional<int> ChainEditor::nextAction() {
    const int count = static_cast<int>(listedSlots().size());
    // Unlike actionKey, this does not start from an empty selection: -1 gives no row. With three
    // rows, 1 moves to 2 and 2 gives none.
    if (m_actionSelection < 0 || m_actionSelection + 1 >= count) return std::nullopt;
    return ++m_actionSelection;
}

// Inserts before the selected row, or appends when no listed row is selected. Either way the
// remembered selection ends on the new action.
EditRefusal ChainEditor::addAction(int selectedRow, const ValveAction& action) {
    m_actionSelection = selectedRow;
    if (!m_actionGroupShown) return EditRefusal::ActionGroupNumber;
    if (action.isEmpty()) return EditRefusal::EmptyValveNumber;
    compactShownGroup();
    auto& actions = shownGroup().actions;
    const int used = shownGroup().usedCount();
    if (used >= kActionsPerGroup) return EditRefusal::ActionGroupFull;
    if (selectedRow >= 0 && selectedRow < used) {
        // Moves from the back because the ranges overlap: with 4 used and row 1 selected, slots 1
        // to 3 go to 2 to 4 and slot 1 is free. The check for a full group above guarantees that
        // slot `used` exists.
        std::move_backward(actions.begin() + selectedRow, actions.begin() + used,
                           actions.begin() + used + 1);
        actions[static_cast<std::size_t>(selectedRow)] = action;
    } else {
        actions[static_cast<std::size_t>(used)] = action;
        m_actionSelection = used;
    }
    recordChange("Add Action");
    return EditRefusal::None;
}

// Adds at the end whatever is selected and, unlike addAction, leaves the remembered selection
// alone.
EditRefusal ChainEditor::appendAction(const ValveAction& action) {
    if (!m_actionGroupShown) return EditRefusal::ActionGroupNumber;
    if (action.isEmpty()) return EditRefusal::EmptyValveNumber;
    compactShownGroup();
    const int used = shownGroup().usedCount();
    if (used >= kActionsPerGroup) return EditRefusal::ActionGroupFull;
    shownGroup().actions[static_cast<std::size_t>(used)] = action;
    recordChange("Add Action");
    return EditRefusal::None;
}

EditRefusal ChainEditor::modifyAction(int row, const ValveAction& action) {
    const std::vector<int> slots = listedSlots();
    // A row that is not listed is no error: nothing is changed or recorded, and the caller gets
    // None.
    if (row < 0 || row >= static_cast<int>(slots.size())) return EditRefusal::None;
    if (action.isEmpty()) return EditRefusal::EmptyValveNumber;
    // Writes through the slot map without closing gaps, so the other actions keep their slots.
    shownGroup().actions[static_cast<std::size_t>(slots[static_cast<std::size_t>(row)])] = action;
    recordChange("Modify Action");
    return EditRefusal::None;
}

// Returns the row that now holds the following action, or nothing when the last one was deleted or
// no deletion took place.
std::optional<int> ChainEditor::deleteAction(int selectedRow) {
    m_actionSelection = selectedRow;
    if (!m_actionGroupShown) return std::nullopt;
    compactShownGroup();
    const int used = shownGroup().usedCount();
    if (selectedRow < 0 || selectedRow >= used) return std::nullopt;
    auto& actions = shownGroup().actions;
    // With 4 used and row 1 deleted, slots 2 and 3 move to 1 and 2. Slot 3 would still repeat the
    // last action, so it is emptied next.
    std::move(actions.begin() + selectedRow + 1, actions.begin() + used,
              actions.begin() + selectedRow);
    actions[static_cast<std::size_t>(used - 1)] = ValveAction{};
    recordChange("Delete Action");
    if (selectedRow < used - 1) return selectedRow;
    return std::nullopt;
}

std::optional<ValveAction> ChainEditor::actionAt(int row) const {
    const std::vector<int> slots = listedSlots();
    if (row < 0 || row >= static_cast<int>(slots.size())) return std::nullopt;
    return shownGroup().actions[static_cast<std::size_t>(slots[static_cast<std::size_t>(row)])];
}

std::string ChainEditor::actionValveLabel() const {
    auto action = actionAt(m_actionSelection);
    if (!action) return {};
    // The number is checked before the name lookup, since a stored action may hold a valve that
    // does not exist.
    if (!isValidValve(action->valve)) return std::string(kUnknownName);
    return std::string(m_program.valveName(action->valve));
}

EditRefusal ChainEditor::copyActionGroup(int fromGroup, int toGroup) {
    if (!isValidActionGroup(fromGroup) || !isValidActionGroup(toGroup)) {
        return EditRefusal::ActionGroupNumber;
    }
    // Both numbers count from 1. The whole group is overwritten, tracks as well as actions.
    m_program.actionGroups[static_cast<std::size_t>(toGroup - 1)] =
        m_program.actionGroups[static_cast<std::size_t>(fromGroup - 1)];
    // Showing the target reloads the track fields from the copied group; without it they would
    // keep the numbers from before.
    showActionGroup(toGroup - 1);
    recordChange("Action Copy");
    return EditRefusal::None;
}

}  // namespace chain
