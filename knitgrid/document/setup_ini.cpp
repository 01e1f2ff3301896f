/*
 * Keeps the default grid size and machine type in setup.ini and decides which copy of that file to
 * read and which to write. Section and key names come from the program's texts, so reading and
 * writing must use the same text ids to find each other's values. findSetupIni gathers the facts
 * from the disk and chooseSetupIni decides from them without touching it.
 */
#include "knitgrid/document/setup_ini.h"

#include <unistd.h>

#include <string>

#include "common/ini_file.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

constexpr std::int16_t kFallbackWidth = 144;
constexpr std::int16_t kFallbackHeight = 500;
constexpr std::int16_t kFallbackMachineType = 6;
constexpr std::size_t kMaxValueChars = 127;
const char* const kSetupIniName = "setup.ini";

std::int16_t readKey(const common::IniFile& ini, const std::string& section,
                     const std::string& key) {
    // A missing key gives an empty string, which is converted like any other value; the fallback
    // constants apply when the whole file is missing, not a single key.
    std::string value = ini.string(section, key, "", kMaxValueChars);
    return static_cast<std::int16_t>(common::leadingInteger(value));
}

}  // namespace

void readSetupIni(AppState& app, const std::filesystem::path& iniPath) {
    std::error_code ec;
    // With an error code exists does not throw, so a path that cannot be checked is treated as a
    // missing file.
    if (!std::filesystem::exists(iniPath, ec)) {
        app.m_defaultWidth = kFallbackWidth;
        app.m_defaultHeight = kFallbackHeight;
        app.m_defaultMachineType = kFallbackMachineType;
        return;
    }
    common::IniFile ini = common::IniFile::load(iniPath);
    const std::string section = app.LoadText(text::kSetupSection);
    app.m_defaultWidth = readKey(ini, section, app.LoadText(text::kWidthKey));
    app.m_defaultHeight = readKey(ini, section, app.LoadText(text::kHeightKey));
    app.m_defaultMachineType = readKey(ini, section, app.LoadText(text::kMachineTypeKey));
}

void writeSetupIni(const CKnitgridDoc& doc, const std::filesystem::path& iniPath) {
    // A document without a size leaves the file as it was, so zeros don't become the next
    // defaults.
    if (doc.m_width == 0 || doc.m_height == 0) return;
    const AppState& app = doc.app();
    // The present file is loaded first and the three values are set on top of it.
    common::IniFile ini = common::IniFile::load(iniPath);
    const std::string section = app.LoadText(text::kSetupSection);
    ini.setValue(section, app.LoadText(text::kWidthKey), std::to_string(doc.m_width));
    ini.setValue(section, app.LoadText(text::kHeightKey), std::to_string(doc.m_height));
    // The size comes from the document, but the machine type comes from the application's default
    // and not from doc.m_machineType.
    ini.setValue(section, app.LoadText(text::kMachineTypeKey),
                 std::to_string(app.m_defaultMachineType));
    ini.save(iniPath);
}

// The first place returned is the one to read, the second the one to write. An existing user copy
// serves for both, even when the program folder is writable. Without one, a program folder that
// cannot be written gives the program's copy to read and the user's to write; once that is saved,
// the next choice finds it and uses it for both.
SetupIniPlaces chooseSetupIni(const std::filesystem::path& programFolder,
                              const std::filesystem::path& userFolder, bool programFolderWritable,
                              bool userCopyExists) {
    const std::filesystem::path programCopy = programFolder / kSetupIniName;
    if (userFolder.empty()) return {programCopy, programCopy};
    const std::filesystem::path userCopy = userFolder / kSetupIniName;
    if (userCopyExists) return {userCopy, userCopy};
    // The program folder's values start the user's copy when it cannot be written.
    return {programCopy, programFolderWritable ? programCopy : userCopy};
}

SetupIniPlaces findSetupIni(const std::filesystem::path& programFolder,
                            const std::filesystem::path& userFolder) {
    const std::filesystem::path programCopy = programFolder / kSetupIniName;
    std::error_code ec;
    // The file is replaced through a new file beside it: the folder must
    // take one, and a file already there must be ours to write.
    bool writable =
        ::access(programFolder.c_str(), W_OK) == 0 &&
        (!std::filesystem::exists(programCopy, ec) || ::access(programCopy.c_str(), W_OK) == 0);
    // The test for an empty folder matters: an empty path joined with the name is just
    // "setup.ini", which would be looked up in the working directory.
    bool userCopy = !userFolder.empty() && std::filesystem::exists(userFolder / kSetupIniName, ec);
    return chooseSetupIni(programFolder, userFolder, writable, userCopy);
}

}  // namespace knitgrid
