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

}  // namespace knitgrid
