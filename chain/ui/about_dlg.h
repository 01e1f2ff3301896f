#pragma once

#include <QDialog>

namespace chain {

// "About chain": the program icon, "chain Ver1.0" and an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace chain
