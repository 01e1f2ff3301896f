#pragma once

#include <QDialog>
#include <array>

#include "knitgrid/view/edit/control_area.h"

class QCheckBox;

namespace knitgrid {
class AppState;
}

namespace knitgrid::view {

// Control area dialog 169: one check box per control column (R1 .. R8,
// rubber, PH1 .. PH3, blow, slow 1 .. 3), all clear on opening. Ticking one
// slow speed clears the other two.
class CControlAreaDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CControlAreaDlg(const AppState& app, QWidget* parent = nullptr);

    // After OK: the flags in control column order.
    const ControlAreaFlags& flags() const { return m_flags; }
    QCheckBox* box(int column) const { return m_boxes.at(static_cast<std::size_t>(column)); }

  private:
    void showFlags();

    ControlAreaFlags m_flags;
    std::array<QCheckBox*, kControlColumns> m_boxes{};
};

}  // namespace knitgrid::view
