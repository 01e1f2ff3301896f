/*
 * Checks the text shown to the user when a file cannot be used, in Chinese and in English. The
 * first line follows from the kind of error and names the file; a second line gives the reason,
 * taken from the system error number where there is one. A table covers the known pairs of kind
 * and number, and a second test covers errors that fall outside it.
 */
#include "knitgrid/document/file_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/errors.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

using common::FileError;
using common::FileErrorKind;

struct MessageCase {
    FileErrorKind kind;
    // An errno value; 0 means the system gave no reason, and the message then ends after its first
    // line.
    int systemError;
    const char* chinese;
    const char* english;
};

// "%s" in the expected texts stands for the path.
const MessageCase kMessageCases[] = {
    {FileErrorKind::Open, ENOENT, "无法打开文件“%s”。\n文件或路径不存在。",
     "Cannot open the file \"%s\".\nThe file or its folder does not exist."},
    {FileErrorKind::Open, EACCES, "无法打开文件“%s”。\n没有访问权限。",
     "Cannot open the file \"%s\".\nAccess is denied."},
    {FileErrorKind::IsFolder, EISDIR, "无法打开文件“%s”。\n这是文件夹，不是文件。",
     "Cannot open the file \"%s\".\nThis is a folder, not a file."},
    {FileErrorKind::Read, EIO, "无法读取文件“%s”。\n磁盘读写出错。",
     "Cannot read the file \"%s\".\nA disk read or write error occurred."},
    {FileErrorKind::Read, 0, "无法读取文件“%s”。", "Cannot read the file \"%s\"."},
    {FileErrorKind::TooLarge, 0, "文件“%s”太大，无法打开。",
     "The file \"%s\" is too large to open."},
    {FileErrorKind::Create, EROFS, "无法创建文件“%s”。\n磁盘是只读的。",
     "Cannot create the file \"%s\".\nThe disk is read-only."},
    {FileErrorKind::Create, ENAMETOOLONG, "无法创建文件“%s”。\n文件名太长。",
     "Cannot create the file \"%s\".\nThe file name is too long."},
    {FileErrorKind::Create, EPERM, "无法创建文件“%s”。\n没有访问权限。",
     "Cannot create the file \"%s\".\nAccess is denied."},
    {FileErrorKind::Write, ENOSPC, "无法写入文件“%s”。\n磁盘已满。",
     "Cannot write the file \"%s\".\nThe disk is full."},
    {FileErrorKind::Open, EMFILE, "无法打开文件“%s”。\n打开的文件太多。",
     "Cannot open the file \"%s\".\nToo many files are open."},
};

std::string withPath(const char* pattern, const std::string& path) {
    std::string text = pattern;
    // Only the first placeholder is replaced, and replace() throws if there is none, so each
    // expected text must contain one.
    return text.replace(text.find("%s"), 2, path);
}

TEST(FileErrorMessage, NamesTheFileByKindAndGivesTheReasonInEitherLanguage) {
    const std::string path = "/patterns/袜子 1.hly";
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(std::string(c.english) + " errno " + std::to_string(c.systemError));
        // The last argument is a text that appears in none of the expected messages: a known error
        // number takes precedence over it, and with number 0 it is left out too.
        FileError error(path, c.kind, c.systemError, "any reason");
        EXPECT_EQ(fileErrorMessage(kLanguageChinese, error), withPath(c.chinese, path));
        EXPECT_EQ(fileErrorMessage(kLanguageEnglish, error), withPath(c.english, path));
    }
}

TEST(FileErrorMessage, OtherErrorsKeepTheSystemsTextOrTheReadersWords) {
    FileError unusual("/a/b.hly", FileErrorKind::Write, EXDEV, "cannot write the file");
    // EXDEV has no wording of its own, so the second line is the system's text even in the Chinese
    // message. The test asks strerror for it because that text differs between systems.
    EXPECT_EQ(fileErrorMessage(kLanguageChinese, unusual),
              "无法写入文件“/a/b.hly”。\n" + std::string(std::strerror(EXDEV)));

    // Built without a kind or an error number, so the first line is the general one and the given
    // words become the second.
    FileError contents("/a/b.cha", "the file holds 3 steps");
    EXPECT_EQ(fileErrorMessage(kLanguageEnglish, contents),
              "Cannot use the file \"/a/b.cha\".\nthe file holds 3 steps");
}

}  // namespace
}  // namespace knitgrid
