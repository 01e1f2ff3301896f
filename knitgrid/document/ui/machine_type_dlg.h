#pragma once

#include <QDialog>

class QButtonGroup;

namespace knitgrid {

// Machine type dialog 165: "5F机型", "6F机型", "8F机型" for the machine types
// 5, 6 and 7. Its texts are Chinese whatever the language. The button of the
// given type is selected on opening (none for another value); the button
// clicked last gives the result.
class CMachineTypeDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CMachineTypeDlg(int machineType, QWidget* parent = nullptr);

    // The chosen machine type: the one given until a button is clicked.
    int machineType() const { return m_machineType; }

  private:
    QButtonGroup* m_buttons;
    int m_machineType;
};

}  // namespace knitgrid
