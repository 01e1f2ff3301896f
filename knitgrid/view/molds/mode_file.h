#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "knitgrid/view/molds/mold.h"

namespace knitgrid::view {

// A mode as its bitmap file holds it and the mode dialog edits it: one byte
// per cell, rows from the top; 0 is a set cell (black), any other value a
// clear one (written as 255, white).
struct ModePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t indexOf(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(column);
    }
    bool operator==(const ModePicture&) const = default;
};

constexpr std::uint8_t kModeSetPixel = 0;
constexpr std::uint8_t kModeClearPixel = 255;

// The stencil of a picture: set where the pixel is 0.
Mode modeOf(const ModePicture& picture);

// The mode file: an upright 8-bit bitmap with a 256-entry grey palette
// (entry i = blue i, green i, red i), the pixel rows from offset 1078, bottom
// row first, each padded with zeros to a multiple of 4 bytes.
std::vector<std::uint8_t> writeModeFile(const ModePicture& picture);

struct ModeReadResult {
    ModePicture picture;  // only when textId is 0
    int textId = 0;       // base id of the refusal's message, 0 when read
    bool ok() const { return textId == 0; }
};

// Reads any 8-bit bitmap as a mode, rows turned top-down (a bitmap stored top
// row first stays as it is); the palette is not used. A bitmap of another
// depth is refused with "图片不为256色", a damaged one with the reason.
ModeReadResult readModeFile(std::span<const std::uint8_t> file);

}  // namespace knitgrid::view
