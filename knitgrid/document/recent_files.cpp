/*
 * Keeps the recent files in one vector, newest first, with add() as the single way in, so that
 * normal form, uniqueness and the length limit hold for stored and new paths alike.
 */
#include "knitgrid/document/recent_files.h"

#include <algorithm>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {

RecentFiles::RecentFiles(const std::vector<std::filesystem::path>& stored) {
    // Oldest first, so that each add() puts the newer ones in front.
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        // Of ten different stored paths the two oldest go in first and are pushed off the end
        // again.
        if (!it->empty()) add(*it);
    }
}

void RecentFiles::add(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // Erased before the insert, or the new front entry would go as well.
    std::erase(m_entries, normal);
    m_entries.insert(m_entries.begin(), normal);
    if (m_entries.size() > kMaxRecentFiles) m_entries.resize(kMaxRecentFiles);
}

std::vector<std::filesystem::path> RecentFiles::dropMissing(
    const std::function<bool(const std::filesystem::path&)>& exists) {
    std::vector<std::filesystem::path> missing;
    std::erase_if(m_entries, [&](const std::filesystem::path& path) {
        if (exists(path)) return false;
        // Copied out here, because erase_if may overwrite the entry afterwards.
        missing.push_back(path);
        return true;
    });
    return missing;
}

std::string recentFilesMissingMessage(const AppState& app,
                                      const std::vector<std::filesystem::path>& missing) {
    std::string message = app.LoadText(text::kRecentFilesMissing);
    for (const std::filesystem::path& path : missing) {
        message += '\n';
        message += path.string();
    }
    return message;
}

}  // namespace knitgrid
