#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

namespace chain {

// Dialog 201 "Modify": one row of the valve list. The name is shown read-only;
// the I/O text follows the drop-down ("I", "O" or empty) and the angle text is
// taken as typed. The caller reads the three texts after exec() returns
// Accepted and writes them into the row.
class CValveModifyDlg : public QDialog {
    Q_OBJECT
  public:
    CValveModifyDlg(const QString& valveName, const QString& ioText, const QString& angleText,
                    QWidget* parent = nullptr);

    QString valveName() const { return m_valveName; }
    QString ioText() const { return m_ioText; }
    QString angleText() const { return m_angleText; }

    void accept() override;

  private:
    void takeChoice();

    QLineEdit* m_nameEdit;
    QComboBox* m_ioChoice;
    QLineEdit* m_angleEdit;
    QString m_valveName;
    QString m_ioText;
    QString m_angleText;
};

}  // namespace chain
