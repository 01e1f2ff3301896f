#pragma once

#include <array>
#include <vector>

#include "knitgrid/view/frame/status_texts.h"

namespace knitgrid::view {

// Every kind of text a status pane can show, each with the widest arguments
// it can hold (sides of 32767 cells, five-digit cycle counts): the window
// sizes each pane to the widest of them in the current language and font, so
// that no pane cuts its text.
using PaneSamples = std::array<std::vector<PaneText>, kStatusPanes>;
PaneSamples statusPaneSamples();

}  // namespace knitgrid::view
