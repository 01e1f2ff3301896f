// knittool hly from-image / render: patterns from pictures of any common
// format, and PNG pictures of patterns.

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/document_check.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/pattern_picture.h"
#include "knitgrid/picture/picture_import.h"
#include "knitgrid/picture/png_writer.h"
#include "knitgrid/view/frame/knitted_look.h"
#include "tools/knittool/cli.h"
#include "tools/knittool/hly_save.h"
#include "tools/knittool/pattern_options.h"

namespace knittool {
namespace {

using namespace knitgrid;
using namespace knitgrid::picture;

constexpr int kDefaultCellSize = 1;
constexpr int kDefaultKnittedCellSize = 10;

int hlyFromImage(const std::vector<std::string>& args) {
    Arguments a(args, {"--width", "--height", "--colours", "--machine", "--map", "--cycles"},
                {"--dither"});
    a.expectPositional(2);
    const std::filesystem::path source = a.positional()[0];
    const std::filesystem::path out = a.positional()[1];
    std::optional<int> width;
    std::optional<int> height;
    if (a.option("--width")) width = a.intOption("--width", 1, kMaxSide, std::nullopt);
    if (a.option("--height")) height = a.intOption("--height", 1, kMaxSide, std::nullopt);
    int machine = a.intOption("--machine", 5, 7, kDefaultMachineType);
    ReduceOptions reduce;
    // No more colours than the machine has pattern slots for, whatever is asked.
    reduce.colours = std::min(
        a.intOption("--colours", kMinReducedColours, kMaxReducedColours, kMaxReducedColours),
        machineColourLimit(machine));
    reduce.dither = a.flag("--dither");
    std::vector<MapItem> map;
    if (auto list = a.option("--map")) map = parseMap(*list, machine);

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    std::optional<CycleTableModel> cycles;
    if (auto text = a.option("--cycles")) cycles = parseCycles(*text, app);

    DecodedPicture decoded = readPictureFile(source);
    if (!decoded.ok())
        throw std::runtime_error(source.string() + ": " + pictureRefusalMessage(app, decoded));
    Bitmap8 reduced = reducePicture(decoded.picture, reduce);

    doc.ApplyMachineType(machine);
    // Without a size the grid takes the picture's, which the decoder has
    // already held to what a grid can be.
    if (doc.NewFile(width.value_or(reduced.width), height.value_or(reduced.height)) !=
        SizeCheck::Ok) {
        throw UsageError(
            formatText(app.LoadText(text::kSizeTooLarge), {static_cast<long long>(kMaxGridCells)}));
    }
    PatternImportResult imported = importReducedPicture(doc, source, reduced);
    if (imported.tooManyColors)
        std::cerr << "warning: " << app.LoadText(text::kTooManyColors) << "\n";
    if (a.option("--map")) configureColours(doc, map);
    if (cycles) {
        CycleTableModel::ApplyResult applied = cycles->apply(doc);
        if (applied.refusalText != 0) throw UsageError(app.LoadText(applied.refusalText));
    }
    saveHlyTo(doc, out);
    return kExitOk;
}

int cellSizeOption(const Arguments& a, bool knitted) {
    int cell = a.intOption("--cell", 1, 10, knitted ? kDefaultKnittedCellSize : kDefaultCellSize);
    bool zoomLevel = cell == 1 || cell == 4 || cell == 6 || cell == 8 || cell == 10;
    if (!zoomLevel)
        throw UsageError("option --cell takes 1, 4, 6, 8 or 10, not " + std::to_string(cell));
    if (knitted && cell < kMinKnittedCellSize)
        throw UsageError("--knitted needs --cell 6, 8 or 10: a stitch needs room for its V");
    return cell;
}

std::string refusalText(PatternPictureRefusal refusal) {
    switch (refusal) {
        case PatternPictureRefusal::None:
            return {};
        case PatternPictureRefusal::BadCellSize:
            return "the cell size is not one of the view's";
        case PatternPictureRefusal::NoPicture:
            return "the file holds no picture";
        case PatternPictureRefusal::TooLarge:
            return "the picture would have more than " + std::to_string(kMaxPatternPicturePixels) +
                   " pixels; choose a smaller --cell";
    }
    return {};
}

int hlyRender(const std::vector<std::string>& args) {
    Arguments a(args, {"--cell", "--layer"}, {"--knitted", "--problems"});
    a.expectPositional(2);
    const std::filesystem::path in = a.positional()[0];
    const std::filesystem::path out = a.positional()[1];
    const bool knitted = a.flag("--knitted");
    const int cell = cellSizeOption(a, knitted);
    const int layer = a.intOption("--layer", kPatternLayer, kComboLayer, kPatternLayer);

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    MainFrameState frame;
    ImportOutcome imported = ImportHly(doc, frame, in);
    if (imported.status != ImportStatus::Imported) throw std::runtime_error(imported.error);
    doc.m_activeLayer = static_cast<std::uint8_t>(layer);

    // With --problems the cells that break the machine's rules are outlined.
    DocumentCheck check;
    const DocumentCheck* problems = nullptr;
    if (a.flag("--problems")) {
        check.checkAll(doc);
        problems = &check;
    }
    PatternPicture picture = knitted ? renderKnittedPattern(doc, cell, problems)
                                     : renderPatternView(doc, cell, problems);
    if (!picture.ok()) throw std::runtime_error(in.string() + ": " + refusalText(picture.refusal));
    writePngFile(out, picture.image);
    return kExitOk;
}

}  // namespace

std::optional<int> runHlyPictureCommand(const std::string& name,
                                        const std::vector<std::string>& args) {
    if (name == "from-image") return hlyFromImage(args);
    if (name == "render") return hlyRender(args);
    return std::nullopt;
}

}  // namespace knittool
