// knittool hly from-bmp / to-bmp: HLY pattern files from and to bitmaps.

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "knitgrid/document/bitmap_export.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/cycle_table_model.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "tools/knittool/cli.h"
#include "tools/knittool/hly_save.h"
#include "tools/knittool/pattern_options.h"

namespace knittool {
namespace {

using namespace knitgrid;

// Reads one bitmap for either import or hands the refusal to refuseWith, naming the file.
// refuseWith must not return, because the next line dereferences the optional.
LoadedBitmap loadBitmap(const CKnitgridDoc& doc, const std::filesystem::path& path) {
    BitmapLoad load = loadBitmapForImport(doc, path);
    if (!load.loaded) refuseWith(doc.app(), load.refusalText, path);
    // The result lives in a local about to go out of scope, so the bitmap is moved out rather than
    // copied.
    return std::move(*load.loaded);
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
    // Tested by presence, because intOption below turns a missing --rubber-colour into 1 and the
    // two cases could no longer be told apart.
    if (!rubber && a.option("--rubber-colour")) throw UsageError("--rubber-colour needs --rubber");
    int rubberColour = a.intOption("--rubber-colour", 1, 2, 1);
    std::vector<MapItem> map;
    if (auto list = a.option("--map")) map = parseMap(*list, machine);
    refuseOutputOverInput(out, {pattern});
    // The rubber bitmap is an input too, so writing over it is refused just like writing over the
    // pattern bitmap.
    if (rubber) refuseOutputOverInput(out, {*rubber});

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    std::optional<CycleTableModel> cycles;
    // Parsed before any file is read, so a badly written table ends the run early. It reaches the
    // document only after the imports.
    if (auto text = a.option("--cycles")) cycles = parseCycles(*text, app);

    doc.ApplyMachineType(machine);
    if (doc.NewFile(width, height) != SizeCheck::Ok) {
        throw UsageError(
            formatText(app.LoadText(text::kSizeTooLarge), {static_cast<long long>(kMaxGridCells)}));
    }
    PatternImportResult imported = importPatternBitmap(doc, loadBitmap(doc, pattern));
    // Too many colours is a warning, not a refusal: the import stands and the file is still saved.
    if (imported.tooManyColors)
        std::cerr << "warning: " << app.LoadText(text::kTooManyColors) << "\n";
    if (rubber) {
        RubberOffer offer = offerRubberImport(loadBitmap(doc, *rubber));
        if (!offer.loaded) refuseWith(app, offer.refusalText, *rubber);
        // The option counts the rubber colours from 1, the import from 0: --rubber-colour 2 is
        // passed as 1.
        importRubberBitmap(doc, *offer.loaded, rubberColour - 1);
    }
    if (a.option("--map")) configureColours(doc, map);
    if (cycles) {
        CycleTableModel::ApplyResult applied = cycles->apply(doc);
        // A table that parsed well can still be refused by this document; refusalText is a text
        // id, with 0 for success.
        if (applied.refusalText != 0) throw UsageError(app.LoadText(applied.refusalText));
    }
    // Saving comes last, so an exception from any step above leaves the output path unwritten.
    saveHlyTo(doc, out);
    return kExitOk;
}

int hlyToBmp(const std::vector<std::string>& args) {
    Arguments a(args, {}, {});
    a.expectPositional(2);
    const std::filesystem::path in = a.positional()[0];
    const std::filesystem::path out = a.positional()[1];
    refuseOutputOverInput(out, {in});
    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    MainFrameState frame;
    ImportOutcome imported = ImportHly(doc, frame, in);
    if (imported.status != ImportStatus::Imported) throw std::runtime_error(imported.error);
    // Returns 0 when the bitmap was written, else the id of the refusal text, which is reported
    // against the input file.
    int refusal = savePatternBitmap(doc, out);
    if (refusal != 0) refuseWith(app, refusal, in);
    return kExitOk;
}

}  // namespace

// An empty result means the name is not one of this group's, so the caller can try the next group;
// it is not an error.
std::optional<int> runHlyBitmapCommand(const std::string& name,
                                       const std::vector<std::string>& args) {
    if (name == "from-bmp") return hlyFromBmp(args);
    if (name == "to-bmp") return hlyToBmp(args);
    return std::nullopt;
}

}  // namespace knittool
