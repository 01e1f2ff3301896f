#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chain/model/chain_program.h"
#include "chain/model/edit_history.h"
#include "chain/model/editor_messages.h"
#include "chain/model/field_table.h"
#include "chain/model/file_session.h"
#include "chain/model/name_tables.h"
#include "chain/model/step_records.h"

namespace chain {

struct ParamSettings;

// One cell of the feeder, yarn-finger or action list: text and text colour.
struct ListCell {
    std::string text;
    Colour colour = kBlack;
};

struct SettingRow {
    ListCell name;    // "MM-1" .. "RUB" or "1C" .. "PH3", coloured by the I/O state
    ListCell number;  // the needle, "|&|" for 999, red when the timing warning flags it
};

enum class Switch { So, Da, Oil, Dp };
constexpr int kSwitchCount = 4;

// What the step panel shows: built from the program and the editor state.
struct StepView {
    std::array<SettingRow, kFeederCount> feeders;
    std::array<SettingRow, kYarnCount> yarns;
    std::string_view directionText;
    std::string_view jacSourceText;
    bool offsetFieldsShown = false;  // OFFSET, POSPOS, REVPOS and their labels
    std::array<Colour, kSwitchCount> switchBackgrounds{};
};

struct ActionRow {
    ListCell air;  // the valve number
    ListCell io;   // the I/O mode name, green for IN modes, red for OUT modes
    ListCell angle;
};

// The chain editor's state beside its program, and every operation of the
// editor that needs no window. The dialog turns events into these calls and
// then refreshes its widgets from the program, the field values and the views.
// Rows and steps are 0-based, the current step and group numbers 1-based.
class ChainEditor {
  public:
    explicit ChainEditor(int machineType = 6);

    ChainProgram& program() { return m_program; }
    const ChainProgram& program() const { return m_program; }
    FileSession& files() { return m_files; }

    int currentStep() const { return m_currentStep; }  // 0: none
    // The number (1..40) of the group the action panel lists. Only meaningful
    // while actionGroupShown(): a step whose group number lies outside 1..40
    // (read from a file) leaves the panel without a group.
    int shownActionGroup() const { return fieldValue(FieldId::ShownGroup); }
    bool actionGroupShown() const { return m_actionGroupShown; }
    int rememberedStepSelection() const { return m_stepSelection; }
    int rememberedActionSelection() const { return m_actionSelection; }
    int directionInEdit() const { return m_directionInEdit; }
    int jacSourceInEdit() const { return m_jacSourceInEdit; }
    // I/O display states of the shown step (the schematic's colours).
    const std::array<std::uint8_t, kFeederCount>& feederIo() const { return m_feederIo; }
    const std::array<std::uint8_t, kYarnCount>& yarnIo() const { return m_yarnIo; }
    std::uint8_t switchState(Switch s) const { return m_switches[index(s)]; }

    // --- Field variables -------------------------------------------------
    int fieldValue(FieldId id) const;
    // What a field displays: its value, or nothing for the six track numbers
    // and the shown group while no group is shown.
    std::string fieldText(FieldId id) const;
    // Whether a field takes input: "Step" never; the track numbers only while
    // a group is shown.
    bool fieldEnabled(FieldId id) const;
    // Whether a field is on screen: the sixth track number has no feeder on a
    // 5-feeder machine; OFFSET, POSPOS and REVPOS show only next to a picker.
    bool fieldShown(FieldId id) const;
    // Whether a field holds a value (read from a file) outside the range it
    // accepts when typed; the window marks such a field.
    bool fieldOutOfRange(FieldId id) const;
    // Reads every field's text in the taking-over order; the first one that
    // is not a whole number in its range stops it (the fields before it keep
    // what was read) and is returned. Hidden fields and fields whose text
    // still reads their value are passed over, so a value from a file that
    // lies outside its range is kept until the technician edits that field.
    // While no group is shown the cleared track fields are passed over, and
    // so is an empty shown-group field.
    std::optional<FieldRefusal> takeOverFields(const FieldTexts& texts);
    // Leaving a field: takes over all fields and stores the field's value in
    // the current step (or, for the track numbers, in the shown group; for the
    // group field, lists that group). On a refusal the field's previous value
    // is restored and nothing is stored.
    std::optional<FieldRefusal> commitField(FieldId field, const FieldTexts& texts);

    // --- Showing ---------------------------------------------------------
    void showStep(int index, bool refreshActionGroup);
    StepView stepView() const;
    // OFFSET, POSPOS and REVPOS belong on screen: the current step is a
    // picker step or lies next to one.
    bool offsetFieldsShown() const;
    std::string_view stepRowText(int row) const;
    // Labels of the six track-number fields; on a 5-feeder machine the fifth
    // belongs to 1F and the sixth is hidden.
    std::string_view trackFieldLabel(int k) const;
    bool trackFieldShown(int k) const;

    // --- Step list -------------------------------------------------------
    void selectStep(int row);
    // Up/Down in the step list; returns the row moved to.
    std::optional<int> stepKey(bool down);
    // The buttons beside the list; return the row to highlight.
    std::optional<int> previousStep();
    std::optional<int> nextStep();
    // Add: a step made from the template with the chosen position, inserted
    // before `selectedRow` or appended when no row (-1) is selected. Returns
    // the new step's row.
    EditRefusal addStep(int positionCode, int selectedRow, int* newRow = nullptr);
    void changeStepPosition(int row, int positionCode);
    // Returns the row highlighted afterwards, none when no step is left.
    std::optional<int> deleteStep(int selectedRow);
    // Copies of steps from..to (1-based) inserted before step copyTo. The
    // step shown stays the same record: when the copies land at or before it,
    // the current step (and the remembered selection) move down with it, so
    // that the next field edit lands in the step shown. The list highlight
    // belongs on row currentStep() - 1 afterwards.
    EditRefusal copySteps(int from, int to, int copyTo);
    // The records of a mode file inserted after the current step.
    EditRefusal importModeRecords(std::span<const StepRecord> records);

    // --- Step settings ---------------------------------------------------
    void toggleSwitch(Switch s);
    void setDirection(int direction);
    void setJacSource(int source);
    // Whether a feeder or yarn-finger row can be edited (PH2 and PH3 cannot).
    bool canEditFeeder(int row) const;
    bool canEditYarn(int row) const;
    bool setFeeder(int row, const YarnSetting& setting);
    bool setYarn(int row, const YarnSetting& setting);

    // Leaving "Total Needles:": takes over the fields and tells whether the
    // count changed; the dialog then asks whether the step needles follow and
    // calls finishTotalNeedleChange.
    struct TotalNeedleChange {
        std::optional<FieldRefusal> refusal;
        bool changed = false;
        int oldCount = 0;
    };
    TotalNeedleChange beginTotalNeedleChange(const FieldTexts& texts);
    // Returns the steps (0-based) whose needles were held at kMaxNeedle; the
    // dialog shows heldNeedlesMessage for them.
    std::vector<int> finishTotalNeedleChange(int oldCount, bool stepsFollow);

    // --- Action list -----------------------------------------------------
    // Lists group `index` (0-based) and takes its track numbers into the
    // fields; an index outside 0..39 leaves the panel without a group.
    void showActionGroup(int index);
    // The same, asked for by the user: the next change is made on it.
    void listActionGroup(int index);
    // Why an action cannot be added to the group on show (no group, or 27
    // actions already), asked before a valve dialog is opened; None if it can.
    EditRefusal actionAddRefusal() const;
    std::vector<ActionRow> actionRows() const;
    void selectAction(int row);
    std::optional<int> actionKey(bool down);
    std::optional<int> previousAction();
    std::optional<int> nextAction();
    // Add: inserted before `selectedRow`, or after the last action when no row
    // is selected.
    EditRefusal addAction(int selectedRow, const ValveAction& action);
    // Double-click on empty space of the list.
    EditRefusal appendAction(const ValveAction& action);
    // Double-click on a row; valve number 0 leaves the action as it was.
    EditRefusal modifyAction(int row, const ValveAction& action);
    std::optional<int> deleteAction(int selectedRow);
    // The action of a listed row, for the valve action dialog.
    std::optional<ValveAction> actionAt(int row) const;
    // The name of the valve of the remembered action ("?" for a valve number
    // without a name), shown in the valve name label.
    std::string actionValveLabel() const;
    EditRefusal copyActionGroup(int fromGroup, int toGroup);

    // The needle-selection editor and the parameter settings were confirmed.
    void setNeedleSelection(const NeedleSelection& tracks);
    void setParameters(const ParamSettings& settings);

    // --- Undo, redo and the changed mark (editor_history.cpp) --------------
    // Every operation above that changes the program records one undo step.
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    std::string_view undoName() const { return m_history.undoName(); }
    std::string_view redoName() const { return m_history.redoName(); }
    // Bring back the program as it was before the last change (after the
    // last undone one) and show the step and group shown then; false when
    // there is nothing to undo (redo).
    bool undo();
    bool redo();
    // Unsaved changes: set by every recorded change, cleared by a completed
    // catalogue or mode save.
    bool modified() const { return m_history.modified(); }
    // Called after every recorded change, undo, redo and save, so that the
    // window can update its Edit menu and its changed mark.
    void setHistoryListener(std::function<void()> listener) {
        m_historyListener = std::move(listener);
    }

    // --- Files -----------------------------------------------------------
    // "Open..." after the chooser was confirmed with `path`: reads the file
    // and shows what it brought (step 1 after steps, with its action group
    // after a catalogue; group 1 after action groups).
    FileSession::OpenResult openFile(const std::filesystem::path& path);
    // The whole "Open..." once its chooser was confirmed: the chooser's index
    // moves on, then the chosen file (if any) is read as openFile does.
    FileSession::OpenResult openChosenFile(const std::filesystem::path& path);
    struct CatalogueSave {
        std::optional<FieldRefusal> fieldRefusal;  // reported; the save goes on
        FileSession::SaveResult result;
    };
    // "Save...": takes over the fields, then writes the catalogue.
    CatalogueSave saveCatalogue(const std::filesystem::path& path, const FieldTexts& texts);
    struct ModeImport {
        EditRefusal refusal = EditRefusal::None;
        std::string error;  // the file could not be read; nothing changed
    };
    ModeImport importModeFile(const std::filesystem::path& path);
    // Returns the error to show, empty when the file was written.
    std::string saveModeFile(const std::filesystem::path& path);
    // Reads "temp.mtr" in the start directory; returns the message to show,
    // empty when the names were read.
    std::string loadValveNames(const std::filesystem::path& startDirectory);

  private:
    static std::size_t index(Switch s) { return static_cast<std::size_t>(s); }
    int& field(FieldId id) { return m_fields[fieldIndex(id)]; }
    ChainStep* current();
    ActionGroup& shownGroup();
    const ActionGroup& shownGroup() const;
    std::vector<int> listedSlots() const;
    void compactShownGroup();
    void storeField(FieldId id, int value);
    void insertSteps(int at, std::span<const ChainStep> steps);
    EditorView view() const;
    EditorSnapshot snapshot() const;
    void restore(const EditorSnapshot& state);
    // Keeps the change just made as one undo step named `name`.
    void recordChange(std::string_view name);
    // Tells the history which step and group are on show.
    void noteView();
    void clearStepFields();

    ChainProgram m_program;
    FileSession m_files;
    int m_currentStep = 0;
    int m_stepSelection = -1;
    int m_actionSelection = -1;
    bool m_actionGroupShown = true;
    int m_directionInEdit = 0;
    int m_jacSourceInEdit = 0;
    std::array<std::uint8_t, kFeederCount> m_feederIo{};
    std::array<std::uint8_t, kYarnCount> m_yarnIo{};
    std::array<std::uint8_t, kSwitchCount> m_switches{};
    std::array<int, kFieldCount> m_fields{};
    EditHistory m_history;
    std::function<void()> m_historyListener;
    void historyChanged() {
        if (m_historyListener) m_historyListener();
    }
    void markSaved() {
        m_history.markSaved();
        historyChanged();
    }
};

}  // namespace chain
