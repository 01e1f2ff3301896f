#pragma once

#include <QDialog>

#include "chain/model/chain_program.h"

class QComboBox;
class QLineEdit;

namespace chain {

// "Air Name": edits one valve action. Valve number 0..255 (0 is accepted; the
// action list decides what it means), an I/O mode from the eight names in
// their own order, angle 0..999. A field out of range keeps the dialog open.
class CValveActionDlg : public QDialog {
    Q_OBJECT

  public:
    // A new action starts from zeros; an edited one from its stored values.
    explicit CValveActionDlg(const ValveAction& start = {}, QWidget* parent = nullptr);

    // The start values until OK, the confirmed ones after it.
    const ValveAction& action() const { return m_action; }

  public slots:
    void accept() override;

  private:
    ValveAction m_action;
    QLineEdit* m_valve;
    QComboBox* m_ioMode;
    QLineEdit* m_angle;
};

}  // namespace chain
