#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/view_types.h"

namespace knitgrid::view {

// A text to show: a numbered text of the current language when textId is
// not 0, otherwise the fixed text `literal` (empty for none).
struct TextRef {
    int textId = 0;
    std::string literal;
    bool operator==(const TextRef&) const = default;
};

// The name of a colour index: rubber, combo colour, tuck by text; "1F",
// "1C1" .. "6C3" for 3 .. 21; empty beyond.
TextRef feederName(int colourIndex);
// The name of a control column 0 .. 15 (R1 .. R8, rubber, PH1 .. PH3, blow,
// slow 1 .. 3); empty outside.
TextRef controlColumnName(int controlColumn);

// One status-bar pane: a text whose "%d" take the arguments in order, or a
// pane to leave as it is.
struct PaneText {
    bool unchanged = false;
    TextRef text;
    std::vector<int> args;
    bool operator==(const PaneText&) const = default;
};

constexpr int kStatusPanes = 4;
using StatusPanes = std::array<PaneText, kStatusPanes>;

// Fixed pane texts.
inline constexpr const char* kPositionFormat = "X：%d Y：%d";
inline constexpr const char* kSizeFormat = "CX：%d CY：%d";
inline constexpr const char* kOutsideText = "X：Y：";

// The size a size-reporting tool shows while it drags, in cells.
struct DragSize {
    int columns = 0;
    int rows = 0;
};

// The four panes for the picture cell (column, row) under the pointer, with
// the size of the drag when a size-reporting tool is active.
StatusPanes statusPanes(const CKnitgridDoc& doc, ViewCell cell, const DragSize* dragSize);

// The cycle-count pane of a row: the first of the twenty cycle records whose
// rows hold it.
PaneText cyclePane(const CKnitgridDoc& doc, int row);

// The text of a pane in the application's current language, "%d" replaced by
// the arguments in order.
std::string formatPane(const PaneText& pane, const AppState& app);

}  // namespace knitgrid::view
