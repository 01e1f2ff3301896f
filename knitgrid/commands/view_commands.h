#pragma once

// Command ids the view handles or marks.
namespace knitgrid::view::command {

constexpr int kZoomIn = 32781;
constexpr int kPen = 32782;
constexpr int kPickColor = 32783;
constexpr int kRectangle = 32784;
constexpr int kSelect = 32785;
constexpr int kLine = 32786;
constexpr int kTransparent = 32788;
constexpr int kMold = 32789;
constexpr int kPatternEraser = 32790;
constexpr int kFill = 32791;
constexpr int kMoldFill = 32792;
constexpr int kEllipse = 32796;
constexpr int kFilledEllipse = 32797;
constexpr int kFilledRectangle = 32798;
constexpr int kZoomOut = 32816;
constexpr int kAddDeleteLine = 32822;
constexpr int kMultiCopy = 32823;
constexpr int kUndo = 32824;
constexpr int kSLine = 32826;
constexpr int kRedo = 32827;
constexpr int kRubberEraser = 32828;
constexpr int kComboEraser = 32829;        // clears the combo layer
constexpr int kComboColourEraser = 32840;  // clears all three layers

// The knitted look, a check mark of the View menu: cells drawn as stitches
// at cell sizes of 6 and up. Outside the tool range: it is no tool.
constexpr int kKnittedLook = 32870;

// The range of tool commands that carry check marks.
constexpr int kFirstToolCommand = 32781;
constexpr int kLastToolCommand = 32840;

}  // namespace knitgrid::view::command
