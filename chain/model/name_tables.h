#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "chain/model/chain_program.h"

namespace chain {

constexpr int kPositionCount = 20;
constexpr int kIoModeCount = 8;
constexpr int kChoiceCount = 3;  // directions and jac sources

// Shown in place of a name when a value read from a file lies outside its table.
constexpr std::string_view kUnknownName = "?";
// Shown in the "Num" and "Ang" columns for the value 999.
constexpr std::string_view kLinkedText = "|&|";

// Texts of the fixed tables; out-of-range values give kUnknownName.
std::string_view positionName(int code);
std::string_view ioModeName(int mode);
std::string_view directionText(int direction);
std::string_view jacSourceText(int source);
// The labels of the direction and jac source choosers.
std::string_view directionChoiceLabel(int direction);
std::string_view jacSourceChoiceLabel(int source);
// Row texts of the main-feeder and yarn-finger lists.
std::string_view feederRowName(int feeder);
std::string_view yarnRowName(int yarn);

const std::array<std::string_view, kValveCount>& defaultValveNames();

// The odd I/O modes (1, 3, 5, 7) are IN modes, the even ones OUT modes.
inline bool isInMode(int mode) {
    return mode % 2 == 1;
}

// Positions whose steps knit the pattern; marked in bit 4 of the step flag word.
bool isPatternPosition(int code);

// The valve table entry (0-based) whose angle places a feeder or yarn finger,
// or nothing for RUB and PH1..PH3.
std::optional<int> feederValveEntry(int feeder);
std::optional<int> yarnValveEntry(int yarn);

// Colours as 0x00BBGGRR, red in the low byte.
using Colour = std::uint32_t;
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kYellow = 0x00FFFF;
// Painted panels and switch labels: 0 white, 1 green, 2 red, 3 blue.
constexpr std::array<Colour, 4> kPanelColours = {kWhite, kGreen, kRed, kBlue};

}  // namespace chain
