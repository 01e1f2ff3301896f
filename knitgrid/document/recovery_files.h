#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace knitgrid {

// The files of autosaved work in the recovery folder. Each run writes one set
// of its own: "<stem>.hly" (the document, as Save HLY would write it),
// "<stem>.recovery" (the side file, see RecoveryRecord) and "<stem>.lock",
// and while a write is under way "<stem>.next.hly" (the next document, which
// the side file may already describe),
// which the run holds locked (flock) from before its first write to its end.
// The stem names the run: "knitgrid-<process id>-<start time in ms>", so two
// runs never write the same files. The kernel drops a dead process's lock,
// however it died, so a set whose lock nobody holds was left by a run that
// did not end cleanly (a clean end removes its set).
namespace recovery {

std::string runStem(std::int64_t processId, std::int64_t startMilliseconds);
// The stem of a set's file name; nothing for a name no run writes.
std::optional<std::string> stemOfFileName(std::string_view fileName);
// The start time in a stem, for putting the newest run first.
std::int64_t startOfStem(std::string_view stem);

std::filesystem::path hlyFile(const std::filesystem::path& folder, const std::string& stem);
std::filesystem::path nextHlyFile(const std::filesystem::path& folder, const std::string& stem);
std::filesystem::path sideFile(const std::filesystem::path& folder, const std::string& stem);
std::filesystem::path lockFile(const std::filesystem::path& folder, const std::string& stem);

// A hold on one set: its lock file, locked while the object lives. A run
// holds its own set's; a run that takes over a set left behind holds that
// one's while it offers it, so that no other run offers it at the same time.
class SetLock {
  public:
    // The lock of this run's own set, made locked and then put in place (the
    // folder is made when missing). Throws common::FileError.
    static SetLock create(const std::filesystem::path& folder, const std::string& stem);
    // The lock of a set whose run is gone; nothing while the run (or another
    // run that took the set over) still holds it.
    static std::optional<SetLock> claim(const std::filesystem::path& folder,
                                        const std::string& stem);

    SetLock(SetLock&& other) noexcept;
    SetLock& operator=(SetLock&& other) noexcept;
    SetLock(const SetLock&) = delete;
    SetLock& operator=(const SetLock&) = delete;
    // Lets the lock go; the files stay.
    ~SetLock();

    const std::string& stem() const { return m_stem; }
    const std::filesystem::path& folder() const { return m_folder; }
    // Removes the set's files (temporary files of an unfinished write
    // included), the lock file last, then lets the lock go. Files that
    // cannot be removed are left; nothing is thrown.
    void removeSet();
    // Moves the set's files into `aside` (made when missing), for a set that
    // cannot be read: nobody's work is removed without being asked. Then
    // removes the lock file and lets the lock go. False when a file could
    // not be moved (the files that were not moved stay where they were).
    bool moveSetTo(const std::filesystem::path& aside);

  private:
    SetLock(std::filesystem::path folder, std::string stem, int fd);
    void release();

    std::filesystem::path m_folder;
    std::string m_stem;
    int m_fd = -1;
};

// The sets in `folder` left by runs that are gone, newest run first, each
// claimed for this run; `ownStem`'s set is never among them. A missing folder
// has none.
std::vector<SetLock> claimAbandonedSets(const std::filesystem::path& folder,
                                        const std::string& ownStem);

// Seconds between autosaves: the environment's value (KNIT_AUTOSAVE_SECONDS)
// when it is a whole number, else the setting's when there is one, else 60.
// 0 turns autosave off; values are capped at a day.
int autosaveSeconds(const char* environmentValue, std::optional<int> setting);

}  // namespace recovery
}  // namespace knitgrid
