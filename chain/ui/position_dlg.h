#pragma once

#include <QDialog>
#include <QString>

#include "chain/model/dialog_rules.h"

class QTableWidget;

namespace chain {

// "Add": picks one of the twenty step positions. A double click on a row
// confirms at once; OK confirms the selected row, and OK with no row selected
// hands back index -1 and an empty name, which the callers take as no choice.
class CPositionDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CPositionDlg(QWidget* parent = nullptr);

    // Valid after OK.
    int selectedIndex() const { return m_choice.index; }
    QString selectedName() const { return QString::fromStdString(m_choice.name); }
    const PositionChoice& choice() const { return m_choice; }

    QTableWidget* positionList() const { return m_list; }

  public slots:
    void accept() override;

  private:
    QTableWidget* m_list;
    PositionChoice m_choice;
};

}  // namespace chain
