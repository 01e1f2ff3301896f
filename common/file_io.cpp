#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "common/errors.h"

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

void keepOwnerAndMode(int fd, const std::filesystem::path& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) return;
    (void)::fchmod(fd, old.st_mode & 07777);
    (void)!::fchown(fd, old.st_uid, old.st_gid);
}

}  // namespace

std::vector<std::uint8_t> readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw FileError(path, "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(path, "cannot open the file: " + systemReason(errno));
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    if (length < 0) throw FileError(path, "cannot read the file's length");
    if (static_cast<std::uint64_t>(length) > maxBytes) {
        throw FileError(path, "the file is too large (" + std::to_string(length) + " bytes)");
    }
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(data.data()), length);
    if (in.gcount() != length) throw FileError(path, "cannot read the whole file");
    return data;
}

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    const std::filesystem::path target = resolveSaveTarget(path);
    const std::filesystem::path temp = temporaryPathBeside(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0) throw FileError(path, "cannot create the file: " + systemReason(errno));
    keepOwnerAndMode(fd, target);
    int error = writeAll(fd, data);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        throw FileError(path, "cannot write the file: " + systemReason(error));
    }
}

}  // namespace common
