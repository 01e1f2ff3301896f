#pragma once

#include <filesystem>

#include "knitgrid/document/app_state.h"

namespace knitgrid {

class CKnitgridDoc;

// Reads setup.ini into the start-up defaults. The section and keys are texts
// of the current language. Without the file the defaults are 144 × 500 and
// machine type 6; a missing key reads as 0.
void readSetupIni(AppState& app, const std::filesystem::path& iniPath);

// Written when the document closes, only for a document with a grid: the
// document's width and height and the machine type read at start-up.
// Throws common::FileError when the file cannot be written.
void writeSetupIni(const CKnitgridDoc& doc, const std::filesystem::path& iniPath);

// Where setup.ini is read and where it is written. The program folder's copy
// serves while that folder can be written; the folder of an installed program
// cannot, and the user's configuration folder takes its place. The user's
// copy, once there, is read (and written) first. Without a user folder
// (empty), the program folder's copy serves.
struct SetupIniPlaces {
    std::filesystem::path read;
    std::filesystem::path write;
};
SetupIniPlaces chooseSetupIni(const std::filesystem::path& programFolder,
                              const std::filesystem::path& userFolder, bool programFolderWritable,
                              bool userCopyExists);
// The same, asking the file system whether the program folder (and its
// setup.ini, if there) can be written and whether the user's copy exists.
SetupIniPlaces findSetupIni(const std::filesystem::path& programFolder,
                            const std::filesystem::path& userFolder);

}  // namespace knitgrid
