#pragma once

#include <QDialog>
#include <optional>

#include "knitgrid/document/cycle_table_model.h"

class QTableWidget;

namespace knitgrid {

class CKnitgridDoc;
class CCellEditor;

// Cycle setting dialog 143: the cycle records as a table of start, end and
// cycles whose cells are edited in place (double click). Add and Delete
// change rows, a header click sorts by that column, an end cell below its
// start is red. OK stores the rows in the order shown; Cancel changes nothing.
class CCycleDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kEditorIndent = 6;

    explicit CCycleDlg(CKnitgridDoc& doc, QWidget* parent = nullptr);
    ~CCycleDlg() override;

    const CycleTableModel& model() const { return m_model; }
    QTableWidget* table() const { return m_table; }
    // The open cell editor; nullptr when none is open.
    CCellEditor* editor() const { return m_editing ? m_editor : nullptr; }

    // Opens the editor over a cell, its text selected (the cell shows no
    // text of its own meanwhile).
    void editCell(int row, int column);

    void accept() override;

  private:
    void addRow();
    void deleteRow();
    void sortBy(int column);
    void moveEditor(int rowStep, int columnStep);
    // Closes the editor; `store` keeps its text in the cell.
    void closeEditor(bool store);
    void showRows();
    void showRow(int row);
    std::optional<int> firstSelectedRow() const;
    void selectRow(int row);

    CKnitgridDoc& m_doc;
    CycleTableModel m_model;
    QTableWidget* m_table;
    CCellEditor* m_editor;
    bool m_editing = false;
    int m_editRow = 0;
    int m_editColumn = 0;
};

}  // namespace knitgrid
