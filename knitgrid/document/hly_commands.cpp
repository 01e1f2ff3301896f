#include "knitgrid/document/hly_commands.h"

#include <cctype>

#include "common/errors.h"
#include "common/file_io.h"
#include "knitgrid/document/check_rows.h"
#include "knitgrid/document/hly_format.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {
namespace {

// The largest HLY file of a grid the program can hold.
constexpr std::size_t kMaxHlyBytes =
    hly::kRowsOffset + kMaxGridCells + std::size_t{kMaxSide} * hly::kControlBytesPerRow;

std::string fileTitleOf(const std::filesystem::path& path) {
    return path.stem().string();
}

}  // namespace

std::string hlyPathBytes(const std::filesystem::path& path) {
    return std::filesystem::absolute(path).string();
}

namespace {

// The name the save dialog offers. A pattern imported from a bitmap is
// called by the bitmap's file name: offered as it stands, the dialog would
// write the pattern over the picture, so a picture's extension becomes
// ".hly". Any other name with a dot (a file "sock.v2.hly" is called
// "sock.v2") gets ".hly" added, which the dialog would not add to a name
// that has an extension.
std::string hlyNameFor(const std::string& currentName) {
    const std::size_t dot = currentName.rfind('.');
    if (dot == std::string::npos || dot == 0) return currentName;
    std::string extension = currentName.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* picture : {"bmp", "png", "jpg", "jpeg", "gif", "tga"})
        if (extension == picture) return currentName.substr(0, dot) + ".hly";
    return currentName + ".hly";
}

// Whether the machine type has a feeder slot for every pattern cell: the
// file cannot say which feeder knits a cell without one.
bool everyCellHasASlot(const CKnitgridDoc& doc) {
    const SlotRule slots(doc.m_machineType, doc.app().colorTable());
    for (int r = 0; r < doc.m_height; ++r)
        if (!slots.rowHasSlots(&doc.m_pattern[doc.cellIndex(r, 0)], doc.m_width)) return false;
    return true;
}

SaveOutcome saveToPath(CKnitgridDoc& doc, MainFrameState& frame, const AskSavePath& askPath) {
    if (doc.m_hlyPath.empty()) {
        std::optional<std::filesystem::path> chosen = askPath(hlyNameFor(frame.m_currentName));
        if (!chosen || chosen->empty()) return {SaveStatus::Cancelled, false, {}, {}};
        doc.m_hlyPath = std::filesystem::absolute(*chosen).string();
        doc.m_fileTitle = fileTitleOf(*chosen);
    }
    frame.m_currentName = doc.m_fileTitle;
    if (doc.m_width <= 0 || doc.m_height <= 0) return {SaveStatus::NothingToWrite, false, {}, {}};

    prepareHlyWorkData(doc);
    SaveOutcome outcome;
    outcome.spacingWarning = doc.m_spacingOk == 0;
    outcome.noSlotWarning = !everyCellHasASlot(doc);
    try {
        const std::string pathBytes = hlyPathBytes(doc.m_hlyPath);
        common::writeFileAtomically(
            doc.m_hlyPath, [&](const common::ByteSink& sink) { writeHly(doc, pathBytes, sink); });
    } catch (const common::FileError& e) {
        outcome.status = SaveStatus::Failed;
        outcome.error = e.what();
        outcome.fileError = e;
        return outcome;
    }
    frame.m_saved = true;
    return outcome;
}

// A save that does not end with the file written leaves the document's file
// and name as they were: a failed or cancelled Save As keeps the old file,
// and no later save goes to a path that was never written. Save As asks for
// a path whatever file the document has.
SaveOutcome saveKeepingNames(CKnitgridDoc& doc, MainFrameState& frame, const AskSavePath& askPath,
                             bool askForPath) {
    if (!doc.hasPicture()) return {SaveStatus::NoPicture, false, {}, {}};
    const std::string path = doc.m_hlyPath;
    const std::string title = doc.m_fileTitle;
    const std::string currentName = frame.m_currentName;
    if (askForPath) doc.m_hlyPath.clear();
    SaveOutcome outcome = saveToPath(doc, frame, askPath);
    if (outcome.status != SaveStatus::Saved) {
        doc.m_hlyPath = path;
        doc.m_fileTitle = title;
        frame.m_currentName = currentName;
    }
    return outcome;
}

}  // namespace

SaveOutcome SaveHly(CKnitgridDoc& doc, MainFrameState& frame, const AskSavePath& askPath) {
    return saveKeepingNames(doc, frame, askPath, false);
}

SaveOutcome SaveAsHly(CKnitgridDoc& doc, MainFrameState& frame, const AskSavePath& askPath) {
    return saveKeepingNames(doc, frame, askPath, true);
}

ImportOutcome ImportHly(CKnitgridDoc& doc, MainFrameState& frame,
                        const std::filesystem::path& path) {
    return applyHlyFile(doc, frame, path, readHlyFile(path));
}

// Reading the bytes is most of the time a file on a slow disk takes; the
// rows are packed in memory.
constexpr int kHlyReadShare = 60;

HlyFileRead readHlyFile(const std::filesystem::path& path, const common::ProgressMeter& progress) {
    HlyFileRead read;
    try {
        read.contents =
            parseHly(common::readFile(path, kMaxHlyBytes, progress.part(0, kHlyReadShare)),
                     progress.part(kHlyReadShare, 100));
    } catch (const common::FileError& e) {
        read.outcome = {ImportStatus::FileError, e.what(), e};
    } catch (const common::FormatError& e) {
        read.outcome = {ImportStatus::BadFile, path.string() + ": " + e.what(), {}};
    }
    return read;
}

ImportOutcome applyHlyFile(CKnitgridDoc& doc, MainFrameState& frame,
                           const std::filesystem::path& path, HlyFileRead read) {
    if (read.outcome.status != ImportStatus::Imported) return read.outcome;
    doc.m_hlyPath = std::filesystem::absolute(path).string();
    doc.m_fileTitle = fileTitleOf(path);
    frame.m_currentName = doc.m_fileTitle;
    applyHly(doc, std::move(read.contents));
    // The file brings its own colour table: the slots an earlier picture
    // import gave its colours no longer name them.
    doc.m_importedSlots.clear();
    return {};
}

}  // namespace knitgrid
