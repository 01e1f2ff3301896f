// knittool hly from-bmp / to-bmp: HLY pattern files from and to bitmaps.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "knitgrid/document/bitmap_export.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/color_config.h"
#include "knitgrid/document/cycle_table_model.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "tools/knittool/cli.h"
#include "tools/knittool/hly_save.h"

namespace knittool {
namespace {

using namespace knitgrid;

constexpr int kDefaultMachineType = 6;
constexpr int kFirstCFeeder = 1;
constexpr int kLastCFeeder = 6;
constexpr int kColoursPerCFeeder = 3;

// One "P=S" item of --map: picture colour P (1-based) into slot S.
struct MapItem {
    int pictureColor = 0;
    int slot = 0;
};

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The slot of a name: 1F, 1C1 .. 6C3, rubber, combo, tuck.
int slotOfName(std::string_view name) {
    const std::string n = lowered(name);
    if (n == "1f") return 0;
    if (n == "rubber") return ColorConfigModel::kRubberSlot;
    if (n == "combo") return ColorConfigModel::kComboSlot;
    if (n == "tuck") return ColorConfigModel::kTuckSlot;
    if (n.size() == 3 && n[1] == 'c') {
        int feeder = n[0] - '0';
        int colour = n[2] - '0';
        if (feeder >= kFirstCFeeder && feeder <= kLastCFeeder && colour >= 1 &&
            colour <= kColoursPerCFeeder) {
            return 1 + kColoursPerCFeeder * (feeder - 1) + (colour - 1);
        }
    }
    throw UsageError("unknown slot '" + std::string(name) +
                     "' in --map (use 1F, 1C1 .. 6C3, rubber, combo or tuck)");
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

std::vector<MapItem> parseMap(std::string_view list, int machineType) {
    std::vector<MapItem> items;
    const ColorConfigModel shown(machineType, 0, {});
    for (std::string_view item : split(list, ',')) {
        std::size_t equals = item.find('=');
        MapItem parsed;
        std::string_view position = item.substr(0, equals);
        auto [end, ec] = std::from_chars(position.data(), position.data() + position.size(),
                                         parsed.pictureColor);
        if (equals == std::string_view::npos || ec != std::errc{} ||
            end != position.data() + position.size() || parsed.pictureColor < 1 ||
            parsed.pictureColor > kMaxPictureColors) {
            throw UsageError("--map takes items P=S with P from 1 to 16, not '" +
                             std::string(item) + "'");
        }
        parsed.slot = slotOfName(item.substr(equals + 1));
        if (!shown.slotShown(parsed.slot)) {
            throw UsageError("slot '" + std::string(item.substr(equals + 1)) +
                             "' does not exist for machine type " + std::to_string(machineType));
        }
        items.push_back(parsed);
    }
    return items;
}

// The cycle table as dialog 143 would hold it after typing the records in.
CycleTableModel parseCycles(std::string_view text, const AppState& app) {
    CycleTableModel table;
    if (text.empty()) return table;
    for (std::string_view record : split(text, ';')) {
        std::vector<std::string_view> fields = split(record, ',');
        if (fields.size() != CycleTableModel::kColumnCount) {
            throw UsageError("--cycles takes records start,end,cycles separated by ';', not '" +
                             std::string(record) + "'");
        }
        CycleTableModel::AddResult added = table.add();
        if (!added.addedRow) throw UsageError(app.LoadText(added.refusalText));
        for (int c = 0; c < CycleTableModel::kColumnCount; ++c) {
            table.setText(*added.addedRow, c, std::string(fields[static_cast<std::size_t>(c)]));
        }
    }
    return table;
}

// A refusal of the core as a failure of the command (exit status 1).
void refuseWith(const AppState& app, int textId, const std::filesystem::path& file) {
    throw std::runtime_error(file.string() + ": " + app.LoadText(textId));
}

LoadedBitmap loadBitmap(const CKnitgridDoc& doc, const std::filesystem::path& path) {
    BitmapLoad load = loadBitmapForImport(doc, path);
    if (!load.loaded) refuseWith(doc.app(), load.refusalText, path);
    return std::move(*load.loaded);
}

void configureColours(CKnitgridDoc& doc, const std::vector<MapItem>& items) {
    PictureColorCount count = countPictureColors(doc);
    if (count.overflowRows > 0) {
        std::cerr << "warning: " << doc.app().LoadText(text::kTooManyColors) << " ("
                  << count.overflowRows << " rows)\n";
    }
    ColorConfigModel model(doc);
    for (const MapItem& item : items) {
        if (!model.pickPictureColor(item.pictureColor - 1)) {
            throw UsageError("--map names picture colour " + std::to_string(item.pictureColor) +
                             ", but the picture has " + std::to_string(model.colorCount()));
        }
        model.storePicked(item.slot);
    }
    model.apply(doc);
}

int hlyFromBmp(const std::vector<std::string>& args) {
    Arguments a(
        args,
        {"--width", "--height", "--machine", "--rubber", "--rubber-colour", "--map", "--cycles"},
        {});
    a.expectPositional(2);
    const std::filesystem::path pattern = a.positional()[0];
    const std::filesystem::path out = a.positional()[1];
    int width = a.intOption("--width", 1, kMaxSide, std::nullopt);
    int height = a.intOption("--height", 1, kMaxSide, std::nullopt);
    int machine = a.intOption("--machine", 5, 7, kDefaultMachineType);
    auto rubber = a.option("--rubber");
    if (!rubber && a.option("--rubber-colour")) throw UsageError("--rubber-colour needs --rubber");
    int rubberColour = a.intOption("--rubber-colour", 1, 2, 1);
    std::vector<MapItem> map;
    if (auto list = a.option("--map")) map = parseMap(*list, machine);

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    std::optional<CycleTableModel> cycles;
    if (auto text = a.option("--cycles")) cycles = parseCycles(*text, app);

    doc.ApplyMachineType(machine);
    if (doc.NewFile(width, height) != SizeCheck::Ok) {
        throw UsageError(
            formatText(app.LoadText(text::kSizeTooLarge), {static_cast<long long>(kMaxGridCells)}));
    }
    PatternImportResult imported = importPatternBitmap(doc, loadBitmap(doc, pattern));
    if (imported.tooManyColors)
        std::cerr << "warning: " << app.LoadText(text::kTooManyColors) << "\n";
    if (rubber) {
        RubberOffer offer = offerRubberImport(loadBitmap(doc, *rubber));
        if (!offer.loaded) refuseWith(app, offer.refusalText, *rubber);
        importRubberBitmap(doc, *offer.loaded, rubberColour - 1);
    }
    if (a.option("--map")) configureColours(doc, map);
    if (cycles) {
        CycleTableModel::ApplyResult applied = cycles->apply(doc);
        if (applied.refusalText != 0) throw UsageError(app.LoadText(applied.refusalText));
    }
    saveHlyTo(doc, out);
    return kExitOk;
}

int hlyToBmp(const std::vector<std::string>& args) {
    Arguments a(args, {}, {});
    a.expectPositional(2);
    const std::filesystem::path in = a.positional()[0];
    const std::filesystem::path out = a.positional()[1];
    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    MainFrameState frame;
    ImportOutcome imported = ImportHly(doc, frame, in);
    if (imported.status != ImportStatus::Imported) throw std::runtime_error(imported.error);
    int refusal = savePatternBitmap(doc, out);
    if (refusal != 0) refuseWith(app, refusal, in);
    return kExitOk;
}

}  // namespace

std::optional<int> runHlyBitmapCommand(const std::string& name,
                                       const std::vector<std::string>& args) {
    if (name == "from-bmp") return hlyFromBmp(args);
    if (name == "to-bmp") return hlyToBmp(args);
    return std::nullopt;
}

}  // namespace knittool
