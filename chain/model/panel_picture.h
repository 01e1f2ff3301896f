#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "chain/model/chain_program.h"
#include "chain/model/name_tables.h"
#include "chain/model/panel_geometry.h"

namespace chain {

struct ActionRow;

// One drawing instruction of a painted panel. The widgets draw these in order
// and add nothing of their own.
enum class PanelItemKind {
    Box,      // `rect` filled with `colour`, outlined by a 1-pixel black pen
    Area,     // `rect` filled with `colour`, no outline
    Ellipse,  // inside `rect`, filled with `colour`, black outline
    Frame3d,  // outline of `rect`: top and left grey, bottom and right white
    Text,     // `text` (UTF-8) in `colour`, top-left corner at rect.left, rect.top
    Line,     // one pixel high from rect.left up to, not including, rect.right
    Pixel,    // the pixel at rect.left, rect.top
};

struct PanelItem {
    PanelItemKind kind = PanelItemKind::Box;
    PanelRect rect;
    Colour colour = kBlack;
    std::string text;

    bool operator==(const PanelItem&) const = default;
};

using PanelPicture = std::vector<PanelItem>;

constexpr Colour kGrey = 0x808080;
// The paint font: "宋体", 11 pixels high, normal weight.
constexpr int kPanelFontPixelHeight = 11;

// The colour of usage or I/O state 0..3 (white, green, red, blue); a value
// read from a damaged file paints white.
Colour panelColour(int state);

// Valve usage of the listed actions: for each row the valve number of column
// "Air" and the first I/O mode whose name equals column "I/O"; IN modes set
// bit 0 and OUT modes bit 1, so 3 means both. Rows naming no valve or mode
// are skipped.
std::array<std::uint8_t, kValveCount> listedValveUsage(std::span<const ActionRow> rows);

PanelPicture schematicPicture(PanelPoint origin,
                              const std::array<std::uint8_t, kFeederCount>& feederIo,
                              const std::array<std::uint8_t, kYarnCount>& yarnIo);
PanelPicture valveGridPicture(PanelPoint origin,
                              const std::array<std::uint8_t, kValveCount>& usage);
PanelPicture actionGroupGridPicture(PanelPoint origin,
                                    const std::array<bool, kActionGroupCount>& used);
PanelPicture trackUsagePicture(PanelPoint usageOrigin, const std::array<bool, kTrackCount>& used);
// One row per pattern feeder of the machine type: two base lines of
// min(totalNeedles, 256) pixels and a three-pixel tick above every selected
// needle of the track that the feeder's track number of group
// `shownGroupNumber` names.
PanelPicture trackPreviewPicture(PanelPoint trackPanelOrigin, const ChainProgram& program,
                                 int shownGroupNumber);

}  // namespace chain
