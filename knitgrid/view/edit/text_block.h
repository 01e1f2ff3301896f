#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "knitgrid/view/edit/block.h"

namespace knitgrid::view {

// The font the text dialog starts with: 12-pixel characters, normal weight,
// the Chinese character set, stroke precision, variable pitch, "宋体".
struct TextFont {
    int height = -12;  // negative: the character height without internal leading
    int weight = 400;
    int charSet = 134;
    int outPrecision = 3;
    int clipPrecision = 2;
    int quality = 1;
    int pitchAndFamily = 2;
    std::string faceName = "宋体";
    bool operator==(const TextFont&) const = default;
};

// The text as the window layer drew it: white on black, one line, on a canvas
// as large as the text's extent; width × height bytes row after row, non-zero
// where a pixel is not black.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> pixels;
};

// The floating block of a text: a cell for every pixel, the current colour
// where the mask is inked and the base index elsewhere. Empty when the mask
// is empty or its pixels do not cover its size.
Block textBlock(const GlyphMask& mask, std::uint8_t colour);

}  // namespace knitgrid::view
