#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "common/errors.h"
#include "common/large_buffer.h"

namespace common {
namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
    std::random_device device;
    std::string suffix = ".tmp" + std::to_string(device() % 1000000u);
    std::filesystem::path temp = target;
    temp += suffix;
    return temp;
}

// Writes everything or reports the errno of the first failure.
int writeAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The file a save replaces: a symbolic link is followed to the file it names,
// so that the link stays a link and the file it points to gets the new data.
std::filesystem::path resolveSaveTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    std::error_code ec;
    // A bounded walk: a loop of links ends as an error at the open.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
        std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// New files get the usual permissions less the umask; a replaced file keeps
// its own permissions and, where allowed, its owner.
constexpr mode_t kNewFileMode = 0666;

void keepOwnerAndMode(int fd, const struct stat& old) {
    (void)::fchmod(fd, old.st_mode & 07777);
    // Only the superuser may give a file away; anyone may give a file of
    // theirs a group they belong to, so that a file shared through its group
    // stays shared when someone else of the group saves it.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// Renaming over a file needs only the right to write its folder, so a file
// the user may not write would be replaced without a word. The superuser may
// write anything: for them a file that nobody may write counts as one they
// may not replace either (it was made read-only on purpose).
bool mayWrite(const std::filesystem::path& target, const struct stat& old) {
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (::geteuid() == 0) return (old.st_mode & kAnyWrite) != 0;
    return ::access(target.c_str(), W_OK) == 0;
}

}  // namespace

BlockWriter::BlockWriter(const ByteSink& sink) : m_sink(sink) {
    m_block.reserve(kFileBlockBytes);
}

void BlockWriter::write(std::span<const std::uint8_t> bytes) {
    if (m_block.size() + bytes.size() > kFileBlockBytes) flush();
    if (bytes.size() >= kFileBlockBytes) {
        m_sink(bytes);
        return;
    }
    m_block.insert(m_block.end(), bytes.begin(), bytes.end());
}

void BlockWriter::flush() {
    if (!m_block.empty()) m_sink(m_block);
    m_block.clear();
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                   const ProgressMeter& progress) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw FileError(path, FileErrorKind::IsFolder, EISDIR, "is a folder, not a file");
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw FileError(path, FileErrorKind::Open, error,
                        "cannot open the file: " + systemReason(error));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    const int statError = ::fstat(fd, &info) != 0 ? errno : 0;
    if (statError != 0 || info.st_size < 0) {
        throw FileError(path, FileErrorKind::Read, statError, "cannot read the file's length");
    }
    const auto length = static_cast<std::uint64_t>(info.st_size);
    if (length > maxBytes) {
        throw FileError(path, FileErrorKind::TooLarge, 0,
                        "the file is too large (" + std::to_string(length) + " bytes)");
    }
    // The file comes in blocks through a buffer that stays in the cache and
    // is appended to storage reserved for the whole file, so each byte of a
    // large file is written to memory once (a vector sized first would be
    // zero-filled, then overwritten).
    std::vector<std::uint8_t> data;
    reserveLarge(data, static_cast<std::size_t>(length));
    std::vector<std::uint8_t> block(std::min<std::size_t>(kFileBlockBytes, length));
    while (data.size() < length) {
        std::size_t wanted = std::min<std::size_t>(block.size(), length - data.size());
        ssize_t n = ::read(fd, block.data(), wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero bytes: the file became shorter while it was read.
            throw FileError(path, FileErrorKind::Read, n < 0 ? errno : 0,
                            "cannot read the whole file");
        }
        data.insert(data.end(), block.begin(), block.begin() + n);
        progress.update(data.size(), length);
    }
    progress.finish();
    return data;
}

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    writeFileAtomically(path, [data](const ByteSink& sink) { sink(data); });
}

void writeFileAtomically(const std::filesystem::path& path,
                         const std::function<void(const ByteSink&)>& produce) {
    const std::filesystem::path target = resolveSaveTarget(path);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISREG(old.st_mode) && !mayWrite(target, old)) {
        throw FileError(path, FileErrorKind::Write, EACCES,
                        "cannot replace the file: it is read-only for you");
    }
    const std::filesystem::path temp = temporaryPathBeside(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0) {
        const int error = errno;
        throw FileError(path, FileErrorKind::Create, error,
                        "cannot create the file: " + systemReason(error));
    }
    if (replacing) keepOwnerAndMode(fd, old);
    // After the first failed write the rest of the blocks are passed over;
    // the error is reported once the producer is done.
    int error = 0;
    try {
        produce([fd, &error](std::span<const std::uint8_t> block) {
            if (error == 0) error = writeAll(fd, block);
        });
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        throw FileError(path, FileErrorKind::Write, error,
                        "cannot write the file: " + systemReason(error));
    }
}

}  // namespace common
