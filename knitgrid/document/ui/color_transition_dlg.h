#pragma once

#include <QDialog>

#include "knitgrid/document/color_config.h"

namespace knitgrid {

class AppState;
class CBSColorComboBox;

// Colour transition dialog 208: two colour combo boxes listing the colours
// of the colour indices 2 .. n + 1, with "--->" (replace) or "<--->" (swap)
// between them. Both start on their first entry.
class CColorTransitionDlg : public QDialog {
    Q_OBJECT
  public:
    CColorTransitionDlg(const AppState& app, const ColorTransitionModel& model,
                        QWidget* parent = nullptr);

    // After OK: the entries chosen; entry e stands for colour index e + 2.
    int leftEntry() const;
    int rightEntry() const;
    CBSColorComboBox* leftBox() const { return m_left; }
    CBSColorComboBox* rightBox() const { return m_right; }

  private:
    CBSColorComboBox* m_left;
    CBSColorComboBox* m_right;
};

}  // namespace knitgrid
