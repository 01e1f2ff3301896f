#pragma once

#include <QDialog>
#include <span>

#include "knitgrid/document/colors.h"

namespace knitgrid {

class AppState;
class CBSColorComboBox;

// Rubber colour assignment dialog 207: the colours of a two-colour rubber
// picture in a colour combo box without names; the chosen entry's pixels
// become rubber marks. Without colours it offers black and white. A picture
// of one colour shows it in entry 1 and a blank entry 2 that cannot be
// chosen. The first entry is preselected.
class CRubberColorDlg : public QDialog {
    Q_OBJECT
  public:
    CRubberColorDlg(const AppState& app, std::span<const Color> pictureColors,
                    QWidget* parent = nullptr);

    // After OK: the entry chosen, 0 or 1.
    int chosenEntry() const;
    CBSColorComboBox* comboBox() const { return m_combo; }

  private:
    CBSColorComboBox* m_combo;
};

}  // namespace knitgrid
