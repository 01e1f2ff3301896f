/*
 * Runs `hly new` and `hly info` as commands and holds the results against the document library. A
 * new file is compared byte for byte with an image built in the test, while the info reports are
 * only searched for single lines or JSON members, so their other parts may change without failing
 * a test.
 */
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_format.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "run_tool.h"

namespace {

using knittool::testing::runTool;
using knittool::testing::TempDir;

TEST(KnittoolHly, NewWritesTheSameFileAsTheEditor) {
    TempDir dir("knittool_new");
    const auto out = dir / "x.hly";
    auto run = runTool("hly new --width 10 --height 2 '" + out.string() + "'");
    ASSERT_EQ(run.status, 0) << run.out;

    knitgrid::AppState app;
    knitgrid::CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(10, 2), knitgrid::SizeCheck::Ok);
    knitgrid::prepareHlyWorkData(doc);
    // The path's bytes are an input of the image, so the test passes the same path the tool was
    // given.
    auto expected = knitgrid::buildHlyImage(doc, knitgrid::hlyPathBytes(out));
    EXPECT_EQ(common::readFile(out), expected);
    // The fixed size catches a change that the tool and the library make together, which the
    // comparison alone would not show.
    EXPECT_EQ(expected.size(), 792u);
}

TEST(KnittoolHly, InfoReportsHeaderChecksumsAndJson) {
    TempDir dir("knittool_info");
    const auto file = (dir / "m5.hly").string();
    ASSERT_EQ(runTool("hly new --machine 5 --width 3 --height 4 '" + file + "'").status, 0);
    auto text = runTool("hly info '" + file + "'");
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("machine type: 5"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("slot map: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13\n"),
              std::string::npos);
    EXPECT_NE(text.out.find("spacing: ok"), std::string::npos);
    auto json = runTool("hly info --json '" + file + "'");
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"cycles\": [[0, 4, 4]]"), std::string::npos) << json.out;
}

TEST(KnittoolHly, InfoShowsTheCountFieldsAsStored) {
    TempDir dir("knittool_info_stored");
    const auto file = dir / "odd.hly";
    ASSERT_EQ(runTool("hly new --width 3 --height 4 '" + file.string() + "'").status, 0);
    auto image = common::readFile(file);
    // The count is stored low byte first: 0xFFFB is 65531, and 65531 - 65536 = -5 when read as a
    // signed 16-bit number.
    image[knitgrid::hly::kColorCountOffset] = 0xFB;  // -5
    image[knitgrid::hly::kColorCountOffset + 1] = 0xFF;
    // Only the low byte is patched, so the expected 25 relies on the high byte being zero in a new
    // file.
    image[knitgrid::hly::kCycleCountOffset] = 25;
    common::writeFileAtomically(file, image);

    auto text = runTool("hly info '" + file.string() + "'");
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("colour count: -5\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("cycles: 25\n"), std::string::npos) << text.out;
    auto json = runTool("hly info --json '" + file.string() + "'");
    // The comma after the number closes it, so that a longer number such as -50 would not match.
    EXPECT_NE(json.out.find("\"colorCount\": -5,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"cycleCount\": 25,"), std::string::npos) << json.out;
}

TEST(KnittoolHly, ExitStatusesForBadFilesAndBadUsage) {
    TempDir dir("knittool_status");
    common::writeFileAtomically(dir / "bad.hly", std::vector<std::uint8_t>(10, 1));
    struct Case {
        std::string args;
        int status;
    };
    // Status 1 is for files that cannot be read or written, 2 for a command line that is refused.
    // Width and height of 32767 would make 1,073,676,289 cells and count as a usage error, whereas
    // an output in the absent directory "no" only fails when the file is written.
    const Case cases[] = {
        {"hly info '" + (dir / "bad.hly").string() + "'", 1},
        {"hly info '" + (dir / "missing.hly").string() + "'", 1},
        {"hly new --width 10 '" + (dir / "a.hly").string() + "'", 2},
        {"hly new --width 10 --height 2 --machine 9 '" + (dir / "a.hly").string() + "'", 2},
        {"hly new --width 0 --height 2 '" + (dir / "a.hly").string() + "'", 2},
        {"hly new --width 32767 --height 32767 '" + (dir / "a.hly").string() + "'", 2},
        {"hly new --width 10 --height 2 '" + (dir / "no" / "a.hly").string() + "'", 1},
        {"hly frobnicate", 2},
        {"", 2},
    };
    for (const Case& c : cases) {
        auto run = runTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
        EXPECT_FALSE(run.out.empty()) << c.args;
    }
    // The four refused `hly new` commands name this same file, so one look at the end covers them
    // all.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.hly"));
}

}  // namespace
