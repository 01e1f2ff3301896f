/*
 * Tests the way from picture to pattern file and back to picture: `hly from-image` results are
 * loaded through ImportHly and inspected as documents, and `hly render` results are decoded and
 * measured or probed pixel by pixel. Where a test needs exact cells, it builds the document itself
 * and writes it with the library, so that rendering is tested apart from the import. The remaining
 * tests cover refusals: status 2 with a usage text for wrong arguments, status 1 with a reason for
 * unreadable files, and no output file in either case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/picture_decode.h"
#include "run_tool.h"
#include "tests/test_pictures.h"

namespace {

using knitgrid::picture::DecodedPicture;
using knitgrid::picture::decodePicture;
using knitgrid::testing::kTestPictures;
using knittool::testing::runTool;
using knittool::testing::TempDir;

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A written PNG read back: 8 bits per channel, RGB or RGBA, every pixel opaque.
DecodedPicture readPng(const std::filesystem::path& file) {
    std::vector<std::uint8_t> png = common::readFile(file);
    EXPECT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 8);
    EXPECT_TRUE(png[25] == 2 || png[25] == 6);
    DecodedPicture decoded = decodePicture(png);
    EXPECT_TRUE(decoded.ok());
    return decoded;
}

struct Rgb {
    int r, g, b;
    // EXPECT_NE on colours works through this too, since C++20 derives != from it.
    bool operator==(const Rgb&) const = default;
};

// Rows lie one after another with four bytes a pixel: in a picture 201 wide, (21, 11) starts at
// (11 * 201 + 21) * 4 = 8928. There is no bounds check, so x and y must lie inside the picture.
Rgb pixelAt(const DecodedPicture& png, int x, int y) {
    const std::uint8_t* p =
        &png.picture
             .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(png.picture.width) +
                    static_cast<std::size_t>(x)) *
                   4];
    EXPECT_EQ(p[3], 255);
    return {p[0], p[1], p[2]};
}

// Loads a pattern file for inspection. The document is constructed with app, so app must be
// declared before it and outlive it. A failed import is only recorded as a test failure, because
// gtest's ASSERT macros return and cannot be used in a constructor; the test then goes on with
// whatever the document holds.
struct Imported {
    knitgrid::AppState app;
    knitgrid::CKnitgridDoc doc{app};
    explicit Imported(const std::filesystem::path& hly) {
        knitgrid::MainFrameState frame;
        EXPECT_EQ(knitgrid::ImportHly(doc, frame, hly).status, knitgrid::ImportStatus::Imported);
    }
};

TEST(KnittoolPicture, FromImageThenRenderGivesThePatternAndItsPicture) {
    TempDir dir("knittool_from_image");
    auto run = runTool("hly from-image " + quoted(kTestPictures / "picture.png") + " " +
                       quoted(dir / "a.hly"));
    ASSERT_EQ(run.status, 0) << run.out;
    {
        Imported a(dir / "a.hly");
        EXPECT_EQ(a.doc.m_width, 16);  // the picture's size
        EXPECT_EQ(a.doc.m_height, 12);
        // No --colours is given here, so the count is the command's own choice and only its range
        // is fixed.
        EXPECT_GE(a.doc.m_colorCount, 2);
        EXPECT_LE(a.doc.m_colorCount, 16);
    }

    struct SizeCase {
        std::string options;
        int width;
        int height;
    };
    // The pattern is 16 by 12. The plain rendering adds 16 columns beside it, giving 32, and has
    // one pixel a cell by default; with --cell it also gets a closing grid line, so 32 * 8 + 1 =
    // 257. The knitted rendering has neither the extra columns nor that line: 16 * 10 = 160 by
    // default and 16 * 6 = 96 with --cell 6.
    for (const SizeCase& c :
         {SizeCase{"", 32, 12}, SizeCase{"--cell 8", 32 * 8 + 1, 12 * 8 + 1},
          SizeCase{"--cell 10 --layer 3", 321, 121}, SizeCase{"--knitted", 160, 120},
          SizeCase{"--knitted --cell 6", 96, 72}}) {
        SCOPED_TRACE(c.options);
        // Without this, a run that wrote nothing could pass on the picture left by the run before.
        std::filesystem::remove(dir / "a.png");
        run = runTool("hly render " + quoted(dir / "a.hly") + " " + quoted(dir / "a.png") + " " +
                      c.options);
        ASSERT_EQ(run.status, 0) << run.out;
        DecodedPicture png = readPng(dir / "a.png");
        EXPECT_EQ(png.picture.width, c.width);
        EXPECT_EQ(png.picture.height, c.height);
    }

    // A size and a colour count of one's own.
    run = runTool("hly from-image " + quoted(kTestPictures / "picture.jpg") +
                  " --width 20 --height 5 --colours 4 --dither " + quoted(dir / "b.hly"));
    ASSERT_EQ(run.status, 0) << run.out;
    Imported b(dir / "b.hly");
    EXPECT_EQ(b.doc.m_width, 20);
    EXPECT_EQ(b.doc.m_height, 5);
    // The number asked for is an upper limit; the reduction may end with fewer.
    EXPECT_LE(b.doc.m_colorCount, 4);
}

TEST(KnittoolPicture, RenderAtCellSizeTenShowsTheRubberCrossAndTheComboRing) {
    TempDir dir("knittool_render_marks");
    knitgrid::AppState app;
    knitgrid::CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(4, 3), knitgrid::SizeCheck::Ok);
    // The marks go into layers of their own and the pattern stays as NewFile made it, so all
    // colour other than the marks' in the probed cells is the white of the pattern.
    doc.m_rubber[doc.cellIndex(1, 1)] = knitgrid::kRubberIndex;
    doc.m_combo[doc.cellIndex(1, 2)] = knitgrid::kComboIndex;
    knitgrid::prepareHlyWorkData(doc);
    common::writeFileAtomically(
        dir / "m.hly", knitgrid::buildHlyImage(doc, knitgrid::hlyPathBytes(dir / "m.hly")));

    auto run =
        runTool("hly render " + quoted(dir / "m.hly") + " " + quoted(dir / "m.png") + " --cell 10");
    ASSERT_EQ(run.status, 0) << run.out;
    DecodedPicture png = readPng(dir / "m.png");
    ASSERT_EQ(png.picture.width, (4 + 16) * 10 + 1);
    ASSERT_EQ(png.picture.height, 3 * 10 + 1);

    const Rgb white{255, 255, 255};
    const Rgb rubber{0, 0, 0};
    const Rgb combo{255, 64, 128};
    // The cross in cell (column 1, row 1): its two diagonals inside the cell.
    for (int d = 2; d <= 8; ++d) {
        EXPECT_EQ(pixelAt(png, 10 + d, 10 + d), rubber) << d;
        EXPECT_EQ(pixelAt(png, 20 - d, 10 + d), rubber) << d;
    }
    // Three across and five down lies on neither diagonal, so the cell is crossed and not filled.
    EXPECT_EQ(pixelAt(png, 10 + 3, 10 + 5), white);
    // The ring in cell (column 2, row 1), one pixel inside the grid lines.
    for (int d = 1; d <= 9; ++d) {
        EXPECT_EQ(pixelAt(png, 21, 10 + d), combo) << d;
        EXPECT_EQ(pixelAt(png, 29, 10 + d), combo) << d;
        EXPECT_EQ(pixelAt(png, 20 + d, 11), combo) << d;
        EXPECT_EQ(pixelAt(png, 20 + d, 19), combo) << d;
    }
    // The middle of the ring stays open, and it is also where a cross would show if this cell had
    // one.
    EXPECT_EQ(pixelAt(png, 25, 15), white);
    // A cell without marks is its pattern colour only.
    EXPECT_EQ(pixelAt(png, 5, 15), white);
    // In the cell at column 0, row 1, this is where a ring would have its corner; (5, 15) above is
    // where the arms of a cross would meet.
    EXPECT_EQ(pixelAt(png, 1, 11), white);
}

TEST(KnittoolPicture, BadArgumentsExitTwoAndWriteNothing) {
    TempDir dir("knittool_picture_usage");
    // The pattern file has to be a good one: an unreadable file gives status 1 and would hide what
    // the arguments do.
    ASSERT_EQ(runTool("hly new --width 3 --height 2 " + quoted(dir / "a.hly")).status, 0);
    const std::string hly = quoted(dir / "a.hly");
    const std::string png = quoted(dir / "out.png");
    const std::string picture = quoted(kTestPictures / "picture.png");
    const std::string out = quoted(dir / "out.hly");
    // Some of these fail on a single value, such as --colours, which takes 2 to 16. Others fail on
    // a combination: --stitch-ratio with neither --needles nor --courses, --feeders together with
    // --map, or feeder 6C3 on machine type 5.
    for (const std::string& args :
         {"hly render " + hly + " " + png + " --cell 5",
          "hly render " + hly + " " + png + " --layer 4",
          "hly render " + hly + " " + png + " --knitted --cell 4",
          "hly render " + hly + " " + png + " --colour 2", "hly render " + hly,
          "hly from-image " + picture + " " + out + " --colours 17",
          "hly from-image " + picture + " " + out + " --colours 1",
          "hly from-image " + picture + " " + out + " --width 0",
          "hly from-image " + picture + " " + out + " --map 1=9C9",
          "hly from-image " + picture + " " + out + " --stitch-ratio 1:0.8",
          "hly from-image " + picture + " " + out + " --needles 10 --stitch-ratio 1:0",
          "hly from-image " + picture + " " + out + " --needles 32767 --courses 32767",
          "hly from-image " + picture + " " + out + " --needles 10 --feeders 1=6C3 --machine 5",
          "hly from-image " + picture + " " + out + " --feeders 1=1F --map 1=1F",
          "hly from-image " + picture}) {
        SCOPED_TRACE(args);
        auto run = runTool(args);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find("usage:"), std::string::npos);
    }
    // The cases share these two output names, so a file written by any of them would still be here
    // after the loop.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.hly"));
}

// rose.png is 140 × 92: on 70 needles at 1 : 0.8 it takes 92 × 70 / 140 /
// 0.8 = 57.5, so 58 courses; its first reduced colour (the top-left
// pixel's) knits with 2C1.
TEST(KnittoolPicture, FromImageScalesToTheNeedlesAndGivesColoursTheirFeeders) {
    TempDir dir("knittool_picture_scaled");
    const auto out = dir / "rose.hly";
    auto run = runTool("hly from-image " + quoted(kTestPictures / "rose.png") +
                       " --needles 70 --colours 4 --feeders 1=2C1 " + quoted(out));
    ASSERT_EQ(run.status, 0) << run.out;
    Imported imported(out);
    EXPECT_EQ(imported.doc.m_width, 70);
    EXPECT_EQ(imported.doc.m_height, 58);
    EXPECT_EQ(imported.doc.m_pattern[imported.doc.cellIndex(0, 0)], 7);  // 2C1

    // This time the courses are given and the needles follow: at 1 : 1, 140 * 46 / 92 = 70. The
    // run also replaces the file of the first one, which a writable output allows.
    run = runTool("hly from-image " + quoted(kTestPictures / "rose.png") +
                  " --courses 46 --stitch-ratio 1:1 " + quoted(out));
    ASSERT_EQ(run.status, 0) << run.out;
    Imported square(out);
    EXPECT_EQ(square.doc.m_width, 70);
    EXPECT_EQ(square.doc.m_height, 46);
}

TEST(KnittoolPicture, UnreadableFilesExitOneWithTheirReasonAndWriteNothing) {
    TempDir dir("knittool_picture_files");
    const std::string damaged = "this is not a pattern file";
    common::writeFileAtomically(dir / "bad.hly",
                                std::vector<std::uint8_t>(damaged.begin(), damaged.end()));
    std::vector<std::uint8_t> cut = common::readFile(kTestPictures / "picture.png");
    // Half a PNG still begins with the PNG signature, so it is recognised and then found
    // incomplete. The text file fails earlier, as no picture at all, in spite of its .png name.
    cut.resize(cut.size() / 2);
    common::writeFileAtomically(dir / "cut.png", cut);
    common::writeFileAtomically(dir / "text.png",
                                std::vector<std::uint8_t>(damaged.begin(), damaged.end()));

    struct FileCase {
        std::string args;
        std::string reason;
    };
    const std::string png = " " + quoted(dir / "out.png");
    const std::string hly = " " + quoted(dir / "out.hly");
    // For pattern files and missing files the message must name the file; for a picture that was
    // found but cannot be decoded it must say what is wrong with it.
    for (const FileCase& c :
         {FileCase{"hly render " + quoted(dir / "bad.hly") + png, "bad.hly"},
          FileCase{"hly render " + quoted(dir / "missing.hly") + png, "missing.hly"},
          FileCase{"hly from-image " + quoted(dir / "cut.png") + hly, "incomplete"},
          FileCase{"hly from-image " + quoted(dir / "text.png") + hly, "not a picture"},
          FileCase{"hly from-image " + quoted(dir / "missing.png") + hly, "missing.png"}}) {
        SCOPED_TRACE(c.args);
        auto run = runTool(c.args);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.hly"));
}

}  // namespace

namespace {

// A picture of many colours keeps no more than the machine type has pattern
// slots for, so that no cell is written as another feeder's.
TEST(KnittoolPicture, FromImageKeepsNoMoreColoursThanTheMachineHolds) {
    TempDir dir("knittool_machine_colours");
    // The second number is the exact count expected, not just a limit: the photograph has colours
    // enough to fill every slot the machine type offers.
    for (auto [machine, most] : {std::pair{5, 13}, std::pair{7, 16}}) {
        SCOPED_TRACE(machine);
        const auto hly = dir / ("m" + std::to_string(machine) + ".hly");
        auto run = runTool("hly from-image " + quoted(kTestPictures / "picture.jpg") +
                           " --machine " + std::to_string(machine) + " " + quoted(hly));
        ASSERT_EQ(run.status, 0) << run.out;
        Imported imported(hly);
        EXPECT_EQ(imported.doc.m_colorCount, most);  // the photograph has more
        // The status is not compared, because a photograph may well break other rules of the
        // check, such as the spacing; only the no-slot problem has to be absent.
        auto check = runTool("hly check --json " + quoted(hly));
        EXPECT_EQ(check.out.find("no-slot"), std::string::npos) << check.out;
    }
    // Fewer may still be asked for.
    const auto few = dir / "few.hly";
    ASSERT_EQ(runTool("hly from-image " + quoted(kTestPictures / "picture.jpg") +
                      " --machine 5 --colours 3 " + quoted(few))
                  .status,
              0);
    // The temporary document lives until the end of the full expression, long enough for its count
    // to be read.
    EXPECT_LE(Imported(few).doc.m_colorCount, 3);
}

// --problems outlines the cells the check finds in the mark colour.
TEST(KnittoolPicture, RenderWithProblemsOutlinesTheirCells) {
    TempDir dir("knittool_render_problems");
    knitgrid::AppState app;
    knitgrid::CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(20, 4), knitgrid::SizeCheck::Ok);
    // Two different values stand four needles apart in row 2, closer than the 12 needles the check
    // asks for, which gives one spacing problem with cells 5 and 9 as its ends.
    doc.m_pattern[doc.cellIndex(2, 5)] = 5;
    doc.m_pattern[doc.cellIndex(2, 9)] = 6;
    knitgrid::prepareHlyWorkData(doc);
    const auto hly = dir / "pair.hly";
    common::writeFileAtomically(hly, knitgrid::buildHlyImage(doc, knitgrid::hlyPathBytes(hly)));
    const Rgb orange{255, 128, 0};
    // The run without the option shows that orange does not appear at these places by itself.
    for (bool problems : {false, true}) {
        SCOPED_TRACE(problems);
        auto run = runTool("hly render " + quoted(hly) + " " + quoted(dir / "a.png") +
                           " --cell 10" + (problems ? " --problems" : ""));
        ASSERT_EQ(run.status, 0) << run.out;
        DecodedPicture png = readPng(dir / "a.png");
        // The left grid line of cell (5, 2) and of cell (9, 2); not of cell (7, 2).
        EXPECT_EQ(pixelAt(png, 50, 25) == orange, problems);
        // With 10 pixels a cell, column 9 begins at x = 90, and y = 25 is halfway down row 2,
        // clear of the horizontal lines.
        EXPECT_EQ(pixelAt(png, 90, 25) == orange, problems);
        // Column 7 lies between the two cells: only the ends of the pair are outlined, not the
        // needles from one to the other.
        EXPECT_NE(pixelAt(png, 70, 25), orange);
    }
}

}  // namespace
