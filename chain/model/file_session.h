#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "chain/model/chain_program.h"

namespace chain {

enum class FileKind { Chain, Catalogue, Action, Settings };

// The kind named by the extension of a file name (without folders): exactly
// ".cha"/".CHA", ".cat"/".CAT", ".cfs"/".CFS" or ".set"/".SET"; any other
// spelling names no kind.
std::optional<FileKind> fileKindFromName(std::string_view fileName);

// Which parts of a program have been loaded since the editor started.
enum LoadedPart : int { kStepsLoaded = 1, kActionsLoaded = 2, kSettingsLoaded = 4 };
constexpr int kAllPartsLoaded = kStepsLoaded | kActionsLoaded | kSettingsLoaded;

struct FileFilter {
    std::string_view label;
    std::string_view pattern;
};
constexpr std::array<FileFilter, 4> kOpenFilters = {{{"*.cha(ChainFile)", "*.cha"},
                                                     {"*.cfs(ActFile)", "*.cfs"},
                                                     {"*.set(SetFile)", "*.set"},
                                                     {"*.cat(CatFile)", "*.cat"}}};
constexpr FileFilter kSaveFilter = {"*.cat(Cat文件)", "*.cat"};
constexpr std::string_view kSaveDefaultExtension = "cat";

// The message shown when a catalogue is asked for before all parts are loaded.
constexpr std::string_view kIncompleteProgramMessage = "打开文件不全";
// That message followed by one line per kind of file still missing, such as
// "动作文件（*.cfs）未打开".
std::string incompleteProgramMessage(int loadedParts);

// What the editor remembers about files for as long as it runs: the loaded
// parts (never cleared) and the open chooser's index, which steers the
// chooser towards the file that usually comes next (chain, action, settings).
class FileSession {
  public:
    int loadedParts() const { return m_loadedParts; }
    // Undo and redo bring back the parts loaded with the program they restore.
    void setLoadedParts(int parts) { m_loadedParts = parts & kAllPartsLoaded; }
    int openDialogIndex() const { return m_openDialogIndex; }

    // The open chooser's default extension and its preselected filter
    // (counted from 1).
    std::string_view openDefaultExtension() const;
    int openPreselectedFilter() const { return m_openDialogIndex + 1; }

    // The open chooser was confirmed: the index moves on, wrapping to 0.
    void openChooserConfirmed();

    struct OpenResult {
        std::optional<FileKind> kind;  // the kind read; none when nothing was read
        std::string error;             // non-empty when the file could not be read
        // Values read that lie outside their fields' ranges (kept as read),
        // worded for the technician; empty when there are none.
        std::string outOfRange;
    };
    // Reads the chosen file into `program` by the kind of its name. An empty
    // path or an unknown kind does nothing. A file that cannot be read or is
    // damaged changes nothing and is described in `error`.
    OpenResult open(const std::filesystem::path& path, ChainProgram& program);

    bool canSaveCatalogue() const { return m_loadedParts == kAllPartsLoaded; }

    enum class SaveStatus { Saved, NothingChosen, Incomplete, Failed };
    struct SaveResult {
        SaveStatus status;
        std::string error;
    };
    // Writes the whole program as a catalogue, atomically; refused with
    // kIncompleteProgramMessage until steps, action groups and settings have
    // all been loaded.
    SaveResult saveCatalogue(const std::filesystem::path& path, const ChainProgram& program) const;

  private:
    int m_loadedParts = 0;
    int m_openDialogIndex = 0;
};

// Reads any of the four program files into `program`, by the kind of its name;
// throws common::FileError or common::FormatError (for the command-line tool).
FileKind readProgramFile(const std::filesystem::path& path, ChainProgram& program);

}  // namespace chain
