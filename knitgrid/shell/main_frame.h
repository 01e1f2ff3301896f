#pragma once

#include <QMainWindow>
#include <QMap>
#include <QStringList>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/shell/qt_translation.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

namespace knitgrid {

// Qt name filters from a filter text of the string table.
QStringList fileNameFilters(const std::string& tableFilter);

namespace view {
enum class Tool : std::uint8_t;
class EditTools;
class ViewEngine;
}  // namespace view

class CKnitgridView;
class CKnitgridApp;
class CColorBar;
class CommandRegistry;
class CRecentFilesMenu;
class MainFrameChecks;
class CSockPreviewDock;
class RecentFilesStore;
class AutosaveWriter;
struct RecoveredWork;

// The pattern editor's main window: menus, the main toolbar, the pen bar, the
// colour bar and the status bar around the pattern view. Every command goes
// through runCommand: the frame's own handlers first (files, bars, language,
// the commands that open a dialog), then the pattern view.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    // The start-up picture is shown while the frame is created when allowed.
    explicit CMainFrame(CKnitgridApp& app, bool allowStartupPicture = false,
                        QWidget* parent = nullptr);
    ~CMainFrame() override;

    MainFrameState& frameState() { return m_frame; }
    CColorBar* colorBar() const { return m_colorBar; }
    QToolBar* mainToolBar() const { return m_mainToolBar; }
    QToolBar* penBar() const { return m_penBar; }
    CKnitgridView* patternView() const { return m_view; }
    view::ViewEngine& engine();
    view::EditTools& editTools();
    CommandRegistry& registry() { return *m_registry; }
    QAction* action(int id) const;
    bool qtChineseInstalled() const { return m_qtLanguage.chineseInstalled(); }

    // Title, menus, bar captions, labels, tooltips and panes in the current language.
    void applyLanguage();
    // Routes a command to its handler; whether one took it.
    bool runCommand(int id);
    // Opens a file as the Open command does (also one named on the command
    // line or dropped on the window): an HLY file as Import HLY does, a
    // 256-colour bitmap as a new pattern of its size (or, over an open
    // pattern, into it when the user says so), any other picture through the
    // picture import; anything else is refused with a message. The file is
    // shown fitted to the window. Whether it was opened.
    bool openFile(const QString& path);
    // Shows the window as it was left at the last run (maximized at the first).
    void showAtStart();
    // Asked before the document is replaced; whether it may be.
    bool confirmReplace();
    // The title: the HLY file's name (or the untitled name), "[*]" while
    // there are unsaved changes, then the program's name.
    void refreshTitle();
    QString documentName() const;
    // Writes the four view panes of the status bar; a null text leaves its pane.
    void setStatusPanes(const QStringList& panes);

    // Commands with a dialog of their own.
    void OnFileNew();
    void OnImportHly();
    void OnSaveHly();
    void OnSaveAsHly();
    void OnAbout();
    void OnChainSet();
    // Handlers of the dialog commands, filled in with their dialogs.
    void OnImportPatternBmp();
    void OnImportRubberBmp();
    void OnSaveBmp();
    void OnColorConfig();
    void OnMachineType();
    void OnFileSizeReset();
    void OnSetRepeat();
    void OnMold();
    void OnMoldFill();
    void OnAddText();
    void OnControlArea();
    void OnColorSwap();
    void OnColorReplace();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    // Pictures in and out.
    void OnImportPicture();
    void OnExportPicture();
    // Desktop conventions.
    void OnOpen();
    void OnZoomIn();
    void OnZoomOut();
    void OnPatternLayer();
    void OnRubberLayer();
    void OnComboLayer();
    void OnKeyboardHelp();
    CRecentFilesMenu* recentFiles() const { return m_recentFiles; }
    // The machine checks: live problems, Check panel, outlines and rulers.
    MainFrameChecks* checks() const { return m_checks; }
    // Autosave, and at start-up the offer of work that runs which did not end
    // cleanly left behind (main_frame_autosave.cpp).
    AutosaveWriter* autosave() const { return m_autosave; }
    void offerRecovery();
    // Once the window is shown (so that the messages sit on it): the offer,
    // then `thenOpen` if one is named. The file waits for the answer, so it
    // never opens inside the question.
    void offerRecoveryWhenShown(const QString& thenOpen = QString());

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    using Handler = void (CMainFrame::*)();

    // The pattern view in the centre: it shows the pattern and takes the pointer.
    CKnitgridView* createCentralView();
    void createMenus();
    void createMainToolBar();
    void createPenBar();
    void createColorBar();
    void createStatusBar();
    // The Sock Preview dock, hidden until asked for (main_frame_preview.cpp).
    void createSockPreview();
    void connectDocument();
    void registerHandlers();
    // Mold, mold fill, text, control area and the colour conversions.
    static bool isDialogViewCommand(int id);
    void connectBarToggle(int commandId, QWidget* bar);
    void installToolTips(QToolBar* bar);

    // Desktop conventions (main_frame_desktop.cpp).
    bool openBitmap(const std::filesystem::path& path);
    bool openBitmapAsNewPattern(const std::filesystem::path& path);
    void showFitted();
    void zoomCommand(bool in);
    void chooseLayer(int commandId);
    void refreshZoomState();
    void refreshLayerMarks();
    void sizeStatusPanes();
    void saveWindowState();
    void restoreWindowState();
    // The folder a kind of file dialog showed last, and remembering it.
    QString lastFolder(const char* dialogKind) const;
    void rememberFolder(const char* dialogKind, const std::filesystem::path& file);

    void switchLanguage(int languageIndex);
    void renameUntitled(const std::string& untitledBefore);
    void refreshCheckMarks();
    void refreshViews();
    void refreshStatus();
    void toggleBar(int commandId);

    // After a command that changed the layers: the views follow, the document
    // counts as changed and, where the colour table changed, the colour bar repaints.
    enum class ColorsChanged { No, Yes };
    void layersChanged(ColorsChanged colors);
    // The bitmap file choosers of the imports and of Save BMP; nothing on Cancel.
    std::optional<std::filesystem::path> askBitmapToOpen();
    std::optional<std::filesystem::path> askBitmapSavePath();
    // The size dialog's refusals (texts 2170 and 2171 with their limits).
    void showSizeRefusal(int textId);
    // The document dialogs and the view's dialog commands.
    void runColorTransition(bool oneWay);
    void runModeDialog(view::Tool tool);
    // Printing: the printer keeps its settings for the whole run.
    QPrinter& printer();
    QString printTitle() const;
    void printPages(QPrinter& target);

    // The pattern-bitmap import of a chosen file.
    // Whether the file was taken in (a refusal has been shown otherwise).
    bool importPatternBitmapFile(const std::filesystem::path& path);
    bool importHlyFile(const std::filesystem::path& path);
    // Reading a file in the background (main_frame_background.cpp): nullopt
    // when the user cancelled, and nothing has changed then.
    std::optional<HlyFileRead> readHlyInBackground(const std::filesystem::path& path);
    std::optional<BitmapLoad> loadBitmapInBackground(const std::filesystem::path& path);
    // The pattern bitmap read in the background; none when cancelled or
    // refused (the refusal is shown).
    std::optional<LoadedBitmap> readPatternBitmap(const std::filesystem::path& path);
    // The recent files submenu in File, above Exit.
    void createRecentFilesMenu();
    // The document's HLY file was opened or saved: to the front of the list.
    void noteRecentFile();
    std::optional<std::filesystem::path> askSavePath(const std::string& suggestedName);
    void showSaveOutcome(const SaveOutcome& outcome);
    void showImportOutcome(const ImportOutcome& outcome);
    // The close prompt: whether the window may close.
    bool confirmClose();
    // Before a command replaces the picture: with unsaved changes, asks to
    // save them (Save, Discard, Cancel); whether the command may go on.
    bool askBeforeReplacing();
    // A selection lifts its cells out of the layer and floats them: before
    // the document is saved, printed, exported, changed as a whole or
    // replaced, the stroke under way ends and the block is put down.
    void settleSelection();
    // Undo and Redo name their step and are enabled only with one.
    void connectHistory();
    void refreshUndoActions();
    // The changed mark follows undo and redo: a state that is in its file
    // (just saved or opened) is remembered, and undo or redo back to it
    // clears the mark again (main_frame_history.cpp).
    void noteCleanState();
    void followChangedMark();
    void forgetCleanStates() { m_cleanStates.clear(); }
    // Runs a document command as one undo step (with the layers when it
    // rewrites cells); whether it changed the document.
    bool recorded(int stepName, bool layers, const std::function<bool()>& run);
    void showPrompt(const QString& text);
    void createAutosave();
    void takeRecoveredWork(RecoveredWork work);

    CKnitgridApp& m_app;
    MainFrameState m_frame;
    std::set<std::uint64_t> m_cleanStates;  // EditHistory::stateId of states in their files
    bool m_historyMoved = false;            // a step was made, undone or redone
    QtDialogLanguage m_qtLanguage;

    CColorBar* m_colorBar = nullptr;
    CommandRegistry* m_registry = nullptr;
    QMap<int, Handler> m_handlers;
    QMap<int, QWidget*> m_bars;          // bar of each show / hide command
    QList<QPair<QMenu*, int>> m_popups;  // pop-up menus and their title texts
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_penBar = nullptr;
    CKnitgridView* m_view = nullptr;
    MainFrameChecks* m_checks = nullptr;
    CSockPreviewDock* m_sockPreview = nullptr;
    AutosaveWriter* m_autosave = nullptr;
    std::unique_ptr<RecentFilesStore> m_recentStore;
    CRecentFilesMenu* m_recentFiles = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    static constexpr std::size_t kViewPanes = 4;  // panes 1 .. 4, written by the view
    std::array<QLabel*, kViewPanes> m_panes{};
};

}  // namespace knitgrid
