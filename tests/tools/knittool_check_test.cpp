/*
 * Runs the tool's `hly check` command on files written to a temporary directory and compares its
 * exit status and, in the first two tests, its whole report. Status 0 goes with no problems, 3
 * with problems found, 1 with a file that cannot be used and 2 with wrong arguments. Because the
 * reports are compared as complete strings, the order of the problems and the punctuation are
 * fixed too.
 */
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "run_tool.h"

namespace {

using knittool::testing::runTool;
using knittool::testing::TempDir;
using namespace knitgrid;

void writeHly(CKnitgridDoc& doc, const std::filesystem::path& path) {
    // The image is built from the document as prepareHlyWorkData leaves it, so the preparation has
    // to come first.
    prepareHlyWorkData(doc);
    common::writeFileAtomically(path, buildHlyImage(doc, hlyPathBytes(path)));
}

// runTool takes one command string, so the quotes keep a path with spaces a single argument; the
// path itself must hold no single quote.
std::string quotedPath(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A pattern that breaks the spacing rule, uses a colour without a colour,
// has overlapping cycle records and a long float.
void writeFaultyFile(const std::filesystem::path& path) {
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(30, 6), SizeCheck::Ok);
    auto set = [&](int row, int column, int value) {
        doc.m_pattern[doc.cellIndex(row, column)] = static_cast<std::uint8_t>(value);
    };
    set(1, 10, 7);  // 2C1 …
    set(1, 3, 5);   // … seven needles from 1C2
    // Two neighbouring cells use value 12 once its colour is blank, and the check must report them
    // as one run, 20 to 21, not as two problems.
    app.setColor(12, kBlankColor);
    set(2, 20, 12);
    set(2, 21, 12);
    set(4, 0, 4);
    set(4, 9, 4);  // 1C1 absent from needles 1 .. 8
    // Both records take in row 3 (0 to 3 and 3 to 6), so the later one, record 1 counted from
    // zero, is reported as the overlap.
    doc.m_cycleCount = 2;
    doc.m_cycles[0] = {0, 3, 2};
    doc.m_cycles[1] = {3, 6, 4};
    writeHly(doc, path);
}

TEST(KnittoolCheck, ACleanFileExitsZero) {
    TempDir dir("knittool_check_clean");
    const auto file = dir / "clean.hly";
    ASSERT_EQ(runTool("hly new --width 40 --height 20 " + quotedPath(file)).status, 0);
    auto text = runTool("hly check " + quotedPath(file));
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "");
    auto json = runTool("hly check --json " + quotedPath(file));
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "{\"problems\": []}\n");
}

TEST(KnittoolCheck, ListsTheProblemsOfAFaultyFileAndExitsThree) {
    TempDir dir("knittool_check_faulty");
    const auto file = dir / "faulty.hly";
    writeFaultyFile(file);

    // Needles 1 to 8 make a float of eight, one more than the 7 allowed here. The text run below
    // gives no --float and expects no float line.
    auto json = runTool("hly check " + quotedPath(file) + " --json --float 7");
    EXPECT_EQ(json.status, 3);
    EXPECT_EQ(
        json.out,
        "{\"problems\": [\n"
        "  {\"kind\": \"spacing\", \"row\": 1, \"first\": 3, \"second\": 10, \"values\": [5, 7]},\n"
        "  {\"kind\": \"no-slot\", \"row\": 2, \"from\": 20, \"to\": 21, \"value\": 12},\n"
        "  {\"kind\": \"cycle\", \"record\": 1, \"problem\": \"overlap\"},\n"
        "  {\"kind\": \"float\", \"row\": 4, \"value\": 4, \"from\": 1, \"to\": 8}\n"
        "]}\n");

    auto text = runTool("hly check " + quotedPath(file));
    EXPECT_EQ(text.status, 3);
    EXPECT_EQ(text.out,
              "row 1: needles 3–10: 1C2 and 2C1 closer than 12 needles\n"
              "row 2: needles 20–21: 3C3 has no colour, so the slot map marks its slot unused\n"
              "cycle record 1 (rows 3–6, 4 courses): overlaps an earlier record\n");
}

TEST(KnittoolCheck, ExitStatusesForBadFilesAndBadArguments) {
    TempDir dir("knittool_check_status");
    common::writeFileAtomically(dir / "bad.hly", std::vector<std::uint8_t>(10, 1));
    const auto good = dir / "good.hly";
    ASSERT_EQ(runTool("hly new --width 4 --height 4 " + quotedPath(good)).status, 0);
    struct Case {
        std::string args;
        int status;
    };
    // After --float a single argument is left, which cannot be both the number and the file, so
    // that case is a usage error like the others with status 2.
    const Case cases[] = {
        {"hly check " + quotedPath(dir / "bad.hly"), 1},
        {"hly check " + quotedPath(dir / "missing.hly"), 1},
        {"hly check", 2},
        {"hly check " + quotedPath(good) + " " + quotedPath(good), 2},
        {"hly check --float " + quotedPath(good), 2},
        {"hly check --float -1 " + quotedPath(good), 2},
        {"hly check --verbose " + quotedPath(good), 2},
    };
    for (const Case& c : cases) {
        auto run = runTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
    }
}

}  // namespace
