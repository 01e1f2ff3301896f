#pragma once

#include <QWidget>

#include "knitgrid/view/molds/mode_library.h"

namespace knitgrid::view {

// The enlarged mode of the mode dialog: 16-pixel cells from (15, 15) in a
// sunken frame, with ruler ticks in the margin. A left-button release sets
// the cell under it, a right-button press clears it.
class CModeArea : public QWidget {
    Q_OBJECT
  public:
    // The area repainted after a change covers at least this square.
    static constexpr int kMinSide = 196;

    CModeArea(ModeEditor& editor, QWidget* parent = nullptr);

    // Takes the size of the edited mode and repaints.
    void modeChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ModeEditor& m_editor;
};

}  // namespace knitgrid::view
