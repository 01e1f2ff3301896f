/*
 * Keeps a folder of mode bitmaps and the one picture being edited from it. Selecting, adding or
 * starting a mode puts a picture and its target path into the editor, clicks change pixels in
 * memory, and save writes them to that path. List positions refer to the names last read from the
 * folder, so open has to run before a position means anything. New and added modes are checked
 * before the picture or the path is replaced, so a refusal leaves both as they were.
 */
#include "knitgrid/view/molds/mode_library.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "common/file_io.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/view/molds/mode_text_ids.h"

namespace knitgrid::view {
namespace {

// Written with its dot, because path::extension() returns it that way and newMode appends it
// directly to the typed name.
constexpr std::string_view kModeExtension = ".bmp";
constexpr std::string_view kModeFolderName = "bmp";
// A mode file is small; anything larger is not one.
constexpr std::size_t kMaxModeFileBytes = std::size_t{32} << 20;
// Room for the extension within the usual 255-byte limit of a file name.
constexpr std::size_t kMaxModeNameBytes = 200;
// Characters Windows refuses in file names; refusing the slashes and the colon also keeps a name
// from pointing outside the mode folder.
constexpr std::string_view kRefusedCharacters = "<>:\"/\\|?*";
constexpr std::array<std::string_view, 4> kDeviceNames = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDeviceNames = {"COM", "LPT"};

// toupper is undefined for negative arguments other than EOF, so the bytes of UTF-8 names from
// 0x80 up must go through unsigned char first.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

// The list orders names as the platform's sorted list does: letters without
// regard to case, ties by bytes.
bool listOrder(const std::string& a, const std::string& b) {
    auto lessIgnoringCase = [](char x, char y) { return upper(x) < upper(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lessIgnoringCase)) {
        return true;
    }
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lessIgnoringCase)) {
        return false;
    }
    // Reached when the names differ at most in case: "A.bmp" then comes before "a.bmp", since 0x41
    // < 0x61. Without this tie-break the two would count as equal and their order in the list
    // could vary.
    return a < b;
}

bool isDeviceName(std::string_view name) {
    // Windows reserves a device name whatever follows the first dot, so "con.old" is tested as
    // "con". Without a dot, find gives npos and the whole name is the stem.
    std::string_view stem = name.substr(0, name.find('.'));
    for (std::string_view device : kDeviceNames) {
        if (equalsIgnoringCase(stem, device)) return true;
    }
    for (std::string_view device : kNumberedDeviceNames) {
        // The size test comes first, so the stem has exactly four characters when its last one is
        // read. "COM1" to "COM9" match, "COM0" and "COM10" do not.
        if (stem.size() == device.size() + 1 && equalsIgnoringCase(stem.substr(0, 3), device) &&
            stem.back() >= '1' && stem.back() <= '9') {
            return true;
        }
    }
    return false;
}

bool hasModeExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    return equalsIgnoringCase(extension, kModeExtension);
}

}  // namespace

std::filesystem::path modeFolder(const std::filesystem::path& programDirectory) {
    return programDirectory / kModeFolderName;
}

std::vector<std::string> listModeFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code form a missing folder gives an empty list instead of an exception.
    std::filesystem::directory_iterator it(folder, error);
    if (error) return names;
    for (const std::filesystem::directory_entry& entry : it) {
        std::error_code typeError;
        // A folder named like a mode file is skipped, and so is an entry whose type cannot be
        // read, since the query then returns false.
        if (!entry.is_regular_file(typeError) || !hasModeExtension(entry.path())) continue;
        // u8string gives UTF-8 on every platform. The bytes are kept in a plain string, and select
        // turns them back through std::u8string, so names outside ASCII lead to the same file
        // again.
        std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end(), listOrder);
    return names;
}

bool isValidModeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxModeNameBytes) return false;
    for (char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without the cast.
        if (static_cast<unsigned char>(c) < 0x20 ||
            kRefusedCharacters.find(c) != std::string_view::npos) {
            return false;
        }
    }
    if (name.find("..") != std::string_view::npos) return false;
    // back() needs a non-empty name, which the first check ensures.
    if (name.back() == '.' || name.back() == ' ') return false;
    return !isDeviceName(name);
}

ModeEditor::ModeEditor(std::filesystem::path folder) : m_folder(std::move(folder)) {}

// The position is reset before loading, so it stays -1 when the entry is refused or lies outside
// the list. An earlier picture and path are kept in both cases.
int ModeEditor::open(int listPosition) {
    m_names = listModeFiles(m_folder);
    m_listPosition = -1;
    if (listPosition < 0) return 0;
    return select(listPosition);
}

// A position outside the list is ignored and also returns 0, so 0 alone does not prove that a file
// was loaded.
int ModeEditor::select(int listPosition) {
    if (listPosition < 0 || static_cast<std::size_t>(listPosition) >= m_names.size()) return 0;
    const std::string& name = m_names[static_cast<std::size_t>(listPosition)];
    std::filesystem::path path = m_folder / std::u8string(name.begin(), name.end());
    ModeReadResult read = readModeFile(common::readFile(path, kMaxModeFileBytes));
    if (!read.ok()) return read.textId;
    // Only a file that was read becomes the one a save writes to: a refused
    // file is never overwritten with the mode still shown.
    m_listPosition = listPosition;
    m_currentPath = std::move(path);
    m_picture = std::move(read.picture);
    return 0;
}

std::optional<ViewCell> ModeEditor::cellAt(int x, int y) const {
    // Division truncating towards zero: the margin left of and above the
    // first cell belongs to it.
    int column = (x - kModeAreaMargin) / kModeCellPixels;
    // With a margin of 15 and cells of 16 pixels, pixel 0 gives -15 / 16 = 0 and pixel 31 gives 16
    // / 16 = 1. Pixel -1 gives -16 / 16 = -1 and is refused below.
    int row = (y - kModeAreaMargin) / kModeCellPixels;
    // An empty picture has width 0 and refuses every column, so setCell does not index its empty
    // pixel list.
    if (column < 0 || row < 0 || column >= m_picture.width || row >= m_picture.height) return {};
    return ViewCell{column, row};
}

bool ModeEditor::setCell(int x, int y, std::uint8_t value) {
    std::optional<ViewCell> cell = cellAt(x, y);
    if (!cell) return false;
    // ViewCell holds the column in x and the row in y, while indexOf takes the row first. The
    // result is true for any cell hit, even one that already had the value.
    m_picture.pixels[m_picture.indexOf(cell->y, cell->x)] = value;
    return true;
}

bool ModeEditor::leftRelease(int x, int y) {
    return setCell(x, y, kModeSetPixel);
}
bool ModeEditor::rightPress(int x, int y) {
    return setCell(x, y, kModeClearPixel);
}

// Mode files are found whatever the case of their names, so a name differing
// only in case is the same mode.
bool ModeEditor::nameTaken(const std::string& fileName) const {
    // Folds case byte by byte, so a name that differs only in case is found even where the file
    // system tells the two apart.
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string wanted = lower(fileName);
    for (const std::string& listed : m_names)
        if (lower(listed) == wanted) return true;
    // The disk is asked as well, because the list may be older than the folder. A query that fails
    // counts as a free name.
    std::error_code ec;
    return std::filesystem::exists(m_folder / std::u8string(fileName.begin(), fileName.end()), ec);
}

int ModeEditor::newMode(int width, int height, std::string_view name) {
    if (width < kMinModeSide || width > kMaxModeSide || height < kMinModeSide ||
        height > kMaxModeSide) {
        return text::kSizeOutOfRange;
    }
    if (!isValidModeName(name)) return text::kModeNameInvalid;
    const std::string fileName = std::string(name) + std::string(kModeExtension);
    if (nameTaken(fileName)) return text::kModeNameTaken;
    // All checks are passed here. The new picture exists only in memory; the file and the list
    // entry come with save.
    m_picture.width = width;
    m_picture.height = height;
    m_picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                            kModeClearPixel);
    m_newName = std::string(name) + std::string(kModeExtension);
    m_currentPath = m_folder / std::u8string(m_newName.begin(), m_newName.end());
    return 0;
}

bool ModeEditor::save() {
    if (m_picture.empty() || m_currentPath.empty()) return false;
    // Written before the list is touched, so a write that throws does not leave a name listed
    // without its file.
    common::writeFileAtomically(m_currentPath, writeModeFile(m_picture));
    // m_newName stays set after the first save, so the search is what keeps a second save from
    // listing the name twice.
    if (m_newName.empty() ||
        std::find(m_names.begin(), m_names.end(), m_newName) != m_names.end()) {
        return true;
    }
    // Needs m_names sorted by listOrder, as listModeFiles leaves it.
    auto at = std::lower_bound(m_names.begin(), m_names.end(), m_newName, listOrder);
    // The remembered position keeps naming the same entry.
    if (m_listPosition >= at - m_names.begin()) ++m_listPosition;
    // Inserting invalidates the iterator, so the comparison above has to come first. With "a.bmp"
    // and "c.bmp" listed and position 1 remembered, "b.bmp" goes in at 1 and the position becomes
    // 2.
    m_names.insert(at, m_newName);
    return true;
}

namespace {

// Names are UTF-8 bytes; a path built from a plain string would read them in the platform's narrow
// encoding instead.
std::filesystem::path modeFilePathIn(const std::filesystem::path& folder, const std::string& name) {
    return folder / std::u8string(name.begin(), name.end());
}

// The name a copied file takes: its own, or with " (n)" before the suffix.
std::string freeModeName(const std::filesystem::path& folder, const std::filesystem::path& source,
                         const std::vector<std::uint8_t>& bytes, bool& alreadyThere) {
    std::u8string stem8 = source.stem().u8string();
    std::u8string ext8 = source.extension().u8string();
    std::string stem(stem8.begin(), stem8.end());
    std::string extension(ext8.begin(), ext8.end());
    alreadyThere = false;
    // Ends at the first name that is free or already holds the same bytes. If "rib.bmp" exists
    // with other content, "rib (2).bmp" is tried next.
    for (int n = 1;; ++n) {
        std::string name =
            n == 1 ? stem + extension : stem + " (" + std::to_string(n) + ")" + extension;
        std::filesystem::path target = modeFilePathIn(folder, name);
        std::error_code error;
        if (!std::filesystem::exists(target, error)) return name;
        if (common::readFile(target, kMaxModeFileBytes) == bytes) {
            alreadyThere = true;
            return name;
        }
    }
}

}  // namespace

int ModeEditor::addFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = common::readFile(path, kMaxModeFileBytes);
    // Checked before the folder is made, so a refused file leaves nothing on disk.
    ModeReadResult read = readModeFile(bytes);
    if (!read.ok()) return read.textId;
    std::error_code ignored;  // a folder that cannot be made fails the write below
    std::filesystem::create_directories(m_folder, ignored);
    bool alreadyThere = false;
    std::string name = freeModeName(m_folder, path, bytes, alreadyThere);
    if (!alreadyThere) common::writeFileAtomically(modeFilePathIn(m_folder, name), bytes);
    // The list is read again so that the position found below matches the sorted order with the
    // new file in it.
    m_names = listModeFiles(m_folder);
    auto at = std::find(m_names.begin(), m_names.end(), name);
    if (at == m_names.end()) return 0;  // a name the list does not show (no .bmp)
    // Loads the copy in the folder, so a later save writes there and not to the file the user
    // picked.
    return select(static_cast<int>(at - m_names.begin()));
}

int installStarterModes(const std::filesystem::path& folder,
                        const std::vector<StarterMode>& modes) {
    std::error_code error;
    // If the query itself fails, the folder is treated as existing and nothing is written.
    if (std::filesystem::exists(folder, error) || error) return 0;
    if (!std::filesystem::create_directories(folder, error)) return 0;
    int written = 0;
    for (const StarterMode& mode : modes) {
        // The name is joined to the folder path, so one with a separator could lead elsewhere;
        // such an entry is skipped and not counted.
        if (!isValidModeName(mode.name)) continue;
        common::writeFileAtomically(modeFilePathIn(folder, mode.name), mode.bytes);
        ++written;
    }
    return written;
}

std::optional<TakenMode> ModeEditor::take() const {
    // Built from the picture in memory, so unsaved edits are included. An empty picture gives a
    // mode of width 0, which is not usable and returns none.
    Mode mode = modeOf(m_picture);
    if (!mode.usable()) return {};
    return TakenMode{std::move(mode), m_listPosition};
}

}  // namespace knitgrid::view
