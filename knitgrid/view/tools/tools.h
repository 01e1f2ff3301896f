#pragma once

#include <cstdint>
#include <optional>

namespace knitgrid::view {

// The tools of the view. Move and resize selection are never chosen: they
// become active when a press lands on the floating block.
enum class Tool : std::uint8_t {
    None,
    Pen,
    Select,
    Mold,
    Line,
    Rectangle,
    PickColor,
    Eraser,
    Fill,
    MoveSelection,
    ControlArea,
    MultiCopy,
    Ellipse,
    AddDeleteLine,
    SLineFirst,
    SLineSecond,
    MoldFill,
    ResizeSelection,
};

// Which layers the eraser clears.
enum class EraserKind : std::uint8_t { Pattern = 0, Rubber = 1, Combo = 2, All = 3 };

// Keys the view reacts to. The shell maps the numeric keypad's digits (with
// Num Lock on) to Numpad1 .. Numpad9.
enum class Key {
    Numpad1,
    Numpad2,
    Numpad3,
    Numpad4,
    Numpad5,
    Numpad6,
    Numpad7,
    Numpad8,
    Numpad9,
    Left,
    Up,
    Right,
    Down,
    Shift,
    Other,
};

struct Modifiers {
    bool shift = false;
};

// What the colour bar tells the view: its mode (which kind of swatch was
// chosen last) and its current feeder, a colour index. The colour bar owns
// it and updates it before it notifies the view; the view writes the current
// feeder back (pick colour, eraser commands) and then says so.
struct ColorBarState {
    int mode = 0;
    std::uint8_t currentFeeder = 4;  // 1C1
};
constexpr int kColorBarFeederMode = 0;
constexpr int kColorBarRubberMode = 1;
constexpr int kColorBarComboMode = 2;

// Pointer shapes: cursor resource ids.
namespace cursor {
constexpr int kPen = 157;
constexpr int kPickColor = 158;
constexpr int kShape = 159;  // select and every shape tool
constexpr int kEraser1 = 160;
constexpr int kEraser4 = 167;
constexpr int kEraser6 = 168;
constexpr int kEraser8 = 161;
constexpr int kEraser10 = 175;
constexpr int kFill = 162;
constexpr int kMoveSelection = 163;
constexpr int kAddDeleteLine = 172;
constexpr int kResizeSelection = 209;
}  // namespace cursor

// The pointer shape of a tool at a cell size; none for no tool.
std::optional<int> cursorOf(Tool tool, int cellSize);

}  // namespace knitgrid::view
