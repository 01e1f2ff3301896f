#pragma once

#include <QString>
#include <QTableWidget>

namespace chain {

// A report-view list as the chain editor uses it: a header of columns sharing
// the width, one row per item, full-row single selection and grid lines.
// Clicking empty space clears the selection, as the machine technicians are
// used to. Up and Down do not move the highlight themselves: they are handed
// to the owner, which decides the row from its own remembered selection.
class CReportList : public QTableWidget {
    Q_OBJECT
  public:
    explicit CReportList(QWidget* parent = nullptr);

    void insertColumn(int column, const QString& heading);
    // Returns the row the item went to (the end when `row` lies past it).
    int insertItem(int row, const QString& text);
    void setItemText(int row, int column, const QString& text);
    QString itemText(int row, int column) const;
    void deleteItem(int row);
    void deleteAllItems();
    int itemCount() const { return rowCount(); }
    int columnCount() const { return QTableWidget::columnCount(); }

    // The selected row, -1 when none.
    int selectedRow() const;
    // Selects `row`, makes it current and scrolls it into view; -1 clears.
    void highlightRow(int row);
    // Letters typed do not move the highlight (see keyPressEvent).
    void keyboardSearch(const QString& search) override;

  signals:
    void rowClicked(int row);        // -1: empty space
    void rowDoubleClicked(int row);  // -1: empty space
    void upDownPressed(bool down);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace chain
