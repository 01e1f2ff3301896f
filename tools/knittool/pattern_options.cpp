/*
 * Turns the text of the --map and --cycles options into checked values and applies the colour
 * choices to a document. Map items are checked in two stages: parseMap needs only the machine type
 * and tests syntax, range and slot, while configureColours later tests the same picture colours
 * against those the picture really has. Input the user can correct ends in a UsageError;
 * refuseWith instead raises a plain runtime error, which carries the file name.
 */
#include "tools/knittool/pattern_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>

#include "knitgrid/document/color_config.h"
#include "knitgrid/document/text_ids.h"
#include "tools/knittool/cli.h"

namespace knittool {

using namespace knitgrid;

namespace {

constexpr int kFirstCFeeder = 1;
constexpr int kLastCFeeder = 6;
constexpr int kColoursPerCFeeder = 3;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The slot of a name: 1F, 1C1 .. 6C3, rubber, combo, tuck.
int slotOfName(std::string_view name, std::string_view option) {
    const std::string n = lowered(name);
    if (n == "1f") return 0;
    if (n == "rubber") return ColorConfigModel::kRubberSlot;
    if (n == "combo") return ColorConfigModel::kComboSlot;
    if (n == "tuck") return ColorConfigModel::kTuckSlot;
    if (n.size() == 3 && n[1] == 'c') {
        // A character that is not a digit gives a number outside the ranges tested below, so "xc1"
        // falls through to the error.
        int feeder = n[0] - '0';
        int colour = n[2] - '0';
        if (feeder >= kFirstCFeeder && feeder <= kLastCFeeder && colour >= 1 &&
            colour <= kColoursPerCFeeder) {
            // Slot 0 belongs to 1F, so these start at 1 with three per feeder: 1C1 gives 1, 2C3
            // gives 1 + 3 + 2 = 6 and 6C3 gives 1 + 15 + 2 = 18.
            return 1 + kColoursPerCFeeder * (feeder - 1) + (colour - 1);
        }
    }
    throw UsageError("unknown slot '" + std::string(name) + "' in " + std::string(option) +
                     " (use 1F, 1C1 .. 6C3, rubber, combo or tuck)");
}

// Empty parts are kept: "a,,b" gives three parts, a trailing separator adds an empty last one, and
// empty text gives one empty part. The parts are views into the caller's text and must not outlive
// it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

std::vector<MapItem> parseMap(std::string_view list, int machineType, std::string_view option) {
    std::vector<MapItem> items;
    // Built without a document, just to ask which slots this machine type shows.
    const ColorConfigModel shown(machineType, 0, {});
    for (std::string_view item : split(list, ',')) {
        std::size_t equals = item.find('=');
        MapItem parsed;
        std::string_view position = item.substr(0, equals);
        auto [end, ec] = std::from_chars(position.data(), position.data() + position.size(),
                                         parsed.pictureColor);
        // from_chars stops at the first character it cannot use, so comparing end with the end of
        // the text refuses "3x". The test for a missing '=' must precede the slot lookup, because
        // npos + 1 wraps to 0 and the whole item would be read as a slot name.
        if (equals == std::string_view::npos || ec != std::errc{} ||
            end != position.data() + position.size() || parsed.pictureColor < 1 ||
            parsed.pictureColor > kMaxPictureColors) {
            throw UsageError(std::string(option) + " takes items P=S with P from 1 to 16, not '" +
                             std::string(item) + "'");
        }
        parsed.slot = slotOfName(item.substr(equals + 1), option);
        if (!shown.slotShown(parsed.slot)) {
            throw UsageError("slot '" + std::string(item.substr(equals + 1)) +
                             "' does not exist for machine type " + std::to_string(machineType));
        }
        items.push_back(parsed);
    }
    return items;
}

CycleTableModel parseCycles(std::string_view text, const AppState& app) {
    CycleTableModel table;
    // Without this, split would return one empty record and an omitted option would be refused for
    // its field count.
    if (text.empty()) return table;
    for (std::string_view record : split(text, ';')) {
        std::vector<std::string_view> fields = split(record, ',');
        if (fields.size() != CycleTableModel::kColumnCount) {
            throw UsageError("--cycles takes records start,end,cycles separated by ';', not '" +
                             std::string(record) + "'");
        }
        CycleTableModel::AddResult added = table.add();
        // addedRow is empty when the table takes no further row; refusalText is then the id of the
        // message to show.
        if (!added.addedRow) throw UsageError(app.LoadText(added.refusalText));
        for (int c = 0; c < CycleTableModel::kColumnCount; ++c) {
            table.setText(*added.addedRow, c, std::string(fields[static_cast<std::size_t>(c)]));
        }
    }
    return table;
}

[[noreturn]] void refuseWith(const AppState& app, int textId, const std::filesystem::path& file) {
    throw std::runtime_error(file.string() + ": " + app.LoadText(textId));
}

void configureColours(CKnitgridDoc& doc, const std::vector<MapItem>& items) {
    PictureColorCount count = countPictureColors(doc);
    if (count.overflowRows > 0) {
        std::cerr << "warning: " << doc.app().LoadText(text::kTooManyColors) << " ("
                  << count.overflowRows << " rows)\n";
    }
    // Choices gather in this model and reach the document only through apply at the end, so a bad
    // item throws before any of them is applied.
    ColorConfigModel model(doc);
    for (const MapItem& item : items) {
        // The option counts colours from 1 and the model from 0, so P=3 picks index 2. storePicked
        // acts on the colour picked last, so the pick has to come first.
        if (!model.pickPictureColor(item.pictureColor - 1)) {
            throw UsageError("--map names picture colour " + std::to_string(item.pictureColor) +
                             ", but the picture has " + std::to_string(model.colorCount()));
        }
        model.storePicked(item.slot);
    }
    model.apply(doc);
}

}  // namespace knittool
