#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <filesystem>
#include <optional>

#include "chain/model/chain_editor.h"
#include "chain/model/param_settings.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace chain {

class CColorListCtrl;
class CReportList;
class ClickLabel;

// The three numbers of the step copy dialog (steps counted from 1).
struct StepCopyRequest {
    int from = 1;
    int to = 1;
    int copyTo = 1;
};

// The two numbers of the action group copy dialog (groups 1..40).
struct ActionCopyRequest {
    int from = 1;
    int to = 1;
};

// The chain editor's one window, "Chain Setting": the step panel on the left,
// the feeder and yarn-finger lists with the painted panels in the middle and
// the action-group panel on the right. It owns the editor (program and editor
// state); every handler turns an event into a ChainEditor call and then shows
// the editor's state again.
//
// The sub-dialogs are reached through the On... methods below, each of which
// opens one dialog with copies of the values it edits and returns what was
// confirmed (nothing on Cancel). The painted panels sit behind the create...
// Panel seams.
class CChainDlg : public QDialog {
    Q_OBJECT
  public:
    CChainDlg(int machineType, std::filesystem::path startDirectory, QWidget* parent = nullptr);
    ~CChainDlg() override;

    ChainEditor& editor() { return m_editor; }
    const ChainEditor& editor() const { return m_editor; }

    // Widgets by role, for the panels and the tests.
    QLineEdit* fieldEdit(FieldId id) const { return m_fields[fieldIndex(id)]; }
    CReportList* stepList() const { return m_stepList; }
    CColorListCtrl* feederList() const { return m_feederList; }
    CColorListCtrl* yarnList() const { return m_yarnList; }
    CColorListCtrl* actionList() const { return m_actionList; }
    QLabel* valveNameLabel() const { return m_valveName; }
    QLabel* trackFieldLabel(int k) const { return m_trackLabels[static_cast<std::size_t>(k)]; }

    // Entry points for the painted panels' clicks (and the lists' double clicks).
    void editFeeder(int row);  // main feeder 0..9 (MM-1..MM-8, MD, RUB)
    void editYarn(int row);    // yarn finger 0..5 (1C..5C, PH1); PH2 and PH3 are not edited
    void showValveName(int valveNumber);
    void listActionGroup(int groupNumber);  // 1..40

    // Repaints every painted panel from the editor; a repaint changes no data.
    void updatePanels();

    // Files named on the command line, each as "Open..." reads it (".mod"
    // imports after the current step); a file that cannot be read is
    // reported over the window. Runs once the window is shown.
    void openFiles(const QStringList& files);

  protected:
    // --- Sub-dialogs: each returns the confirmed values, nothing on Cancel ---
    // Position chooser: the chosen position code (nothing for no choice).
    virtual std::optional<int> OnPosition();
    virtual std::optional<ValveAction> OnValveAction(const ValveAction& start);
    // Yarn setting dialog for one main feeder or yarn finger: `label` is "MM"
    // for the main feeders and empty for the yarn fingers (the dialog's own).
    virtual std::optional<YarnSetting> OnYarnSetting(const QString& label, const QString& itemName,
                                                     const YarnSetting& setting);
    virtual std::optional<StepCopyRequest> OnStepCopy();
    virtual std::optional<ActionCopyRequest> OnActionCopy();
    virtual std::optional<int> OnDirection(int direction);
    virtual std::optional<int> OnJacSource(int source);
    // Needle-selection editor on a copy of the 20 tracks, showing
    // `shownNeedles` needles; true when confirmed.
    virtual bool OnJac(NeedleSelection& tracks, int shownNeedles);
    // Parameter settings on a copy of the parameter block, the valve table
    // and the valve names; true when confirmed.
    virtual bool OnParameters(ParamSettings& values);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

  public slots:
    // The window's close button: asks before unsaved changes are dropped.
    void reject() override;

  private:
    // --- Painted panels: each seam returns the widget that takes its place
    // (chain_dlg_seams.cpp); called once while the window is built ---
    QWidget* createSchematicPanel();
    QWidget* createValveGridPanel();
    QWidget* createActionGroupGridPanel();
    QWidget* createTrackUsagePanel();
    QWidget* createTrackPreviewPanel();

    // Layout (chain_dlg_layout.cpp).
    void buildMenus();
    QWidget* buildLeftColumn();
    QWidget* buildMiddleColumn();
    QWidget* buildRightColumn();
    QWidget* buildStepFields();
    QWidget* buildSwitches();
    QWidget* buildTrackFields();
    QLineEdit* makeField(FieldId id);
    QPushButton* makeButton(int controlId, std::string_view text);
    void applyColours();
    void applyMachineType();
    void fillSettingLists();

    // Showing the editor's state.
    void displayFields();
    void showStepPanel();
    void showActionList();
    void rebuildStepRows();
    void showSwitches();
    void fillSettingRows(CColorListCtrl* list, const SettingRow* rows, int count);
    FieldTexts fieldTexts() const;

    // Field commits (chain_dlg_steps.cpp).
    void commitField(FieldId id);
    std::optional<FieldId> commitFieldOf(const QObject* edit);
    void commitTotalNeedles();
    void commitFocusedField();
    bool takeOverForClosing();
    // Esc in a field: its text goes back to the value it holds. Whether
    // anything typed was taken back.
    bool revertFocusedField();
    // Closing: the field being edited is taken over, then unsaved changes
    // are saved, dropped or the closing cancelled.
    bool closeAllowed();
    // Unsaved changes are saved or given up first, as the technician says
    // (`prompt` asks); false when they said Cancel or the save failed.
    bool unsavedChangesSettled(std::string_view prompt);
    // A catalogue is a whole program: opening one over unsaved changes asks.
    bool mayOpen(const std::filesystem::path& path);
    void reportRefusal(const FieldRefusal& refusal);
    void reportEditRefusal(EditRefusal refusal);

    // Step panel handlers.
    void onStepClicked(int row);
    void onStepDoubleClicked(int row);
    void onStepKey(bool down);
    void onPreviousStep();
    void onNextStep();
    void onAddStep();
    void onDeleteStep();
    void onCopySteps();
    void onSwitchClicked(Switch which);
    void onDirectionClicked();
    void onJacSourceClicked();
    void afterStepShown(bool actionGroupListed);

    // Action-group panel handlers (chain_dlg_actions.cpp).
    void onActionClicked(int row);
    void onActionDoubleClicked(int row);
    void onActionKey(bool down);
    void onPreviousAction();
    void onNextAction();
    void onAddAction();
    void onDeleteAction();
    void onCopyActionGroup();
    void onJacButton();
    void onParametersCommand();
    void showRememberedValveName();

    // File commands (chain_dlg_files.cpp).
    void onOpen();
    void onSave();
    void onModeImport();
    void onModeSave();
    void showFileError(const std::string& error);
    void showOpened(const FileSession::OpenResult& result, const std::filesystem::path& path);
    void importModePath(const std::filesystem::path& path);
    void showAbout();

    // Undo, redo, the Edit menu and the title (chain_dlg_edit.cpp).
    void onUndo();
    void onRedo();
    void showWholeProgram();
    void updateEditState();
    void setFileName(const std::filesystem::path& path);

    ChainEditor m_editor;
    std::filesystem::path m_startDirectory;
    QString m_valveNameMessage;  // shown once the window is up
    bool m_shownOnce = false;
    bool m_committing = false;  // a commit's message box takes the focus away
    bool m_refused = false;     // the last commit was refused
    QString m_fileName;         // the last file opened or saved, for the title

    QMenuBar* m_menuBar = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    std::array<QLineEdit*, kFieldCount> m_fields{};
    std::array<QLabel*, kTracksPerGroup> m_trackLabels{};
    std::array<QWidget*, 6> m_offsetWidgets{};  // OFFSET, POSPOS, REVPOS labels and fields
    std::array<ClickLabel*, kSwitchCount> m_switches{};
    ClickLabel* m_jacSource = nullptr;
    ClickLabel* m_direction = nullptr;
    CReportList* m_stepList = nullptr;
    CColorListCtrl* m_feederList = nullptr;
    CColorListCtrl* m_yarnList = nullptr;
    CColorListCtrl* m_actionList = nullptr;
    QLabel* m_valveName = nullptr;
    QPushButton* m_enterButton = nullptr;

    QWidget* m_schematic = nullptr;
    QWidget* m_valveGrid = nullptr;
    QWidget* m_actionGroupGrid = nullptr;
    QWidget* m_trackUsage = nullptr;
    QWidget* m_trackPreview = nullptr;
    QWidget* m_panelArea = nullptr;
    QWidget* m_valveGridArea = nullptr;
};

}  // namespace chain
