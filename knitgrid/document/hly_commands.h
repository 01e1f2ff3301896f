#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/progress.h"
#include "knitgrid/document/hly_reader.h"

namespace knitgrid {

class CKnitgridDoc;

// What the main window keeps about saving: the name offered by the save dialog
// and the close prompt, and whether the pattern has been written since the
// last edit.
struct MainFrameState {
    std::string m_currentName;
    bool m_saved = true;  // nothing to save before the first edit
};

enum class SaveStatus {
    Saved,
    NoPicture,       // show text 2152
    Cancelled,       // the path dialog was cancelled
    NothingToWrite,  // a grid without cells: no message
    Failed,          // `error` names the file and the reason
};

struct SaveOutcome {
    SaveStatus status = SaveStatus::Saved;
    bool spacingWarning = false;  // show text 2154; the save went on
    std::string error;
    std::optional<common::FileError> fileError;  // the failure behind `error`
    // Cells whose colour the machine type has no feeder slot for: show text
    // 2769 and the check list; the save went on.
    bool noSlotWarning = false;
};

// Asks for the path of a save; `suggestedName` is the main window's current
// name. An empty result means cancelled.
using AskSavePath =
    std::function<std::optional<std::filesystem::path>(const std::string& suggestedName)>;

// Save (Ctrl+S): writes the document to m_hlyPath, asking first when it is
// empty. The file is replaced atomically: a failed save leaves the previous
// file and m_saved as they were.
SaveOutcome SaveHly(CKnitgridDoc& doc, MainFrameState& frame, const AskSavePath& askPath);
// Save as: always asks.
SaveOutcome SaveAsHly(CKnitgridDoc& doc, MainFrameState& frame, const AskSavePath& askPath);

enum class ImportStatus {
    Imported,
    FileError,  // could not be read: `error` names the file and the reason
    BadFile,    // not a readable HLY file: show text 2164 with `error`
};

struct ImportOutcome {
    ImportStatus status = ImportStatus::Imported;
    std::string error;
    std::optional<common::FileError> fileError;  // set with ImportStatus::FileError
};

// Import HLY of a chosen file. The whole file is checked before anything
// changes: on failure the document, its paths and its title stay as they were.
ImportOutcome ImportHly(CKnitgridDoc& doc, MainFrameState& frame,
                        const std::filesystem::path& path);
// The two halves of the import, so that a large file is read off the
// window's thread: the read touches no document and may run on a worker
// (reading moves `progress` 0 .. 60, the rows 60 .. 100; Cancelled stops it);
// applying it changes the document only when the file was good.
struct HlyFileRead {
    ImportOutcome outcome;
    HlyContents contents;  // valid when outcome.status is Imported
};
HlyFileRead readHlyFile(const std::filesystem::path& path,
                        const common::ProgressMeter& progress = {});
ImportOutcome applyHlyFile(CKnitgridDoc& doc, MainFrameState& frame,
                           const std::filesystem::path& path, HlyFileRead read);

// The 14 header bytes of a path: the path as the file system spells it.
std::string hlyPathBytes(const std::filesystem::path& path);

}  // namespace knitgrid
