#include "knitgrid/document/file_error_text.h"

#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

int sentenceTextOf(common::FileErrorKind kind) {
    switch (kind) {
        case common::FileErrorKind::Open:
        case common::FileErrorKind::IsFolder:
            return text::kFileNotOpened;
        case common::FileErrorKind::Read:
            return text::kFileNotRead;
        case common::FileErrorKind::TooLarge:
            return text::kFileTooLarge;
        case common::FileErrorKind::Create:
            return text::kFileNotCreated;
        case common::FileErrorKind::Write:
            return text::kFileNotWritten;
        case common::FileErrorKind::Other:
            break;
    }
    return text::kFileNotUsable;
}

// The text id of a system error's reason; 0 for the errors without one.
int reasonTextOf(int systemError) {
    switch (systemError) {
        case ENOENT:
            return text::kReasonNoSuchFile;
        case EACCES:
        case EPERM:
            return text::kReasonAccessDenied;
        case ENOSPC:
        case EDQUOT:
            return text::kReasonDiskFull;
        case EROFS:
            return text::kReasonReadOnlyDisk;
        case EISDIR:
            return text::kReasonIsFolder;
        case ENAMETOOLONG:
            return text::kReasonNameTooLong;
        case EMFILE:
        case ENFILE:
            return text::kReasonTooManyOpenFiles;
        case EIO:
            return text::kReasonDiskError;
        default:
            return 0;
    }
}

std::string reasonOf(int languageIndex, const common::FileError& error) {
    if (error.systemError() == 0) {
        // The sentence of a known kind says it all (a file too large, one
        // that became shorter while it was read); an error of a file's
        // contents has only the reader's own words.
        if (error.kind() != common::FileErrorKind::Other) return {};
        return error.reason();
    }
    if (int id = reasonTextOf(error.systemError())) return textFor(languageIndex, id);
    return std::strerror(error.systemError());
}

}  // namespace

std::string fileErrorMessage(int languageIndex, const common::FileError& error) {
    std::string message =
        formatText(textFor(languageIndex, sentenceTextOf(error.kind())), {error.path().string()});
    const std::string reason = reasonOf(languageIndex, error);
    if (!reason.empty()) message += '\n' + reason;
    return message;
}

}  // namespace knitgrid
