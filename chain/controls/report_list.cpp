/*
 * Turns a QTableWidget into a read-only list of whole rows with its own rules for the selection.
 * Mouse and key events are sorted first: some go on to the base class, others are handled here,
 * and the owner hears of them through signals. Changes of the highlight made by this code go
 * through highlightRow, which keeps the selected row and the current index together. Row -1 stands
 * for "no row" throughout.
 */
#include "chain/controls/report_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace chain {

CReportList::CReportList(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height is taken from the font at construction: a font 16 pixels high gives rows of 20.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The stretched columns already share the viewport's width, so there is nothing to scroll to
    // sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CReportList::insertColumn(int column, const QString& heading) {
    QTableWidget::insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(heading));
}

int CReportList::insertItem(int row, const QString& text) {
    // A row outside the list means the end: with three items, both -1 and 9 become row 3.
    if (row < 0 || row > rowCount()) row = rowCount();
    insertRow(row);
    setItemText(row, 0, text);
    return row;
}

void CReportList::setItemText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setText(text);
    } else {
        // The table takes ownership of the new cell. Cells are made on first use, so itemText has
        // to expect a null one.
        setItem(row, column, new QTableWidgetItem(text));
    }
}

QString CReportList::itemText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CReportList::deleteItem(int row) {
    if (row < 0 || row >= rowCount()) return;
    // The view would move its selection onto the row that takes the deleted
    // one's place; the list keeps the selection on its own item or drops it.
    const int selected = selectedRow();
    removeRow(row);
    // With row 4 selected, deleting row 2 leaves the selection on 3, deleting row 4 clears it, and
    // deleting row 6 keeps it on 4.
    highlightRow(selected < row ? selected : selected > row ? selected - 1 : -1);
}

void CReportList::deleteAllItems() {
    setRowCount(0);
}

int CReportList::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CReportList::highlightRow(int row) {
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        // Clearing the selection alone would leave the current index on the old row.
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void CReportList::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        highlightRow(-1);
        event->accept();
        if (event->button() == Qt::LeftButton) emit rowClicked(-1);
        return;
    }
    // The base class selects the row first, so a slot on rowClicked already finds it in
    // selectedRow().
    QTableWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit rowClicked(index.row());
}

void CReportList::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) QTableWidget::mouseDoubleClickEvent(event);
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit rowDoubleClicked(index.isValid() ? index.row() : -1);
}

void CReportList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
        // The base class is not called, so the highlight stays put until the owner calls
        // highlightRow.
        emit upDownPressed(event->key() == Qt::Key_Down);
        return;
    }
    // The other moves of the highlight would leave the row shown in the
    // fields behind it: a command would then act on a row the fields do not
    // show. They are not taken.
    switch (event->key()) {
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            event->accept();
            return;
        default:
            break;
    }
    QTableWidget::keyPressEvent(event);
}

void CReportList::keyboardSearch(const QString&) {
    // Typing a letter would move the highlight the same way.
}

}  // namespace chain
