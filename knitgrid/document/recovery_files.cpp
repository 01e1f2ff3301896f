/*
 * Keeps the recovery files of each run as a set that shares one stem, guarded by an flock on the
 * set's lock file. A run makes its own lock with create; claimAbandonedSets looks through the
 * folder for other stems, claims those whose lock is free and returns the ones that hold work. The
 * holder then removes the set or moves it aside, and the lock file goes after the other files. A
 * SetLock owns its descriptor, with -1 for none, and closing it gives up the lock.
 */
#include "knitgrid/document/recovery_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "common/errors.h"

namespace knitgrid::recovery {
namespace {

constexpr std::string_view kStemPrefix = "knitgrid-";
constexpr const char* kHlySuffix = ".hly";
constexpr const char* kNextHlySuffix = ".next.hly";
constexpr const char* kSideSuffix = ".recovery";
constexpr const char* kLockSuffix = ".lock";
constexpr mode_t kPrivateFileMode = 0600;

constexpr int kDefaultSeconds = 60;
// One day, 86400 seconds, caps the environment value and the setting alike.
constexpr int kLongestSeconds = 24 * 60 * 60;

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::filesystem::path withSuffix(const std::filesystem::path& folder, const std::string& stem,
                                 const char* suffix) {
    return folder / (stem + suffix);
}

// Does not wait: a lock held elsewhere gives false at once. The lock belongs to the open file and
// not to its name, so it outlasts the rename in create and the unlink in claim.
bool locked(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Whether `fd` is still the file at `path`: a run that removed the set
// may have unlinked it between our open and our lock.
bool sameFile(int fd, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    // Device and inode together identify a file. If the path is gone, stat fails and the answer is
    // no.
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A new file, locked before anyone can see it under `path`.
int lockedTemporary(const std::filesystem::path& temporary) {
    // O_EXCL refuses a name that already exists, so another run's temporary is not taken over.
    // O_CLOEXEC keeps a started program from inheriting the descriptor and holding the lock after
    // this run has ended.
    int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0) return -1;
    if (!locked(fd)) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return -1;
    }
    return fd;
}

bool hasSetData(const std::filesystem::path& folder, const std::string& stem) {
    std::error_code ec;
    return std::filesystem::exists(hlyFile(folder, stem), ec) ||
           std::filesystem::exists(nextHlyFile(folder, stem), ec) ||
           std::filesystem::exists(sideFile(folder, stem), ec);
}

}  // namespace

// Process 1234 started at 5000 gives "knitgrid-1234-5000". Neither number may be negative, since
// stemOfFileName refuses a second minus sign.
std::string runStem(std::int64_t processId, std::int64_t startMilliseconds) {
    return std::string(kStemPrefix) + std::to_string(processId) + "-" +
           std::to_string(startMilliseconds);
}

std::optional<std::string> stemOfFileName(std::string_view name) {
    if (name.substr(0, kStemPrefix.size()) != kStemPrefix) return std::nullopt;
    // The first dot ends the stem, so "knitgrid-1234-5000.next.hly" and
    // "knitgrid-1234-5000.lock.new" both belong to "knitgrid-1234-5000".
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view numbers = name.substr(kStemPrefix.size(), dot - kStemPrefix.size());
    std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos || !allDigits(numbers.substr(0, dash)) ||
        !allDigits(numbers.substr(dash + 1))) {
        return std::nullopt;
    }
    return std::string(name.substr(0, dot));
}

std::int64_t startOfStem(std::string_view stem) {
    // The last dash is the one wanted, as the prefix has a dash of its own. Without a readable
    // number, or with one too large for 64 bits, the start stays 0 and the stem sorts as the
    // oldest.
    std::size_t dash = stem.rfind('-');
    std::int64_t start = 0;
    if (dash != std::string_view::npos) {
        std::from_chars(stem.data() + dash + 1, stem.data() + stem.size(), start);
    }
    return start;
}

std::filesystem::path hlyFile(const std::filesystem::path& folder, const std::string& stem) {
    return withSuffix(folder, stem, kHlySuffix);
}

std::filesystem::path nextHlyFile(const std::filesystem::path& folder, const std::string& stem) {
    return withSuffix(folder, stem, kNextHlySuffix);
}

std::filesystem::path sideFile(const std::filesystem::path& folder, const std::string& stem) {
    return withSuffix(folder, stem, kSideSuffix);
}

std::filesystem::path lockFile(const std::filesystem::path& folder, const std::string& stem) {
    return withSuffix(folder, stem, kLockSuffix);
}

SetLock::SetLock(std::filesystem::path folder, std::string stem, int fd)
    : m_folder(std::move(folder)), m_stem(std::move(stem)), m_fd(fd) {}

SetLock::SetLock(SetLock&& other) noexcept
    : m_folder(std::move(other.m_folder)),
      m_stem(std::move(other.m_stem)),
      m_fd(std::exchange(other.m_fd, -1)) {}

SetLock& SetLock::operator=(SetLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up first, or its descriptor would leak.
        release();
        m_folder = std::move(other.m_folder);
        m_stem = std::move(other.m_stem);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

SetLock::~SetLock() {
    release();
}

// Can be called repeatedly, and leaves the files on disk alone; only the descriptor goes.
void SetLock::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

SetLock SetLock::create(const std::filesystem::path& folder, const std::string& stem) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw common::FileError(folder, common::FileErrorKind::Create, ec.value(), ec.message());
    const std::filesystem::path target = lockFile(folder, stem);
    std::filesystem::path temporary = target;
    temporary += ".new";
    int fd = lockedTemporary(temporary);
    if (fd < 0) {
        int error = errno;
        throw common::FileError(temporary, common::FileErrorKind::Create, error,
                                std::strerror(error));
    }
    // The file is locked before it gets its final name, so another run that opens it there finds
    // it taken. The rename also replaces a lock file already of that name.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        throw common::FileError(target, common::FileErrorKind::Write, error, std::strerror(error));
    }
    return SetLock(folder, stem, fd);
}

std::optional<SetLock> SetLock::claim(const std::filesystem::path& folder,
                                      const std::string& stem) {
    const std::filesystem::path target = lockFile(folder, stem);
    // Opened without O_CREAT, so that a missing lock shows as ENOENT and is dealt with separately
    // below.
    int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // Work without a lock: its lock was removed. A run makes its lock
        // before it writes, so no run that is still making one has work
        // here. A lock of our own goes in its place, unless another run was
        // quicker.
        if (!hasSetData(folder, stem)) return std::nullopt;
        std::filesystem::path temporary = target;
        // The process id keeps the temporaries of two runs claiming the same set apart.
        temporary += ".claim" + std::to_string(::getpid());
        fd = lockedTemporary(temporary);
        if (fd < 0) return std::nullopt;
        // Unlike rename, link fails when the target exists, so of several runs only one can place
        // its lock. The unlink that follows drops just the temporary name; a placed file lives on
        // under the target.
        bool placed = ::link(temporary.c_str(), target.c_str()) == 0;
        ::unlink(temporary.c_str());
        if (!placed) {
            ::close(fd);
            return std::nullopt;
        }
        return SetLock(folder, stem, fd);
    }
    if (fd < 0) return std::nullopt;
    // The lock comes first and the identity check second; the other way round, the file could be
    // unlinked between the two, leaving a lock on a file no one else can find.
    if (!locked(fd) || !sameFile(fd, target)) {
        ::close(fd);
        return std::nullopt;
    }
    return SetLock(folder, stem, fd);
}

void SetLock::removeSet() {
    if (m_stem.empty()) return;
    std::error_code ec;
    const std::filesystem::path lock = lockFile(m_folder, m_stem);
    // The names are gathered before anything is deleted, so that the folder does not change under
    // the iterator.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
        std::string name = entry.path().filename().string();
        if (stemOfFileName(name) == m_stem && entry.path() != lock) files.push_back(entry.path());
    }
    for (const std::filesystem::path& file : files) {
        std::filesystem::remove(file, ec);
    }
    // Removed last and while still locked: with the lock file gone, claim would take the remaining
    // files for work without an owner.
    std::filesystem::remove(lock, ec);
    release();
}

bool SetLock::moveSetTo(const std::filesystem::path& aside) {
    if (m_stem.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(aside, ec);
    bool moved = !ec;
    const std::filesystem::path lock = lockFile(m_folder, m_stem);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
        if (stemOfFileName(entry.path().filename().string()) == m_stem && entry.path() != lock) {
            files.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& file : files) {
        std::error_code renameError;
        // A plain rename, so `aside` has to be on the same file system. One failure does not stop
        // the rest from being moved, but makes the result false.
        std::filesystem::rename(file, aside / file.filename(), renameError);
        if (renameError) moved = false;
    }
    // After a failure the lock file stays beside the files left behind, and a later claim can lock
    // it again.
    if (moved) std::filesystem::remove(lock, ec);
    release();
    return moved;
}

std::vector<SetLock> claimAbandonedSets(const std::filesystem::path& folder,
                                        const std::string& ownStem) {
    std::vector<std::string> stems;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::optional<std::string> stem = stemOfFileName(entry.path().filename().string());
        // A set usually has several files with one stem, so each stem is kept once; this run's own
        // set is left out.
        if (stem && *stem != ownStem &&
            std::find(stems.begin(), stems.end(), *stem) == stems.end()) {
            stems.push_back(*stem);
        }
    }
    // Newest run first. The starts are compared as numbers, since as text "900" would rank above
    // "1000".
    std::sort(stems.begin(), stems.end(), [](const std::string& a, const std::string& b) {
        return startOfStem(a) > startOfStem(b);
    });
    std::vector<SetLock> sets;
    for (const std::string& stem : stems) {
        std::optional<SetLock> lock = SetLock::claim(folder, stem);
        // No lock means that another run holds the set or that it could not be claimed; it is left
        // untouched.
        if (!lock) continue;
        // A lock or a temporary file alone holds no work.
        if (!hasSetData(folder, stem)) {
            lock->removeSet();
            continue;
        }
        // The lock moves into the result, so each set stays claimed until the caller lets go of
        // its element.
        sets.push_back(std::move(*lock));
    }
    return sets;
}

int autosaveSeconds(const char* environmentValue, std::optional<int> setting) {
    // Digits alone count: "120" gives 120 and "0" gives 0, while "-5" or an empty value falls
    // through to the setting.
    if (environmentValue != nullptr && allDigits(environmentValue)) {
        int seconds = kLongestSeconds;
        std::string_view text(environmentValue);
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        (void)end;
        // "90000" is cut to 86400, and a number too large for an int gives 86400 as well.
        return error == std::errc() ? std::min(seconds, kLongestSeconds) : kLongestSeconds;
    }
    if (setting && *setting >= 0) return std::min(*setting, kLongestSeconds);
    return kDefaultSeconds;
}

}  // namespace knitgrid::recovery
