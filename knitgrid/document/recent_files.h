#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace knitgrid {

class AppState;

// The File menu lists this many of the pattern files last opened or saved.
constexpr std::size_t kMaxRecentFiles = 8;

// The recent files list, newest first: a file opened or saved again moves to
// the front rather than showing twice, and the oldest falls off beyond
// kMaxRecentFiles. Paths are compared in their normal form, so "a/./b.hly"
// and "a/b.hly" are one entry.
class RecentFiles {
  public:
    RecentFiles() = default;
    // A list as the settings store kept it: empty paths and repeats are
    // skipped, anything beyond kMaxRecentFiles is dropped.
    explicit RecentFiles(const std::vector<std::filesystem::path>& stored);

    void add(const std::filesystem::path& path);
    // Drops the entries `exists` says are gone; returns them, newest first.
    std::vector<std::filesystem::path> dropMissing(
        const std::function<bool(const std::filesystem::path&)>& exists);

    const std::vector<std::filesystem::path>& entries() const { return m_entries; }

  private:
    std::vector<std::filesystem::path> m_entries;
};

// The message naming files dropped from the list, one path a line, in the
// current language.
std::string recentFilesMissingMessage(const AppState& app,
                                      const std::vector<std::filesystem::path>& missing);

}  // namespace knitgrid
