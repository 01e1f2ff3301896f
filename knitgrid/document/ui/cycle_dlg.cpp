#include "knitgrid/document/ui/cycle_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/cell_editor.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"

namespace knitgrid {
namespace {

const QColor kEndBelowStartColor(255, 0, 0);
// Room around a header text, and above and below a row's text.
constexpr int kHeaderPadding = 16;
constexpr int kRowPadding = 6;

}  // namespace

CCycleDlg::CCycleDlg(CKnitgridDoc& doc, QWidget* parent)
    : QDialog(parent),
      m_doc(doc),
      m_model(doc),
      m_table(new QTableWidget(this)),
      m_editor(new CCellEditor(m_table->viewport())) {
    const AppState& app = doc.app();
    setWindowTitle(loadText(app, text::kCycleSettingCaption));

    std::vector<CycleTableModel::Column> columns =
        CycleTableModel::parseColumns(app.LoadText(text::kCycleColumns));
    m_table->setObjectName(QStringLiteral("cycles"));
    m_table->setColumnCount(CycleTableModel::kColumnCount);
    for (int c = 0; c < CycleTableModel::kColumnCount && c < static_cast<int>(columns.size());
         ++c) {
        const CycleTableModel::Column& column = columns[static_cast<std::size_t>(c)];
        auto* header = new QTableWidgetItem(QString::fromStdString(column.name));
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_table->setHorizontalHeaderItem(c, header);
        // The given width, or more where a header text needs it.
        int needed = m_table->horizontalHeader()->fontMetrics().horizontalAdvance(header->text());
        m_table->setColumnWidth(c, std::max(column.width, needed + kHeaderPadding));
    }
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + kRowPadding);
    int tableWidth = m_table->frameWidth() * 2;
    for (int c = 0; c < m_table->columnCount(); ++c)
        tableWidth += m_table->columnWidth(c);
    m_table->setMinimumWidth(tableWidth + m_table->verticalScrollBar()->sizeHint().width());
    m_editor->hide();
    m_editor->setObjectName(QStringLiteral("cellEditor"));

    connect(m_table, &QTableWidget::cellDoubleClicked, this, &CCycleDlg::editCell);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, &CCycleDlg::sortBy);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { closeEditor(true); });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { closeEditor(true); });
    connect(m_editor, &CCellEditor::moveRequested, this, &CCycleDlg::moveEditor);
    connect(m_editor, &CCellEditor::cancelled, this, [this] { closeEditor(false); });
    connect(m_editor, &CCellEditor::focusLost, this, [this] { closeEditor(true); });

    auto* add = new QPushButton(loadText(app, text::kAdd), this);
    add->setObjectName(QStringLiteral("add"));
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CCycleDlg::addRow);
    auto* remove = new QPushButton(loadText(app, text::kDelete), this);
    remove->setObjectName(QStringLiteral("delete"));
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &CCycleDlg::deleteRow);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(rowButtons);
    layout->addWidget(okCancelButtons(this, app));
    showRows();
}

CCycleDlg::~CCycleDlg() {
    // Hiding the dialog takes the focus from an open editor; by then the
    // rows are going, so nothing may be stored.
    m_editing = false;
}

void CCycleDlg::showRows() {
    m_table->setRowCount(m_model.rowCount());
    for (int row = 0; row < m_model.rowCount(); ++row)
        showRow(row);
}

void CCycleDlg::showRow(int row) {
    for (int column = 0; column < CycleTableModel::kColumnCount; ++column) {
        QTableWidgetItem* item = m_table->item(row, column);
        if (item == nullptr) {
            item = new QTableWidgetItem;
            m_table->setItem(row, column, item);
        }
        item->setText(QString::fromStdString(m_model.text(row, column)));
    }
    // The end cell warns when the record would end above its start.
    QTableWidgetItem* end = m_table->item(row, CycleTableModel::kEndColumn);
    end->setForeground(m_model.endCellRed(row) ? QBrush(kEndBelowStartColor) : QBrush(Qt::black));
    end->setBackground(Qt::white);
}

std::optional<int> CCycleDlg::firstSelectedRow() const {
    std::optional<int> first;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        if (!first || index.row() < *first) first = index.row();
    }
    return first;
}

void CCycleDlg::selectRow(int row) {
    m_table->selectRow(row);
    m_table->setCurrentCell(row, 0);
    m_table->scrollToItem(m_table->item(row, 0));
}

void CCycleDlg::addRow() {
    closeEditor(true);
    CycleTableModel::AddResult added = m_model.add();
    if (!added.addedRow) {
        showPrompt(this, m_doc.app(), loadText(m_doc.app(), added.refusalText),
                   QMessageBox::Information);
        return;
    }
    showRows();
    selectRow(*added.addedRow);
    m_table->setFocus();
}

void CCycleDlg::deleteRow() {
    closeEditor(true);
    CycleTableModel::DeleteResult deleted = m_model.remove(firstSelectedRow());
    if (deleted.refusalText != 0) {
        showPrompt(this, m_doc.app(), loadText(m_doc.app(), deleted.refusalText),
                   QMessageBox::Information);
        return;
    }
    m_table->clearSelection();
    showRows();
    if (deleted.selectRow) selectRow(*deleted.selectRow);
    m_table->setFocus();
}

void CCycleDlg::sortBy(int column) {
    closeEditor(true);
    m_model.sortBy(column);
    showRows();
    // The header's triangle points up while ascending. Qt's header draws
    // its ascending mark pointing down, so it is handed the other order.
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    m_table->horizontalHeader()->setSortIndicator(
        column, m_model.ascending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void CCycleDlg::editCell(int row, int column) {
    closeEditor(true);
    if (row < 0 || row >= m_model.rowCount() || column < 0 ||
        column >= CycleTableModel::kColumnCount) {
        return;
    }
    m_table->scrollToItem(m_table->item(row, column));
    QRect cell = m_table->visualItemRect(m_table->item(row, column));
    m_editRow = row;
    m_editColumn = column;
    m_editor->setFont(m_table->font());
    m_editor->setGeometry(cell.adjusted(kEditorIndent, 0, 0, 0));
    m_editor->setText(QString::fromStdString(m_model.text(row, column)));
    m_editor->selectAll();
    // The cell's own text would show in the margin left of the editor.
    m_table->item(row, column)->setText(QString());
    m_editing = true;
    m_editor->show();
    m_editor->setFocus();
}

void CCycleDlg::moveEditor(int rowStep, int columnStep) {
    int row = std::clamp(m_editRow + rowStep, 0, m_model.rowCount() - 1);
    int column = std::clamp(m_editColumn + columnStep, 0, CycleTableModel::kColumnCount - 1);
    closeEditor(true);
    editCell(row, column);
}

void CCycleDlg::closeEditor(bool store) {
    if (!m_editing) return;
    // Cleared first: hiding the editor takes its focus away, which would
    // close it a second time.
    m_editing = false;
    if (store) m_model.setText(m_editRow, m_editColumn, m_editor->text().toStdString());
    showRow(m_editRow);
    // A focused widget that hides hands the focus to the next in the tab
    // chain, and the table takes it as a move to another cell: its current
    // row, which Delete removes, would change under the user. The table gets
    // the focus first, on the cell that was edited, so Escape again closes the
    // dialog and Delete removes the row the user chose.
    if (m_editor->hasFocus()) {
        m_table->setCurrentCell(m_editRow, m_editColumn, QItemSelectionModel::NoUpdate);
        m_table->setFocus(Qt::OtherFocusReason);
    }
    m_editor->hide();
}

void CCycleDlg::accept() {
    closeEditor(true);
    CycleTableModel::ApplyResult applied = m_model.apply(m_doc);
    if (applied.refusalText != 0) {
        showPrompt(this, m_doc.app(), loadText(m_doc.app(), applied.refusalText));
        editCell(applied.row, applied.column);
        return;
    }
    QDialog::accept();
}

}  // namespace knitgrid
