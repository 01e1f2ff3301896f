/*
 * Shows the step positions as a one-column list and hands back the chosen one. The constructor
 * fills the list, and a double click or the OK button both end in accept(), which turns the
 * selected row into m_choice before the dialog closes. The list selection is the only input
 * accept() reads.
 */
#include "chain/ui/position_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chain/model/name_tables.h"
#include "chain/ui/small_dialog_support.h"

namespace chain {
namespace {

constexpr int kListWidth = 180;
// Every position shows without scrolling.
constexpr int kVisibleRows = kPositionCount;

}  // namespace

CPositionDlg::CPositionDlg(QWidget* parent)
    : QDialog(parent), m_list(new QTableWidget(kPositionCount, 1, this)) {
    setWindowTitle(QStringLiteral("Add"));
    m_list->setObjectName(QStringLiteral("positionList"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Position")});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row number is the position code, so accept() can use the row without a lookup; sorting
    // or inserting rows would break that.
    for (int code = 0; code < kPositionCount; ++code)
        m_list->setItem(code, 0, new QTableWidgetItem(toQString(positionName(code))));
    m_list->setMinimumWidth(kListWidth);
    m_list->setMinimumHeight(m_list->horizontalHeader()->sizeHint().height() +
                             kVisibleRows * m_list->verticalHeader()->defaultSectionSize() +
                             2 * m_list->frameWidth());

    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Selected first, because accept() looks at the selection and not at the row that was
        // clicked.
        m_list->selectRow(row);
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(okCancelButtons(this));
}

void CPositionDlg::accept() {
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Single selection leaves at most one row, so the front one is the choice; -1 stands for none.
    m_choice = positionChoiceForRow(rows.isEmpty() ? -1 : rows.front().row());
    QDialog::accept();
}

}  // namespace chain
