#pragma once

// Command ids of the desktop conventions: one Open for every kind of file,
// zoom to fit and to actual size, Select All, the active layer from the menu
// and the keyboard help page.
namespace knitgrid::commands {

constexpr int kOpen = 33100;
constexpr int kFitToWindow = 33101;
constexpr int kActualSize = 33102;
constexpr int kSelectAll = 33103;
constexpr int kKeyboardHelp = 33104;
constexpr int kPatternLayerItem = 33105;
constexpr int kRubberLayerItem = 33106;
constexpr int kComboLayerItem = 33107;

}  // namespace knitgrid::commands
