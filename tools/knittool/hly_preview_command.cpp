// knittool hly preview: the knitted sock as a PNG, unrolled course by course
// or on its tube.

#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/pattern_picture.h"
#include "knitgrid/picture/png_writer.h"
#include "knitgrid/picture/sock_picture.h"
#include "tools/knittool/cli.h"

namespace knittool {
namespace {

using namespace knitgrid;
using namespace knitgrid::picture;

constexpr int kDefaultPreviewCell = 10;
constexpr int kDefaultTubeWidth = 800;
constexpr int kDefaultTubeHeight = 1200;
// The limit is per side: a tube picture at both maximums would have 16384 * 16384 = 268,435,456
// pixels.
constexpr int kMaxTubeSide = 16384;
// Turns beyond a hundred rounds either way are a typing error.
constexpr double kMaxAngle = 36000;

// Returns the angle in degrees, 0 when the option is missing. std::from_chars ignores the locale,
// so the decimal sign is always a point, and it accepts neither leading spaces nor a plus sign.
double angleOption(const Arguments& a) {
    auto text = a.option("--angle");
    if (!text) return 0;
    double value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The end test refuses trailing text, so "90deg" fails although 90 was read. from_chars also
    // accepts "inf" and "nan"; the finite test is needed for the latter, since a comparison with
    // NaN is false and would let it pass. Exactly 36000 is still allowed.
    if (ec != std::errc{} || end != text->data() + text->size() || !std::isfinite(value) ||
        std::abs(value) > kMaxAngle) {
        throw UsageError("option --angle takes degrees, a number from -36000 to 36000, not '" +
                         *text + "'");
    }
    return value;
}

// Used only once ok() has failed, so the empty text for None is not expected in a message.
std::string refusalText(SockPictureRefusal refusal) {
    switch (refusal) {
        case SockPictureRefusal::None:
            return {};
        case SockPictureRefusal::BadCellSize:
            return "the picture has no room";
        case SockPictureRefusal::NoPicture:
            return "the file holds no picture";
        case SockPictureRefusal::NothingKnitted:
            return "the cycle table knits no course (no record in use, or every record's end "
                   "row lies below its start row)";
        case SockPictureRefusal::TooLarge:
            return "the picture would have more than " + std::to_string(kMaxPatternPicturePixels) +
                   " pixels; choose a smaller --cell";
    }
    return {};
}

int hlyPreview(const std::vector<std::string>& args) {
    Arguments a(args, {"--cell", "--angle", "--width", "--height"}, {"--unrolled"});
    a.expectPositional(2);
    const std::filesystem::path in = a.positional()[0];
    const std::filesystem::path out = a.positional()[1];
    refuseOutputOverInput(out, {in});
    const bool unrolled = a.flag("--unrolled");
    // Both modes share these variables. Each branch below sets only its own, and the others keep
    // defaults that the chosen renderer does not receive.
    int cell = kDefaultPreviewCell;
    double angle = 0;
    int width = kDefaultTubeWidth;
    int height = kDefaultTubeHeight;
    if (unrolled) {
        // An option of the other mode is refused rather than ignored, so a user who mixes them up
        // learns why the picture would not change.
        for (const char* tubeOnly : {"--angle", "--width", "--height"})
            if (a.option(tubeOnly))
                throw UsageError(std::string(tubeOnly) + " is for the tube, not --unrolled");
        cell = a.intOption("--cell", 6, 10, kDefaultPreviewCell);
        // intOption has let 6 to 10 through; 7 and 9 are dropped here.
        if (cell != 6 && cell != 8 && cell != 10)
            throw UsageError("option --cell takes 6, 8 or 10, not " + std::to_string(cell));
    } else {
        if (a.option("--cell")) throw UsageError("--cell is for --unrolled");
        angle = angleOption(a);
        width = a.intOption("--width", 1, kMaxTubeSide, kDefaultTubeWidth);
        height = a.intOption("--height", 1, kMaxTubeSide, kDefaultTubeHeight);
    }

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    MainFrameState frame;
    ImportOutcome imported = ImportHly(doc, frame, in);
    if (imported.status != ImportStatus::Imported) throw std::runtime_error(imported.error);

    // The unrolled picture gets its size from the cell size and the pattern, while the tube is
    // drawn into the width and height asked for.
    SockPicture picture =
        unrolled ? renderUnrolledSock(doc, cell) : renderTubeSock(doc, width, height, angle);
    // The file is written only after this test, so a refusal leaves the output path untouched.
    if (!picture.ok()) throw std::runtime_error(in.string() + ": " + refusalText(picture.refusal));
    writePngFile(out, picture.image);
    return kExitOk;
}

}  // namespace

std::optional<int> runHlyPreviewCommand(const std::string& name,
                                        const std::vector<std::string>& args) {
    if (name == "preview") return hlyPreview(args);
    return std::nullopt;
}

}  // namespace knittool
