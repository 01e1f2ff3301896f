/*
 * Exercises whole-file reading and atomic writing on real files in a folder that is made before
 * each test and removed after it. A write either replaces the target or leaves the old content,
 * and two tests provoke failures to prove it. Counting the folder's entries shows whether a
 * temporary file was left behind. Errors are checked through the path, kind and system error the
 * exception carries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/file_io.h"

namespace fs = std::filesystem;

namespace {

class FileIo : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel runs apart; tests of one process share the name, so
        // TearDown must empty it for the entry counts to hold.
        m_dir = fs::temp_directory_path() / ("knit_file_io_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(FileIo, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    const fs::path target = m_dir / "a.bin";
    common::writeFileAtomically(target, std::vector<std::uint8_t>{1, 2, 3});
    common::writeFileAtomically(target, std::vector<std::uint8_t>{4, 5});
    EXPECT_EQ(common::readFile(target), (std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator{}), 1);
}

TEST_F(FileIo, FailedWriteKeepsTheOldFileAndNamesThePath) {
    const fs::path target = m_dir / "folder";
    fs::create_directories(target / "inside");  // renaming a file over a non-empty folder fails
    try {
        common::writeFileAtomically(target, std::vector<std::uint8_t>{1});
        FAIL() << "expected FileError";
    } catch (const common::FileError& e) {
        EXPECT_EQ(e.path(), target);
    }
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // The folder used as target is the only entry: the temporary file must go even when the rename
    // fails.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator{}), 1);
}

TEST_F(FileIo, SaveThroughALinkReplacesTheNamedFileAndKeepsItsPermissions) {
    const fs::path real = m_dir / "real.hly";
    const fs::path link = m_dir / "link.hly";
    common::writeFileAtomically(real, std::vector<std::uint8_t>{1});
    // Narrower than the usual 0644 of a new file, so lost permissions would show below.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The relative name resolves against the link's own folder, not the working directory.
    fs::create_symlink("real.hly", link);

    common::writeFileAtomically(link, std::vector<std::uint8_t>{7, 8});

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(common::readFile(real), (std::vector<std::uint8_t>{7, 8}));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIo, BlocksOfAProducerMakeTheFileAndAFailingProducerKeepsTheOldOne) {
    const fs::path target = m_dir / "a.bin";
    // Larger than a block, so that reading takes several.
    std::vector<std::uint8_t> data(common::kFileBlockBytes * 2 + 7);
    // i * 31 alone repeats every 256 bytes in a byte; the i / 251 term shifts the repeats, which
    // helps swapped or doubled pieces to show.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
    common::writeFileAtomically(target, [&data](const common::ByteSink& sink) {
        common::BlockWriter blocks(sink);
        for (std::size_t at = 0; at < data.size(); at += 1000) {
            blocks.write(
                std::span(data).subspan(at, std::min<std::size_t>(1000, data.size() - at)));
        }
        blocks.flush();
    });
    EXPECT_EQ(common::readFile(target), data);

    EXPECT_THROW(common::writeFileAtomically(target,
                                             [](const common::ByteSink& sink) {
                                                 // Two bytes are already handed over when the
                                                 // producer throws, and its own exception must come
                                                 // out with its type unchanged.
                                                 sink(std::vector<std::uint8_t>{1, 2});
                                                 throw std::runtime_error("no more rows");
                                             }),
                 std::runtime_error);
    EXPECT_EQ(common::readFile(target), data);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator{}), 1);
}

TEST_F(FileIo, AFailedOpenTellsItsKindAndSystemError) {
    const fs::path missing = m_dir / "no folder" / "a.hly";
    try {
        common::readFile(missing);
        FAIL() << "expected FileError";
    } catch (const common::FileError& e) {
        EXPECT_EQ(e.kind(), common::FileErrorKind::Open);
        // The parent folder is missing too, which the system also reports as ENOENT.
        EXPECT_EQ(e.systemError(), ENOENT);
        EXPECT_EQ(e.path(), missing);
        EXPECT_EQ(std::string(e.what()),
                  missing.string() + ": cannot open the file: " + std::strerror(ENOENT));
    }
}

TEST_F(FileIo, ReadRefusesMissingAndOversizedFiles) {
    EXPECT_THROW(common::readFile(m_dir / "missing"), common::FileError);
    common::writeFileAtomically(m_dir / "big", std::vector<std::uint8_t>(100));
    // The limit is inclusive: 100 bytes are refused at 99 and read at 100.
    EXPECT_THROW(common::readFile(m_dir / "big", 99), common::FileError);
    EXPECT_EQ(common::readFile(m_dir / "big", 100).size(), 100u);
}

}  // namespace
