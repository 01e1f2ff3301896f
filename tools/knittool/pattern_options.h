#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/cycle_table_model.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knittool {

// The options that shape a pattern made from a picture (hly from-bmp,
// hly from-image): --map and --cycles, with the checks dialog 130 and
// dialog 143 would make.

constexpr int kDefaultMachineType = 6;

// One "P=S" item of --map: picture colour P (1-based) into slot S.
struct MapItem {
    int pictureColor = 0;
    int slot = 0;
};

// "P=S,P=S,...": S one of 1F, 1C1 .. 6C3, rubber, combo, tuck, shown for the
// machine type. A wrong item is a usage error.
// `option` names the option in the messages.
std::vector<MapItem> parseMap(std::string_view list, int machineType,
                              std::string_view option = "--map");

// The cycle table as dialog 143 would hold it after typing "s,e,c;..." in.
knitgrid::CycleTableModel parseCycles(std::string_view text, const knitgrid::AppState& app);

// Colour configuration with the --map items, as dialog 130's OK applies it;
// a too-many-colours count is a warning on stderr.
void configureColours(knitgrid::CKnitgridDoc& doc, const std::vector<MapItem>& items);

// A refusal of the core as a failure of the command (exit status 1).
[[noreturn]] void refuseWith(const knitgrid::AppState& app, int textId,
                             const std::filesystem::path& file);

}  // namespace knittool
