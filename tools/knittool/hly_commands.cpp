// knittool hly …: HLY pattern files from the command line.

#include <filesystem>
#include <iostream>
#include <sstream>

#include "common/byte_reader.h"
#include "common/checksum.h"
#include "common/file_io.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_format.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "tools/knittool/cli.h"
#include "tools/knittool/hly_save.h"
#include "tools/knittool/pattern_options.h"

namespace knittool {
namespace {

using namespace knitgrid;

int hlyNew(const std::vector<std::string>& args) {
    Arguments a(args, {"--width", "--height", "--machine"}, {});
    a.expectPositional(1);
    int width = a.intOption("--width", 1, kMaxSide, std::nullopt);
    int height = a.intOption("--height", 1, kMaxSide, std::nullopt);
    int machine = a.intOption("--machine", 5, 7, kDefaultMachineType);

    AppState app;
    CKnitgridDoc doc(app);
    // Each side has passed its own limit by now, but width and height together can still be more
    // than a grid holds, which is what NewFile reports.
    if (doc.NewFile(width, height) != SizeCheck::Ok) {
        throw UsageError("a grid of " + std::to_string(width) + " x " + std::to_string(height) +
                         " is larger than the program can hold");
    }
    doc.ApplyMachineType(machine);
    saveHlyTo(doc, a.positional()[0]);
    return kExitOk;
}

// The stored header of an HLY file next to what the file's contents give.
// The count fields are shown as the file holds them; the document reads
// them clamped to what it can hold.
struct HlyInfo {
    // Parsed contents; readInfo later moves them into a document to run the spacing check.
    HlyContents contents;
    std::int16_t storedColorCount = 0;
    int storedCycleCount = 0;
    std::vector<std::int16_t> feederSlots;
    std::vector<std::int16_t> slotMap;
    // Stored and computed sums are kept side by side for printing. A mismatch is shown but does
    // not change the exit status.
    std::uint16_t storedChecksum1 = 0, computedChecksum1 = 0;
    std::uint16_t storedChecksum2 = 0, computedChecksum2 = 0;
    std::int32_t storedFileSize = 0;
    std::size_t actualFileSize = 0;
    int machineType = 0;
    std::vector<int> spacingRows;
};

// Reads the file twice over: once through parseHly, and once directly from the bytes at fixed
// offsets, so that the raw header values can be shown beside the parsed ones. The spacing rows
// need a document, so one is filled at the end just for that check.
HlyInfo readInfo(const std::filesystem::path& path) {
    using namespace hly;
    std::vector<std::uint8_t> image = common::readFile(path);
    HlyInfo info;
    info.contents = parseHly(image);
    common::ByteReader in(image);
    info.actualFileSize = image.size();
    info.storedFileSize = in.i32At(kFileSizeOffset);
    info.storedColorCount = in.i16At(kColorCountOffset);
    info.storedCycleCount = in.u8At(kCycleCountOffset);
    info.storedChecksum1 = in.u16At(kChecksum1Offset);
    info.storedChecksum2 = in.u16At(kChecksum2Offset);
    // The first sum runs from the file size field to the end of the file, the second from the rows
    // to the end. Changed row bytes therefore enter into both sums, changed header bytes before
    // the rows only into the first.
    info.computedChecksum1 = common::byteSum16(std::span(image).subspan(kFileSizeOffset));
    info.computedChecksum2 = common::byteSum16(std::span(image).subspan(kRowsOffset));
    // The normalised type sets only the length of the slot map below. The feeder slots and the
    // printed machine type use the number from the contents.
    info.machineType = normalisedMachineType(info.contents.machineType);
    const int storedSlots =
        std::clamp<int>(info.contents.machineType, 0, (kSlotMapOffset - kFeederSlotsOffset) / 2);
    // The machine type comes from the file and may be anything, so the clamp above holds the count
    // between 0 and the number of two-byte entries that fit before the slot map. A negative type
    // lists no slots.
    for (int i = 0; i < storedSlots; ++i) {
        info.feederSlots.push_back(in.i16At(kFeederSlotsOffset + 2 * static_cast<std::size_t>(i)));
    }
    // The loop includes n, so it reads 3 * type - 1 entries: type 5 gives n = 13 and 14 entries,
    // type 7 gives n = 19 and 20 entries.
    const int n = 3 * info.machineType - 2;
    for (int i = 0; i <= n; ++i) {
        info.slotMap.push_back(in.i16At(kSlotMapOffset + 2 * static_cast<std::size_t>(i)));
    }
    // Reads from the raw bytes must stay above this line, as the image is empty afterwards.
    image = std::vector<std::uint8_t>();  // freed: the rows are in the contents now
    // The document takes over the rows. A move empties only the contents'
    // vectors; the header fields printed below stay.
    AppState app;
    CKnitgridDoc doc(app);
    applyHly(doc, std::move(info.contents));
    // Must follow applyHly, since the check works on the document's rows and the contents no
    // longer hold them.
    info.spacingRows = spacingViolationRows(doc);
    return info;
}

// Puts the separator before each value but the first, so 5, 6 and 7 give "5, 6, 7" and an empty
// vector gives an empty string. Values go through operator<<, so a vector of std::uint8_t would
// print characters, not numbers.
template <typename T>
std::string joined(const std::vector<T>& values, const char* separator = ", ") {
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i ? separator : "") << values[i];
    return out.str();
}

std::string colorText(Color c) {
    if (c == kBlankColor) return "blank";
    // "#RRGGBB" is seven characters and the terminator the eighth, so the buffer is exactly full;
    // a longer format needs a larger one.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", redOf(c), greenOf(c), blueOf(c));
    return text;
}

void printText(const HlyInfo& info) {
    const HlyContents& c = info.contents;
    std::cout << "width: " << c.width << "\nheight: " << c.height
              << "\ncolour count: " << info.storedColorCount << "\nmachine type: " << c.machineType
              << "\nfeeder slots: " << joined(info.feederSlots)
              << "\nslot map: " << joined(info.slotMap) << "\ncycles: " << info.storedCycleCount
              << "\n";
    // Runs over the clamped count, while the "cycles:" line above shows the stored one. A file
    // that claims more records than the document can hold thus lists fewer lines than the number
    // announced.
    for (int i = 0; i < c.cycleCount; ++i) {
        const CycleRecord& r = c.cycles[static_cast<std::size_t>(i)];
        std::cout << "  " << i + 1 << ": start " << r.start << ", end " << r.end << ", cycles "
                  << r.cycles << "\n";
    }
    std::cout << "colour table:\n";
    // Table entries are numbered from 0, unlike the cycle records above, which are numbered from
    // 1.
    for (std::size_t i = 0; i < c.colors.size(); ++i) {
        std::cout << "  " << i << ": " << colorText(c.colors[i]) << "\n";
    }
    std::cout << "file size: " << info.storedFileSize << " stored, " << info.actualFileSize
              << " actual\nchecksum 1: " << info.storedChecksum1 << " stored, "
              << info.computedChecksum1 << " computed\nchecksum 2: " << info.storedChecksum2
              << " stored, " << info.computedChecksum2 << " computed\nspacing: "
              << (info.spacingRows.empty()
                      ? "ok"
                      : "distance less than 12 in rows " + joined(info.spacingRows))
              << "\n";
}

void printJson(const HlyInfo& info) {
    const HlyContents& c = info.contents;
    // joined adds no quotes, so the elements have to be finished JSON: the cycles become small
    // arrays here, and the colours below get their quotes before joining.
    std::vector<std::string> cycles;
    for (int i = 0; i < c.cycleCount; ++i) {
        const CycleRecord& r = c.cycles[static_cast<std::size_t>(i)];
        cycles.push_back("[" + std::to_string(r.start) + ", " + std::to_string(r.end) + ", " +
                         std::to_string(r.cycles) + "]");
    }
    std::vector<std::string> colors;
    for (Color color : c.colors)
        colors.push_back("\"" + colorText(color) + "\"");
    std::cout << "{\n  \"width\": " << c.width << ",\n  \"height\": " << c.height
              << ",\n  \"colorCount\": " << info.storedColorCount
              << ",\n  \"machineType\": " << c.machineType << ",\n  \"feederSlots\": ["
              << joined(info.feederSlots) << "],\n  \"slotMap\": [" << joined(info.slotMap)
              << "],\n  \"cycleCount\": " << info.storedCycleCount << ",\n  \"cycles\": ["
              << joined(cycles) << "],\n  \"colorTable\": [" << joined(colors)
              << "],\n  \"fileSize\": {\"stored\": " << info.storedFileSize
              << ", \"actual\": " << info.actualFileSize
              << "},\n  \"checksum1\": {\"stored\": " << info.storedChecksum1
              << ", \"computed\": " << info.computedChecksum1
              << "},\n  \"checksum2\": {\"stored\": " << info.storedChecksum2
              << ", \"computed\": " << info.computedChecksum2 << "},\n  \"spacingViolationRows\": ["
              << joined(info.spacingRows) << "]\n}\n";
}

int hlyInfo(const std::vector<std::string>& args) {
    Arguments a(args, {}, {"--json"});
    a.expectPositional(1);
    HlyInfo info = readInfo(a.positional()[0]);
    a.flag("--json") ? printJson(info) : printText(info);
    return kExitOk;
}

}  // namespace

void saveHlyTo(CKnitgridDoc& doc, const std::filesystem::path& out) {
    MainFrameState frame;
    // SaveAsHly asks its callback for the path; this one ignores the argument and answers with
    // out, so nobody is prompted. The frame state is a throwaway that only this call needs.
    SaveOutcome outcome = SaveAsHly(doc, frame, [&](const std::string&) { return out; });
    if (outcome.status == SaveStatus::Failed) throw std::runtime_error(outcome.error);
    // Reached for outcomes that are neither a success nor a failed write. They must throw as well,
    // or the command would report success without a file.
    if (outcome.status != SaveStatus::Saved) throw std::runtime_error("nothing to save");
    if (outcome.spacingWarning) std::cerr << "warning: distance less than 12\n";
}

int runHlyCommand(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("hly needs a subcommand");
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "new") return hlyNew(rest);
    if (args[0] == "info") return hlyInfo(rest);
    // Each group returns an empty optional for a name it does not know. The test is for presence,
    // not value, so a command that ran and returned status 0 also ends the search here. The groups
    // are asked in order, so a name used in two of them would go to the first.
    if (auto status = runHlyBitmapCommand(args[0], rest)) return *status;
    if (auto status = runHlyPictureCommand(args[0], rest)) return *status;
    if (auto status = runHlyPreviewCommand(args[0], rest)) return *status;
    throw UsageError("unknown hly subcommand '" + args[0] + "'");
}

}  // namespace knittool
