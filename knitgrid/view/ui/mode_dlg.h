#pragma once

#include <QDialog>
#include <optional>

#include "knitgrid/view/molds/mode_library.h"

class QListWidget;

namespace knitgrid {
class AppState;
}

namespace knitgrid::view {

class CModeArea;

// Mode library dialog 204: the sorted list of mode files in the `bmp` folder
// beside the program, the chosen mode enlarged for editing, and a menu with
// New (CNewModeDlg) and Save. It opens on the list position the view last
// took. OK hands the mode to the view; Cancel hands nothing.
class CModeDlg : public QDialog {
    Q_OBJECT
  public:
    CModeDlg(const AppState& app, int listPosition, QWidget* parent = nullptr);

    // After OK: the mode and list position for EditTools::takeMode; none when
    // no mode was loaded (the view keeps its own).
    const std::optional<TakenMode>& takenMode() const { return m_taken; }

    const ModeEditor& editor() const { return m_editor; }
    QListWidget* list() const { return m_list; }
    CModeArea* modeArea() const { return m_area; }

    // The menu commands.
    void newMode();
    void openModeFile();
    void saveMode();

    void accept() override;

  private:
    void selectEntry(int row);
    void fillList();
    // Runs a file operation, showing its refusal text or file error.
    template <typename Operation>
    void runFileOperation(Operation operation);

    const AppState& m_app;
    ModeEditor m_editor;
    QListWidget* m_list;
    CModeArea* m_area;
    std::optional<TakenMode> m_taken;
};

}  // namespace knitgrid::view
