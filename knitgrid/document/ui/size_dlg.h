#pragma once

#include <QDialog>

class QLineEdit;

namespace knitgrid {

class AppState;

// Size dialog 164 (New file, Resize): a width and a height, both whole
// numbers. OK keeps the dialog open, with a message naming the limit, while a
// field holds no whole number or the size is one the program cannot hold.
class CSizeDlg : public QDialog {
    Q_OBJECT
  public:
    CSizeDlg(const AppState& app, int width, int height, QWidget* parent = nullptr);

    int gridWidth() const { return m_width; }
    int gridHeight() const { return m_height; }

    void accept() override;

  private:
    const AppState& m_app;
    QLineEdit* m_widthEdit;
    QLineEdit* m_heightEdit;
    int m_width;
    int m_height;
};

}  // namespace knitgrid
