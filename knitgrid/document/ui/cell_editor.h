#pragma once

#include <QLineEdit>

namespace knitgrid {

// The editor a double click opens over a cycle-table cell. It turns the keys
// that leave the cell into requests: Escape cancels, Enter and Tab move right,
// Ctrl+Tab left, Up and Down to the neighbouring rows.
class CCellEditor : public QLineEdit {
    Q_OBJECT
  public:
    explicit CCellEditor(QWidget* parent = nullptr);

  signals:
    void moveRequested(int rowStep, int columnStep);
    void cancelled();
    void focusLost();

  protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace knitgrid
