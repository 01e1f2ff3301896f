#pragma once

// Base ids of the texts the selection, mold, row, text and control-area
// features name (the shell loads them in the current language).
namespace knitgrid::text {

constexpr int kNot256ColorPicture = 2148;  // "图片不为256色"

// Refusals of this program's own.
constexpr int kModeFileDamaged = 2240;
constexpr int kModeSizeOutOfRange = 2241;
constexpr int kModeNameInvalid = 2242;

}  // namespace knitgrid::text
