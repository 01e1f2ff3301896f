#pragma once

// Command ids of the selection, clipboard, text, control-area and colour
// commands (the tool commands with check marks are in view_commands.h).
namespace knitgrid::view::command {

constexpr int kText = 32787;
constexpr int kFlipLeftRight = 32813;
constexpr int kFlipUpDown = 32814;
constexpr int kControlArea = 32815;
constexpr int kTranspose = 32835;
constexpr int kColourSwap = 32846;
constexpr int kColourReplace = 32847;
constexpr int kCut = 57635;
constexpr int kCopy = 57634;
constexpr int kPaste = 57637;

}  // namespace knitgrid::view::command
