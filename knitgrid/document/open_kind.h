#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace knitgrid {

// What the one Open command makes of a file: an HLY pattern file (opened as
// Import HLY opens it), a 256-colour bitmap (a pattern of its own size), any
// other picture (through the picture import), or nothing it can read.
enum class OpenKind { Hly, Bitmap8, Picture, Unknown };

// Bytes of the start of a file that decide its kind.
constexpr std::size_t kOpenKindHeadBytes = 32;

// Decides by the file's first bytes where they name a picture format, else
// by its suffix (lower case, without the dot). A bitmap counts as 256-colour
// when its header says 8 bits per pixel; a ".bmp" file without bytes (one
// that cannot be read) too, so that its read reports why.
OpenKind openKindOf(std::string_view suffix, std::span<const std::uint8_t> head);

}  // namespace knitgrid
