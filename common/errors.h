#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace common {

// A file could not be opened, read, written or replaced. Carries the path and
// the operating system's reason so the message can name both.
class FileError : public std::runtime_error {
  public:
    FileError(std::filesystem::path path, std::string reason);

    const std::filesystem::path& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

  private:
    std::filesystem::path m_path;
    std::string m_reason;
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
