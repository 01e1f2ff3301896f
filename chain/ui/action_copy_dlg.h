#pragma once

#include <QDialog>

class QLineEdit;

namespace chain {

// "Action Copy": the group to copy (From) and the group it overwrites
// (Copy To), each 1..40. A number out of range keeps the dialog open.
class CActionCopyDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CActionCopyDlg(QWidget* parent = nullptr);

    // 1 until OK, the confirmed numbers after it.
    int fromGroup() const { return m_from; }
    int toGroup() const { return m_to; }

  public slots:
    void accept() override;

  private:
    int m_from = 1;
    int m_to = 1;
    QLineEdit* m_fromEdit;
    QLineEdit* m_toEdit;
};

}  // namespace chain
