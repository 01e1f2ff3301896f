#pragma once

#include <array>
#include <cstdint>

namespace knitgrid {

// A display colour, 0x00BBGGRR: red in the low byte.
using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{r} | Color{g} << 8 | Color{b} << 16;
}
constexpr std::uint8_t redOf(Color c) {
    return static_cast<std::uint8_t>(c);
}
constexpr std::uint8_t greenOf(Color c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t blueOf(Color c) {
    return static_cast<std::uint8_t>(c >> 16);
}

// A colour-table entry with no colour assigned; drawn light grey.
constexpr Color kBlankColor = 0xCCCCCCCC;

// Colour indices: the byte value of a layer cell.
constexpr std::uint8_t kRubberIndex = 0;  // rubber stitch; "control on" in the control area
constexpr std::uint8_t kComboIndex = 1;   // combo colour
constexpr std::uint8_t kTuckIndex = 2;
constexpr std::uint8_t kBaseIndex = 3;          // 1F; no mark; control off
constexpr std::uint8_t kFirstCFeederIndex = 4;  // 1C1; then 1C2, 1C3, 2C1 .. 6C3 up to 21

// The C feeders: carriers 1C .. 6C of three feeders each.
constexpr int kCarrierCount = 6;
constexpr int kFeedersPerCarrier = 3;

constexpr int kColorIndexCount = 22;                   // colour indices 0 .. 21
constexpr int kColorTableSize = kColorIndexCount + 1;  // plus the blank marker entry
using ColorTable = std::array<Color, kColorTableSize>;

constexpr ColorTable defaultColorTable() {
    return {rgb(0, 0, 0),       rgb(255, 64, 128),  rgb(96, 128, 192), rgb(255, 255, 255),
            rgb(255, 0, 0),     rgb(0, 255, 0),     rgb(0, 0, 255),    rgb(255, 255, 0),
            rgb(255, 0, 255),   rgb(0, 255, 255),   rgb(128, 0, 0),    rgb(0, 128, 0),
            rgb(0, 0, 128),     rgb(128, 128, 0),   rgb(128, 0, 128),  rgb(0, 128, 128),
            rgb(128, 128, 128), rgb(192, 192, 192), rgb(96, 192, 64),  rgb(32, 64, 128),
            rgb(192, 128, 64),  rgb(192, 128, 128), kBlankColor};
}

}  // namespace knitgrid
