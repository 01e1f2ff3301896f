#pragma once

#include <QDialog>

namespace knitgrid {

class AppState;

// The about box: name and version, a notice, the keyboard-drawing hint and OK,
// in the current language.
class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(const AppState& app, QWidget* parent = nullptr);
};

}  // namespace knitgrid
