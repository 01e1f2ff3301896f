/*
 * Words file errors in Chinese and carries the numbers needed for that. A format error found in
 * the bytes keeps its problem, value and limit; it is then wrapped into a file error that adds the
 * path. The text is put together at the end from a sentence naming the file and, where one is
 * known, a second line with the reason.
 */
#include "chain/model/file_problems.h"

#include <cerrno>

namespace chain {
namespace {

std::string n(long long value) {
    return std::to_string(value);
}

std::string sentenceOf(common::FileErrorKind kind, const std::string& file) {
    switch (kind) {
        case common::FileErrorKind::Open:
        case common::FileErrorKind::IsFolder:
            return "无法打开文件“" + file + "”";
        case common::FileErrorKind::Read:
            return "无法读取文件“" + file + "”";
        case common::FileErrorKind::TooLarge:
            return "文件“" + file + "”太大，不是本程序的文件";
        case common::FileErrorKind::Create:
            return "无法创建文件“" + file + "”";
        case common::FileErrorKind::Write:
            return "无法写入文件“" + file + "”";
        case common::FileErrorKind::Other:
            break;
    }
    // Reached by Other and by a kind not listed above, so there is a sentence for every error.
    return "文件“" + file + "”不能使用";
}

// Maps an errno value to a reason. 0 means that no system error is known and yields no reason
// line; an unlisted code is shown as its number so that it can still be looked up.
std::string systemReason(int systemError) {
    switch (systemError) {
        case 0:
            return {};
        case ENOENT:
            return "文件或文件夹不存在";
        case EACCES:
        case EPERM:
            return "没有访问权限";
        case ENOSPC:
        case EDQUOT:
            return "磁盘已满";
        case EROFS:
            return "磁盘只读";
        case EISDIR:
            return "这是一个文件夹";
        case ENAMETOOLONG:
            return "文件名太长";
        case EMFILE:
        case ENFILE:
            return "打开的文件太多";
        case EIO:
            return "磁盘读写错误";
        default:
            return "系统错误（代码" + n(systemError) + "）";
    }
}

// The meaning of value and limit depends on the problem: for TooManySteps, 250 and 200 read
// "文件有250步，超过200步", while for OffsetPastEnd they are a position and a file length.
std::string problemReason(const ChainFileError& e) {
    switch (e.problem()) {
        case FormatProblem::TooShort:
            return "文件太短（" + n(e.value()) + "字节），不是完整的文件";
        case FormatProblem::StepCount:
            return "步数" + n(e.value()) + "超出0到" + n(e.limit()) + "的范围";
        case FormatProblem::NeedleCount:
            return "总针数" + n(e.value()) + "超出1到" + n(e.limit()) + "的范围";
        case FormatProblem::OffsetPastEnd:
            return "数据位置" + n(e.value()) + "超出文件长度（" + n(e.limit()) + "字节）";
        case FormatProblem::TooManySteps:
            return "文件有" + n(e.value()) + "步，超过" + n(e.limit()) + "步";
        case FormatProblem::Damaged:
            break;
    }
    // Damaged is the one problem told by its byte offset instead of value and limit.
    return "文件内容不完整或已损坏（第" + n(static_cast<long long>(e.offset())) + "字节）";
}

}  // namespace

ChainFormatError::ChainFormatError(std::size_t offset, FormatProblem problem, long long value,
                                   long long limit, const std::string& english)
    : common::FormatError(offset, english), m_problem(problem), m_value(value), m_limit(limit) {}

ChainFileError::ChainFileError(std::filesystem::path path, const common::FormatError& error)
    : common::FileError(std::move(path), error.what()), m_offset(error.offset()) {
    // A plain FormatError has no problem or numbers, so the member defaults stay: Damaged, told by
    // the offset taken above.
    if (const auto* chainError = dynamic_cast<const ChainFormatError*>(&error)) {
        m_problem = chainError->problem();
        m_value = chainError->value();
        m_limit = chainError->limit();
    }
}

// For problems found without a FormatError at hand; the offset stays 0.
ChainFileError::ChainFileError(std::filesystem::path path, FormatProblem problem, long long value,
                               long long limit, const std::string& english)
    : common::FileError(std::move(path), english),
      m_problem(problem),
      m_value(value),
      m_limit(limit) {}

std::string fileErrorText(const std::exception& error) {
    const auto* fileError = dynamic_cast<const common::FileError*>(&error);
    // Without a FileError there is no path to name, so the text stays general.
    if (fileError == nullptr) return "文件内容不完整或已损坏";
    std::string text = sentenceOf(fileError->kind(), fileError->path().string());
    std::string reason;
    // Being a FileError too, a ChainFileError has to be picked out here; its reason comes from the
    // file's bytes, that of other file errors from the system code.
    if (const auto* chainError = dynamic_cast<const ChainFileError*>(&error)) {
        reason = problemReason(*chainError);
    } else {
        reason = systemReason(fileError->systemError());
    }
    if (!reason.empty()) text += "\n" + reason;
    return text;
}

}  // namespace chain
