#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace knitgrid {
class AppState;
}

namespace knitgrid::view {

// New mode dialog 205: width, height and the file name (without ".bmp") of
// a new mode. OK stays open, naming the problem, while the size is no whole
// number in kMinModeSide .. kMaxModeSide or the name is not a plain file name.
class CNewModeDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kInitialSide = 8;
    explicit CNewModeDlg(const AppState& app, QWidget* parent = nullptr);

    int modeWidth() const { return m_width; }
    int modeHeight() const { return m_height; }
    // UTF-8, without the extension.
    const std::string& modeName() const { return m_name; }

    QLineEdit* widthEdit() const { return m_widthEdit; }
    QLineEdit* heightEdit() const { return m_heightEdit; }
    QLineEdit* nameEdit() const { return m_nameEdit; }

    void accept() override;

  private:
    const AppState& m_app;
    QLineEdit* m_widthEdit;
    QLineEdit* m_heightEdit;
    QLineEdit* m_nameEdit;
    int m_width = kInitialSide;
    int m_height = kInitialSide;
    std::string m_name;
};

}  // namespace knitgrid::view
