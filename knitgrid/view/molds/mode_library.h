#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "knitgrid/view/frame/view_types.h"
#include "knitgrid/view/molds/mode_file.h"
#include "knitgrid/view/molds/mold.h"

namespace knitgrid::view {

// The folder of mode files: `bmp` beside the program.
std::filesystem::path modeFolder(const std::filesystem::path& programDirectory);

// The names (without folder, UTF-8) of the `*.bmp` files in a folder, sorted
// as the mode list shows them; none when the folder does not exist.
std::vector<std::string> listModeFiles(const std::filesystem::path& folder);

// A mode file shipped with the program: its file name and its bytes.
struct StarterMode {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
// A fresh installation's library: when `folder` does not exist it is made
// and the starter modes are written into it; an existing folder, even an
// empty one, is the user's and stays as it is. Returns how many were written.
int installStarterModes(const std::filesystem::path& folder, const std::vector<StarterMode>& modes);

// Whether a name typed for a new mode is only a file name: not empty, no path
// separator, no "..", no drive, no character or device name the file system
// refuses, no trailing dot or space.
bool isValidModeName(std::string_view name);

// The sizes a new mode may have.
constexpr int kMinModeSide = 1;
constexpr int kMaxModeSide = 256;

// How the mode dialog lays its cells out: 16 × 16 pixels each, from (15, 15).
constexpr int kModeCellPixels = 16;
constexpr int kModeAreaMargin = 15;

// The mode the view takes on OK, with the list position to open on next time.
struct TakenMode {
    Mode mode;
    int listPosition = -1;
};

// The mode library dialog without its window: the list of mode files, the
// mode being edited and the file it belongs to. File errors surface as
// common::FileError; refusals come back as base text ids (0 when done).
class ModeEditor {
  public:
    explicit ModeEditor(std::filesystem::path folder);

    // Fills the list and, for a position of 0 or more, loads that entry.
    int open(int listPosition);
    // Loads the entry at a list position; a refused or unreadable file leaves
    // the edited mode, its file and the list position as they were.
    int select(int listPosition);

    // The cell under a dialog pixel; the ruler margin counts as row or
    // column 0. None outside the mode.
    std::optional<ViewCell> cellAt(int x, int y) const;
    // A left release sets a cell, a right press clears it; whether one changed.
    bool leftRelease(int x, int y);
    bool rightPress(int x, int y);

    // Starts an empty (all clear) mode to be saved as name + ".bmp". Refuses
    // a size outside kMinModeSide .. kMaxModeSide (text::kSizeOutOfRange, to
    // be shown with those two numbers) and a name that is not a plain file
    // name (text::kModeNameInvalid); nothing changes then.
    int newMode(int width, int height, std::string_view name);
    // Writes the edited mode to its file and lists a new name once. Returns
    // whether there was a mode and a file to write.
    bool save();
    // "打开": a mode file from anywhere joins the library. A file that is no
    // mode is refused with its reason (nothing changes); otherwise it is
    // copied into the folder under its own name (a name taken by another
    // file gets " (2)", " (3)", …; the same file already there is not copied
    // again), listed and selected.
    int addFile(const std::filesystem::path& path);

    // The stencil for the view, or none when no mode is loaded (the view then
    // keeps its own).
    std::optional<TakenMode> take() const;

    const std::vector<std::string>& names() const { return m_names; }
    int listPosition() const { return m_listPosition; }
    const ModePicture& picture() const { return m_picture; }
    const std::filesystem::path& currentPath() const { return m_currentPath; }
    const std::string& newName() const { return m_newName; }

  private:
    bool setCell(int x, int y, std::uint8_t value);
    bool nameTaken(const std::string& fileName) const;

    std::filesystem::path m_folder;
    std::vector<std::string> m_names;
    int m_listPosition = -1;
    ModePicture m_picture;
    std::filesystem::path m_currentPath;
    std::string m_newName;
};

}  // namespace knitgrid::view
