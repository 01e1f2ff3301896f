// Who may replace a file: the atomic writer renames a new file over the old
// one, which needs only the right to write the folder; these tests check it
// still honours the file's own permissions and keeps its group.

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/file_io.h"

namespace fs = std::filesystem;

namespace {

class FileAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("knit_file_access_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        fs::permissions(m_dir, fs::perms::all);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

const std::vector<std::uint8_t> kOld = {1, 2, 3};
const std::vector<std::uint8_t> kNew = {9};

TEST_F(FileAccess, AReadOnlyFileIsNotReplaced) {
    const fs::path target = m_dir / "locked.hly";
    common::writeFileAtomically(target, kOld);
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        common::writeFileAtomically(target, kNew);
        FAIL() << "a read-only file was replaced";
    } catch (const common::FileError& error) {
        EXPECT_EQ(error.systemError(), EACCES);
        EXPECT_EQ(error.path(), target);
    }
    EXPECT_EQ(common::readFile(target), kOld);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator{}), 1);
}

// Runs `work` in a child process as an ordinary user who belongs to
// `group` besides their own; returns its exit status.
int runAsOrdinaryUser(gid_t group, const std::function<int()>& work) {
    constexpr uid_t kNobody = 65534;
    pid_t child = ::fork();
    if (child == 0) {
        gid_t groups[] = {group};
        if (::setgroups(1, groups) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr int kReplaced = 0;
constexpr int kRefused = 1;
constexpr int kOtherError = 2;

int writeNew(const fs::path& target) {
    try {
        common::writeFileAtomically(target, kNew);
        return kReplaced;
    } catch (const common::FileError& error) {
        return error.systemError() == EACCES ? kRefused : kOtherError;
    }
}

// A pattern shared through its group: another member saves it; the new file
// is theirs (only the superuser could keep the owner) but keeps the group
// and the permissions, so the group may still open it.
TEST_F(FileAccess, AFileSavedByAnotherMemberOfItsGroupKeepsTheGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to start as the superuser to switch users";
    constexpr uid_t kOwner = 2;
    constexpr gid_t kShared = 100;
    const fs::path target = m_dir / "shared.hly";
    common::writeFileAtomically(target, kOld);
    ASSERT_EQ(::chown(target.c_str(), kOwner, kShared), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);

    EXPECT_EQ(runAsOrdinaryUser(kShared, [&] { return writeNew(target); }), kReplaced);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_gid, kShared);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(common::readFile(target), kNew);
}

TEST_F(FileAccess, AnOrdinaryUserMayNotReplaceAFileTheyMayNotWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to start as the superuser to switch users";
    const fs::path target = m_dir / "theirs.hly";
    common::writeFileAtomically(target, kOld);
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);  // the superuser's, readable by all

    EXPECT_EQ(runAsOrdinaryUser(100, [&] { return writeNew(target); }), kRefused);
    EXPECT_EQ(common::readFile(target), kOld);
}

}  // namespace
