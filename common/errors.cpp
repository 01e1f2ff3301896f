/*
 * Builds the exception messages, so that what() alone names the file or byte offset along with the
 * reason.
 */
#include "common/errors.h"

namespace common {

// The base class is initialised first, so the message is built before the members move path and
// reason away.
FileError::FileError(std::filesystem::path path, std::string reason)
    : std::runtime_error(path.string() + ": " + reason),
      m_path(std::move(path)),
      m_reason(std::move(reason)) {}

FileError::FileError(std::filesystem::path path, FileErrorKind kind, int systemError,
                     std::string reason)
    : FileError(std::move(path), std::move(reason)) {
    m_kind = kind;
    m_systemError = systemError;
}

FormatError::FormatError(std::size_t offset, const std::string& what)
    : std::runtime_error(what + " (at byte offset " + std::to_string(offset) + ")"),
      m_offset(offset) {}

}  // namespace common
