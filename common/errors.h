#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace common {

// What was being done to a file when it failed. `Other` is an error of a
// file's contents or name that only the reason text describes.
enum class FileErrorKind {
    Other,
    Open,      // the file could not be opened for reading
    Read,      // opened, but its length or its bytes could not be read
    TooLarge,  // longer than the reader accepts
    IsFolder,  // the name is a folder
    Create,    // the new file beside the target could not be made
    Write,     // writing, flushing or replacing the target failed
};

// A file could not be opened, read, written or replaced. Carries the path and
// the operating system's reason so the message can name both; the kind and the
// system error number (errno, 0 when there is none) let an interface word the
// message in its own language.
class FileError : public std::runtime_error {
  public:
    FileError(std::filesystem::path path, std::string reason);
    FileError(std::filesystem::path path, FileErrorKind kind, int systemError, std::string reason);

    const std::filesystem::path& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }
    FileErrorKind kind() const { return m_kind; }
    int systemError() const { return m_systemError; }

  private:
    std::filesystem::path m_path;
    std::string m_reason;
    FileErrorKind m_kind = FileErrorKind::Other;
    int m_systemError = 0;
};

// The bytes of a file do not hold what its format promises: a read past the
// end, a count out of range, a field with an impossible value.
class FormatError : public std::runtime_error {
  public:
    FormatError(std::size_t offset, const std::string& what);

    std::size_t offset() const { return m_offset; }

  private:
    std::size_t m_offset;
};

}  // namespace common
