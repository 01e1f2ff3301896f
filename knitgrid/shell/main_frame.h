#pragma once

#include <QMainWindow>
#include <filesystem>
#include <optional>
#include <string>

#include "knitgrid/document/hly_commands.h"

class QAction;
class QLabel;
class QMenu;

namespace knitgrid {

class CKnitgridApp;

// The pattern editor's main window: for now the File menu with New file and the
// HLY commands, and a line naming the picture size. The view and the bars come
// later; the window keeps what the commands need between them (MainFrameState).
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    explicit CMainFrame(CKnitgridApp& app, QWidget* parent = nullptr);

    MainFrameState& frameState() { return m_frame; }

    // Title, menu texts and status line in the current language.
    void applyLanguage();

    void OnFileNew();
    void OnImportHly();
    void OnSaveHly();
    void OnSaveAsHly();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createMenus();
    std::optional<std::filesystem::path> askSavePath(const std::string& suggestedName);
    void showSaveOutcome(const SaveOutcome& outcome);
    void showImportOutcome(const ImportOutcome& outcome);
    // The close prompt: whether the window may close.
    bool confirmClose();
    void showPrompt(const QString& text);
    void refreshSizeLine();

    CKnitgridApp& m_app;
    MainFrameState m_frame;

    QMenu* m_fileMenu = nullptr;
    QAction* m_newFile = nullptr;
    QAction* m_importHly = nullptr;
    QAction* m_saveHly = nullptr;
    QAction* m_saveAsHly = nullptr;
    QAction* m_exit = nullptr;
    QLabel* m_sizeLine = nullptr;
};

}  // namespace knitgrid
