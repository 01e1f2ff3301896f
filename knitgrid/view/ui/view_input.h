#pragma once

#include <QKeyEvent>
#include <Qt>

#include "knitgrid/view/frame/view_geometry.h"
#include "knitgrid/view/tools/tools.h"

namespace knitgrid {

// The engine's key for a Qt key: the numeric keypad's digits (Num Lock on)
// draw, the arrow keys move a floating block, Shift constrains.
view::Key viewKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// The engine's scroll request for a scroll bar action; none for actions that
// do not scroll.
std::optional<view::ScrollRequest> scrollRequestOf(int sliderAction);

// Sums wheel deltas into whole notches of 120: returns the delta of the
// notches completed, keeping the rest for the next event.
class WheelNotches {
  public:
    int add(int delta);

  private:
    int m_rest = 0;
};

}  // namespace knitgrid
