// Every command that writes a file refuses to write it over one of its own
// inputs, under the same name or another one, and refuses to replace a file
// the user may not write: exit 1, a message, and every file as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "run_tool.h"
#include "tests/test_pictures.h"

namespace {

namespace fs = std::filesystem;
using knitgrid::testing::kTestPictures;
using knittool::testing::runTool;
using knittool::testing::TempDir;

// The quotes are for the shell that reads the command line; a path holding a single quote would
// end them early.
std::string shellQuoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

struct OverInputCase {
    const char* name;
    // The command line with IN as the input and OUT as the output.
    const char* command;
    const char* input;  // a file of tests/data/pictures, or "" for a few bytes
};

// Replaces the first IN, then the first OUT, so "hly to-bmp IN OUT" ends in two quoted paths. The
// second search also runs over the input path just inserted, which therefore must not contain OUT.
// A command lacking either marker makes replace throw std::out_of_range.
std::string filled(std::string command, const fs::path& in, const fs::path& out) {
    command.replace(command.find("IN"), 2, shellQuoted(in));
    command.replace(command.find("OUT"), 3, shellQuoted(out));
    return command;
}

class OutputOverInput : public ::testing::TestWithParam<OverInputCase> {};

TEST_P(OutputOverInput, IsRefusedForTheSameFileAndThroughLinks) {
    TempDir dir("knittool_over_input");
    const fs::path in = dir / "input";
    std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    // With an empty name the input stays four arbitrary bytes. The refusal expected below must
    // then come before any complaint about the content.
    if (*GetParam().input) bytes = common::readFile(kTestPictures / GetParam().input);
    common::writeFileAtomically(in, bytes);
    fs::create_symlink(in, dir / "soft");
    // A hard link is a full second name of the same file with no target to resolve, so comparing
    // path strings, even resolved ones, cannot recognise it.
    fs::create_hard_link(in, dir / "hard");
    for (const fs::path& out : {in, dir / "soft", dir / "hard", dir / "." / "input"}) {
        SCOPED_TRACE(out.string());
        auto run = runTool(filled(GetParam().command, in, out));
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("the output is the input file"), std::string::npos) << run.out;
        EXPECT_EQ(common::readFile(in), bytes);
        // Writing a new file and renaming it over the link would leave the input's bytes intact
        // but turn the link into an ordinary file; this line catches that.
        EXPECT_TRUE(fs::is_symlink(dir / "soft"));
    }
}

// The last argument names each test after its case. gtest needs these names to be unique and free
// of spaces and dashes, which is why they are not the command words themselves.
INSTANTIATE_TEST_SUITE_P(
    Commands, OutputOverInput,
    ::testing::Values(OverInputCase{"FromImage", "hly from-image IN OUT", "picture.png"},
                      OverInputCase{"FromBmp", "hly from-bmp IN --width 8 --height 8 OUT",
                                    "five8.bmp"},
                      OverInputCase{"ToBmp", "hly to-bmp IN OUT", ""},
                      OverInputCase{"Render", "hly render IN OUT", ""},
                      OverInputCase{"Preview", "hly preview IN OUT", ""},
                      OverInputCase{"ChainMode", "chain mode IN OUT", ""},
                      OverInputCase{"ChainRescale", "chain rescale IN --needles 168 OUT", ""}),
    [](const auto& test) { return std::string(test.param.name); });

// The main input differs from the output here, so the command is refused only if the second input
// is compared as well.
TEST(Outputs, ARubberBitmapNamedAsTheOutputIsRefusedToo) {
    TempDir dir("knittool_rubber_over");
    const fs::path rubber = dir / "rubber.bmp";
    // Works on a copy, so that a failure of this test cannot damage the shared test picture.
    fs::copy_file(kTestPictures / "five8.bmp", rubber);
    auto run = runTool("hly from-bmp " + shellQuoted(kTestPictures / "five8.bmp") +
                       " --width 8 --height 8 --rubber " + shellQuoted(rubber) + " " +
                       shellQuoted(rubber));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(common::readFile(rubber), common::readFile(kTestPictures / "five8.bmp"));
}

// A report that cannot be written (a full disk) fails the command.
TEST(Outputs, AReportThatCannotBeWrittenFails) {
    TempDir dir("knittool_full_output");
    const std::string file = shellQuoted(dir / "p.hly");
    ASSERT_EQ(runTool("hly new --machine 5 --width 3 --height 4 " + file).status, 0);
    for (const char* report : {"hly info ", "hly info --json "}) {
        SCOPED_TRACE(report);
        // The shell sends the report to /dev/full, a Linux device on which every write fails for
        // lack of space. A short report may wait in a buffer until it is flushed, so the exit
        // status has to take the flush into account.
        EXPECT_EQ(runTool(report + file + " > /dev/full").status, 1);
    }
}

TEST(Outputs, AReadOnlyOutputIsNotReplaced) {
    TempDir dir("knittool_read_only_out");
    const fs::path out = dir / "out.hly";
    const std::vector<std::uint8_t> old = {7, 7, 7};
    common::writeFileAtomically(out, old);
    // Renaming a new file over an old one needs write permission on the directory only, so the
    // file's own permission has to be looked at separately.
    fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto run = runTool("hly from-image " + shellQuoted(kTestPictures / "picture.png") + " " +
                       shellQuoted(out));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("read-only"), std::string::npos) << run.out;
    EXPECT_EQ(common::readFile(out), old);
    // One directory entry means that no temporary file was left beside the output.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

}  // namespace
