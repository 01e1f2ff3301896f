/*
 * Runs the built knittool as a child process and judges "hly preview" by its exit status, its
 * printed text and the PNG it writes. The tests make their own .hly patterns with the document and
 * writer libraries inside a temporary folder, so they need no sample files. The unrolled picture
 * is compared byte for byte with "hly render --knitted"; the tube picture is checked only for its
 * size and for fabric that differs from the background.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/picture_decode.h"
#include "run_tool.h"

namespace {

using knitgrid::picture::DecodedPicture;
using knitgrid::picture::decodePicture;
using knittool::testing::runTool;
using knittool::testing::TempDir;

// Single quotes keep spaces and other shell characters literal when the shell parses the command.
// The path itself must hold no single quote.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A decode failure is recorded but does not stop the test; the callers' ASSERT on the picture size
// does that.
DecodedPicture readPng(const std::filesystem::path& file) {
    DecodedPicture decoded = decodePicture(common::readFile(file));
    EXPECT_TRUE(decoded.ok());
    return decoded;
}

// The bytes of pixel rows [from, from + count) of a decoded picture.
std::vector<std::uint8_t> band(const DecodedPicture& png, int from, int count) {
    // Four bytes a pixel and no padding between rows. With 12 needles at cell 6 a row is 72 * 4 =
    // 288 bytes, so band(png, 6, 6) copies bytes 1728 to 3455.
    const std::size_t rowBytes = static_cast<std::size_t>(png.picture.width) * 4;
    auto begin = png.picture.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * from);
    return {begin, begin + static_cast<std::ptrdiff_t>(rowBytes * count)};
}

// A pattern of 12 needles by 8 rows where every row differs: stripes of
// yarns, a tuck, rubber and combo marks; knitted by two records.
void writeTwoRecordPattern(const std::filesystem::path& file,
                           std::vector<knitgrid::CycleRecord> records) {
    knitgrid::AppState app;
    knitgrid::CKnitgridDoc doc(app);
    // ASSERT_EQ needs a function returning void and leaves only this helper: the test is marked
    // failed but goes on in the caller.
    ASSERT_EQ(doc.NewFile(12, 8), knitgrid::SizeCheck::Ok);
    for (int r = 0; r < 8; ++r) {
        // Yarns change every four needles and shift by one each row: row 0 has 3, 4, 5 and row 1
        // has 4, 5, 6. The shift wraps after six rows, so rows 6 and 7 repeat the stripes of rows
        // 0 and 1 and only the marks below tell them apart.
        for (int c = 0; c < 12; ++c)
            doc.m_pattern[doc.cellIndex(r, c)] = static_cast<std::uint8_t>(3 + (r + c / 4) % 6);
        // The tuck replaces the yarn on the diagonal, needle r of row r.
        doc.m_pattern[doc.cellIndex(r, r)] = knitgrid::kTuckIndex;
        // 5 and 7 share no factor with 12, so within the eight rows no needle gets a second rubber
        // mark or a second combo mark.
        doc.m_rubber[doc.cellIndex(r, (r * 5) % 12)] = knitgrid::kRubberIndex;
        doc.m_combo[doc.cellIndex(r, (r * 7 + 3) % 12)] = knitgrid::kComboIndex;
    }
    doc.m_cycleCount = static_cast<std::int32_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        doc.m_cycles[i] = records[i];
    knitgrid::prepareHlyWorkData(doc);
    common::writeFileAtomically(file, knitgrid::buildHlyImage(doc, knitgrid::hlyPathBytes(file)));
}

TEST(KnittoolPreview, EachCourseOfTheUnrolledSockIsItsRowOfTheKnittedRender) {
    TempDir dir("knittool_preview_bands");
    // Rows 5 .. 6 three times, then rows 1 .. 3 and on to row 1 again; the
    // second record's end lies beyond the last row and is clipped.
    writeTwoRecordPattern(dir / "s.hly", {{5, 6, 6}, {1, 3, 4}});
    // The third number of a record is its count of courses: 6 courses over rows 5 to 6 give three
    // rounds, 4 courses over rows 1 to 3 wrap back to row 1. That makes ten bands.
    const std::vector<int> rows = {5, 6, 5, 6, 5, 6, 1, 2, 3, 1};
    // Both commands get the same cell size, since bands can match only if a row is equally tall in
    // both pictures.
    for (int cell : {6, 8, 10}) {
        SCOPED_TRACE(cell);
        const std::string size = " --cell " + std::to_string(cell);
        auto run = runTool("hly render " + quoted(dir / "s.hly") + " " + quoted(dir / "k.png") +
                           " --knitted" + size);
        ASSERT_EQ(run.status, 0) << run.out;
        run = runTool("hly preview " + quoted(dir / "s.hly") + " " + quoted(dir / "u.png") +
                      " --unrolled" + size);
        ASSERT_EQ(run.status, 0) << run.out;
        DecodedPicture knitted = readPng(dir / "k.png");
        DecodedPicture unrolled = readPng(dir / "u.png");
        // Checked with ASSERT before the loop because band() does no bounds check and would read
        // past the end of a smaller picture.
        ASSERT_EQ(unrolled.picture.width, 12 * cell);
        ASSERT_EQ(unrolled.picture.height, static_cast<int>(rows.size()) * cell);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // At cell 6, course k = 2 compares pixel rows 12 to 17 of the unrolled picture with
            // rows 30 to 35 of the render, which are pattern row 5.
            EXPECT_EQ(band(unrolled, static_cast<int>(k) * cell, cell),
                      band(knitted, rows[k] * cell, cell))
                << "course " << k;
        }
    }
}

TEST(KnittoolPreview, TubePictureTakesItsSizeAndShowsTheSockInTheMiddle) {
    TempDir dir("knittool_preview_tube");
    writeTwoRecordPattern(dir / "s.hly", {{0, 7, 40}});
    struct SizeCase {
        std::string options;
        int width;
        int height;
    };
    // The last case gives a height but no width and still expects 800, so each default applies on
    // its own. It also covers a negative, fractional angle.
    for (const SizeCase& c :
         {SizeCase{"", 800, 1200}, SizeCase{"--width 300 --height 200 --angle 90", 300, 200},
          SizeCase{"--angle -45.5 --height 50", 800, 50}}) {
        SCOPED_TRACE(c.options);
        auto run = runTool("hly preview " + quoted(dir / "s.hly") + " " + quoted(dir / "t.png") +
                           " " + c.options);
        ASSERT_EQ(run.status, 0) << run.out;
        DecodedPicture tube = readPng(dir / "t.png");
        ASSERT_EQ(tube.picture.width, c.width);
        ASSERT_EQ(tube.picture.height, c.height);
        // The corners are background; the middle is fabric.
        auto rgbAt = [&](int x, int y) {
            // Alpha is left out of the comparison. For a 300 by 200 picture the middle pixel (150,
            // 100) starts at byte (100 * 300 + 150) * 4 = 120600.
            const std::uint8_t* p =
                &tube.picture.rgba[(static_cast<std::size_t>(y) * c.width + x) * 4];
            return std::vector<int>{p[0], p[1], p[2]};
        };
        EXPECT_EQ(rgbAt(0, 0), rgbAt(c.width - 1, c.height - 1));
        EXPECT_NE(rgbAt(c.width / 2, c.height / 2), rgbAt(0, 0));
    }
}

TEST(KnittoolPreview, WrongArgumentsExitTwoAndUnusableFilesOne) {
    TempDir dir("knittool_preview_errors");
    writeTwoRecordPattern(dir / "s.hly", {{0, 7, 8}});
    // The first row, 6, lies after the last row, 2. The file itself can be written, so the failure
    // expected below comes from its records.
    writeTwoRecordPattern(dir / "none.hly", {{6, 2, 8}});  // knits nothing
    const std::string in = quoted(dir / "s.hly");
    const std::string png = " " + quoted(dir / "p.png");
    // --cell belongs to the unrolled picture and --angle to the tube, so each is refused with the
    // other. The remaining cases lack the output name, give a bad value or use an unknown option.
    for (const std::string& args :
         {"hly preview " + in, "hly preview " + in + png + " --unrolled --cell 4",
          "hly preview " + in + png + " --unrolled --angle 10",
          "hly preview " + in + png + " --cell 8", "hly preview " + in + png + " --angle north",
          "hly preview " + in + png + " --width 0", "hly preview " + in + png + " --depth 3"}) {
        SCOPED_TRACE(args);
        auto run = runTool(args);
        EXPECT_EQ(run.status, 2) << run.out;
        // The usage text goes to stderr; it is found here because runTool merges both streams.
        EXPECT_NE(run.out.find("usage:"), std::string::npos);
    }
    std::filesystem::path bad = dir / "bad.hly";
    common::writeFileAtomically(bad, std::vector<std::uint8_t>(20, 0x55));
    for (const std::string& args :
         {"hly preview " + quoted(bad) + png, "hly preview " + quoted(dir / "missing.hly") + png,
          "hly preview " + quoted(dir / "none.hly") + png + " --unrolled",
          "hly preview " + quoted(dir / "none.hly") + png}) {
        SCOPED_TRACE(args);
        auto run = runTool(args);
        EXPECT_EQ(run.status, 1) << run.out;
        // No run in this test may write p.png, so this would also catch a file left behind by the
        // usage cases above.
        EXPECT_FALSE(std::filesystem::exists(dir / "p.png"));
    }
}

}  // namespace
