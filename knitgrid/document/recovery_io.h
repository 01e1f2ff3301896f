#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/recovery_record.h"

namespace knitgrid {

// A copy of everything an autosave writes, with a colour table of its own, so
// that another thread can encode and write it while the window goes on
// editing the document.
struct RecoverySnapshot {
    explicit RecoverySnapshot(const AppState& source) : app(source), doc(app) {}
    RecoverySnapshot(const RecoverySnapshot&) = delete;
    RecoverySnapshot& operator=(const RecoverySnapshot&) = delete;

    AppState app;
    CKnitgridDoc doc;
};

// Copies the document's grid, tables, machine type, active layer and names
// (the layers are the only large part: one copy of each).
std::unique_ptr<RecoverySnapshot> takeRecoverySnapshot(const CKnitgridDoc& doc);

// Writes the set `stem` in `folder`: the HLY file first, byte for byte what
// Save HLY writes for the document's path, then the side file; each replaces
// its old copy atomically. Returns the side file's record. Throws
// common::FileError.
RecoveryRecord writeRecoveryFiles(const std::filesystem::path& folder, const std::string& stem,
                                  RecoverySnapshot& snapshot, std::int64_t now);

// Work read back from a set: both files checked against each other.
struct RecoveredWork {
    RecoveryRecord record;
    HlyContents contents;
};
struct RecoveryLoad {
    std::optional<RecoveredWork> work;
    std::string error;  // why the set cannot be used, when `work` is empty
};
RecoveryLoad loadRecoveryFiles(const std::filesystem::path& folder, const std::string& stem);

// The name the recovery question gives the work: its file's name without the
// folder and the extension, or the untitled name.
std::string recoveredName(const AppState& app, const RecoveryRecord& record);

// The document takes recovered work: grid, tables and machine type from the
// HLY file, path and active layer from the side file; the undo history is
// emptied.
void applyRecoveredWork(CKnitgridDoc& doc, RecoveredWork work);

}  // namespace knitgrid
