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
#include "knitgrid/picture/picture_colours.h"
#include "knitgrid/picture/picture_import.h"
#include "knitgrid/picture/picture_scale.h"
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

// --needles / --courses: the grid the picture is scaled to, the missing one
// following from the picture's proportions and the stitch shape.
GridSize scaledGrid(const Arguments& a, const RgbaPicture& picture) {
    // A side that was not asked for stays empty, which tells targetGridSize to work it out. With
    // neither given there would be nothing to scale to, so hlyFromImage calls this only when at
    // least one is present.
    std::optional<int> needles;
    std::optional<int> courses;
    if (a.option("--needles")) needles = a.intOption("--needles", 1, kMaxSide, std::nullopt);
    if (a.option("--courses")) courses = a.intOption("--courses", 1, kMaxSide, std::nullopt);
    StitchRatio ratio;
    if (auto text = a.option("--stitch-ratio")) {
        std::optional<StitchRatio> parsed = parseStitchRatio(*text);
        if (!parsed)
            throw UsageError("--stitch-ratio takes W:H, two numbers above 0, not '" + *text + "'");
        ratio = *parsed;
    }
    return targetGridSize(picture.width, picture.height, needles, courses, ratio);
}

// --feeders C=S,...: reduced colour C (1-based, in order of first
// appearance) to slot S.
FeederAssignment feederAssignment(const std::vector<MapItem>& items, const Bitmap8& reduced) {
    // Starts with no slot for each palette colour, so colours not named in --feeders stay at
    // kNoSlot.
    FeederAssignment feeders(reduced.palette.size(), kNoSlot);
    for (const MapItem& item : items) {
        // Only the upper bound is tested here: with a palette of 6, colour 7 is refused and colour
        // 6 lands at index 5. The items must already hold colours from 1 up. If a colour occurs
        // twice, the later item wins.
        if (item.pictureColor > static_cast<int>(feeders.size()))
            throw UsageError("--feeders names colour " + std::to_string(item.pictureColor) +
                             ", but the picture was reduced to " + std::to_string(feeders.size()));
        feeders[static_cast<std::size_t>(item.pictureColor - 1)] = item.slot;
    }
    return feeders;
}

int hlyFromImage(const std::vector<std::string>& args) {
    Arguments a(args,
                {"--width", "--height", "--needles", "--courses", "--stitch-ratio", "--colours",
                 "--machine", "--map", "--feeders", "--cycles"},
                {"--dither"});
    a.expectPositional(2);
    const std::filesystem::path source = a.positional()[0];
    const std::filesystem::path out = a.positional()[1];
    refuseOutputOverInput(out, {source});
    std::optional<int> width;
    std::optional<int> height;
    // --width and --height set the size of the grid, --needles and --courses that of the picture.
    // They can be combined: --needles 100 with --width 200 puts a picture 100 wide into a grid 200
    // wide.
    if (a.option("--width")) width = a.intOption("--width", 1, kMaxSide, std::nullopt);
    if (a.option("--height")) height = a.intOption("--height", 1, kMaxSide, std::nullopt);
    const bool scaling = a.option("--needles") || a.option("--courses");
    // The ratio is read only in scaledGrid, so without scaling it would be silently ignored; it is
    // refused instead.
    if (a.option("--stitch-ratio") && !scaling)
        throw UsageError("--stitch-ratio needs --needles or --courses");
    int machine = a.intOption("--machine", 5, 7, kDefaultMachineType);
    ReduceOptions reduce;
    // No more colours than the machine has pattern slots for, whatever is asked.
    reduce.colours = std::min(
        a.intOption("--colours", kMinReducedColours, kMaxReducedColours, kMaxReducedColours),
        machineColourLimit(machine));
    reduce.dither = a.flag("--dither");
    std::vector<MapItem> map;
    if (auto list = a.option("--map")) map = parseMap(*list, machine);
    std::vector<MapItem> feederItems;
    // Same syntax and machine limits as --map. Whether the picture has the colours named can be
    // told only after the reduction, so feederAssignment checks that later.
    if (auto list = a.option("--feeders")) feederItems = parseMap(*list, machine, "--feeders");
    if (a.option("--map") && a.option("--feeders"))
        throw UsageError("--map and --feeders both give the colours their slots; use one");

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    std::optional<CycleTableModel> cycles;
    if (auto text = a.option("--cycles")) cycles = parseCycles(*text, app);

    DecodedPicture decoded = readPictureFile(source);
    if (!decoded.ok())
        throw std::runtime_error(source.string() + ": " + pictureRefusalMessage(app, decoded));
    // Flattened before scaling and reducing, so both work on a picture whose transparency has
    // already been resolved.
    RgbaPicture picture = flattenTransparency(decoded.picture);
    if (scaling) {
        GridSize grid = scaledGrid(a, picture);
        // Refused before the picture is scaled to a grid no pattern can have.
        if (checkGridSize(grid.needles, grid.courses) != SizeCheck::Ok) {
            throw UsageError(formatText(app.LoadText(text::kSizeTooLarge),
                                        {static_cast<long long>(kMaxGridCells)}));
        }
        // Scaling comes before the reduction, so the palette is chosen from the pixels that end up
        // in the grid, including those the scaling produces.
        picture = scalePicture(picture, grid.needles, grid.courses);
    }
    Bitmap8 reduced = reducePicture(picture, reduce);
    // Runs even without --feeders, when it gives a list of kNoSlot that goes unused. Doing it here
    // refuses a wrong colour number before the document is set up.
    FeederAssignment feeders = feederAssignment(feederItems, reduced);

    doc.ApplyMachineType(machine);
    // Without a size the grid takes the picture's (scaled or not), which
    // the decoder has already held to what a grid can be.
    if (doc.NewFile(width.value_or(reduced.width), height.value_or(reduced.height)) !=
        SizeCheck::Ok) {
        throw UsageError(
            formatText(app.LoadText(text::kSizeTooLarge), {static_cast<long long>(kMaxGridCells)}));
    }
    PatternImportResult imported = importReducedPicture(doc, source, reduced);
    if (imported.tooManyColors)
        std::cerr << "warning: " << app.LoadText(text::kTooManyColors) << "\n";
    // At most one of the next two steps runs, as giving both options was refused above. Both
    // follow the import, because they assign slots to colours it has brought in.
    if (a.option("--map")) configureColours(doc, map);
    if (a.option("--feeders")) applyFeeders(doc, reduced, feeders);
    // The table was parsed before the picture was read, but it is applied only now, to the
    // finished grid, and can still be refused.
    if (cycles) {
        CycleTableModel::ApplyResult applied = cycles->apply(doc);
        if (applied.refusalText != 0) throw UsageError(app.LoadText(applied.refusalText));
    }
    saveHlyTo(doc, out);
    return kExitOk;
}

int cellSizeOption(const Arguments& a, bool knitted) {
    // The default follows the look: 10 for knitted stitches, 1 for plain cells. --knitted without
    // --cell therefore passes the checks below.
    int cell = a.intOption("--cell", 1, 10, knitted ? kDefaultKnittedCellSize : kDefaultCellSize);
    // The range alone is not enough: 5 lies between 1 and 10 but is not a zoom level. Size 4
    // passes this test, yet is refused below together with --knitted.
    bool zoomLevel = cell == 1 || cell == 4 || cell == 6 || cell == 8 || cell == 10;
    if (!zoomLevel)
        throw UsageError("option --cell takes 1, 4, 6, 8 or 10, not " + std::to_string(cell));
    if (knitted && cell < kMinKnittedCellSize)
        throw UsageError("--knitted needs --cell 6, 8 or 10: a stitch needs room for its V");
    return cell;
}

// Texts for the refusals of a pattern picture. The switch has no default label, so compilers that
// warn about unhandled enumerators point here when one is added; the return after it covers values
// outside the enumeration.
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
    refuseOutputOverInput(out, {in});
    const bool knitted = a.flag("--knitted");
    const int cell = cellSizeOption(a, knitted);
    const int layer = a.intOption("--layer", kPatternLayer, kComboLayer, kPatternLayer);

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    MainFrameState frame;
    ImportOutcome imported = ImportHly(doc, frame, in);
    if (imported.status != ImportStatus::Imported) throw std::runtime_error(imported.error);
    // The render calls take no layer argument, so the choice travels in the document and must be
    // set before them. The option's range keeps the number within the known layers, so the cast
    // loses nothing.
    doc.m_activeLayer = static_cast<std::uint8_t>(layer);

    // With --problems the cells that break the machine's rules are outlined.
    DocumentCheck check;
    // A null pointer means no outlines. The check itself is declared outside the if because the
    // renderer reads it through this pointer after the block has ended.
    const DocumentCheck* problems = nullptr;
    if (a.flag("--problems")) {
        check.checkAll(doc);
        problems = &check;
    }
    PatternPicture picture = knitted ? renderKnittedPattern(doc, cell, problems)
                                     : renderPatternView(doc, cell, problems);
    // Checked before writing, so a refused picture leaves any file at the output path as it was.
    if (!picture.ok()) throw std::runtime_error(in.string() + ": " + refusalText(picture.refusal));
    writePngFile(out, picture.image);
    return kExitOk;
}

}  // namespace

// Returns the exit status of the command that ran, or nothing if the name belongs to another
// group.
std::optional<int> runHlyPictureCommand(const std::string& name,
                                        const std::vector<std::string>& args) {
    if (name == "from-image") return hlyFromImage(args);
    if (name == "render") return hlyRender(args);
    return std::nullopt;
}

}  // namespace knittool
