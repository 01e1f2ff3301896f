/*
 * Runs the knitting tool's bitmap commands on small pictures built in memory and checks the exit
 * status, the files written and the cells they hold. The inputs go into a temporary folder per
 * test, the tool runs on quoted paths, and its HLY output is read back through the program's own
 * import. Expected cells come from reading the same source picture again, so the tests compare two
 * routes to one result.
 */
#include <gtest/gtest.h>

#include "../knitgrid/document/bmp_builder.h"
#include "common/file_io.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "run_tool.h"

namespace {

using knitgrid::testing::BmpBuilder;
using knitgrid::testing::distinctPalette;
using knittool::testing::runTool;
using knittool::testing::TempDir;

// The single quotes keep a path with spaces together as one argument of the command string; the
// path itself must not contain a single quote.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A 7 × 5 picture of four colours: palette entries 10, 20, 30 and 40.
std::vector<std::uint8_t> fourColourPicture() {
    // The bottom row (r = 4) comes out as 10, 20, 30, 40, 10, 20, 30, because 5c and c leave the
    // same remainder by 4. Read from the bottom left, the colours are therefore met in palette
    // order, which the numbers in --map rely on.
    BmpBuilder b;
    b.width = 7;
    b.palette = distinctPalette();
    for (int r = 0; r < 5; ++r) {
        std::vector<std::uint8_t> row;
        for (int c = 0; c < 7; ++c)
            row.push_back(static_cast<std::uint8_t>(10 * (1 + (r * c + c) % 4)));
        b.rowsTopFirst.push_back(row);
    }
    return b.build();
}

// The document an HLY file holds, read as Import HLY reads it.
struct Imported {
    // Has to be declared before doc, which is constructed with a reference to it.
    knitgrid::AppState app;
    knitgrid::CKnitgridDoc doc{app};
    explicit Imported(const std::filesystem::path& hly) {
        knitgrid::MainFrameState frame;
        // A failed import is recorded as a test failure, but the constructor carries on and leaves
        // the document as the import left it.
        EXPECT_EQ(knitgrid::ImportHly(doc, frame, hly).status, knitgrid::ImportStatus::Imported);
    }
    // Looks the cell's slot number up in the colour table, so that cells can be compared by colour
    // even where the numbering differs from the picture's palette.
    knitgrid::Color colorAt(int r, int c) const {
        return app.color(doc.m_pattern[doc.cellIndex(r, c)]);
    }
};

TEST(KnittoolBitmap, ExportedPatternImportsBackToTheSameCellsAndColours) {
    TempDir dir("knittool_bmp_roundtrip");
    common::writeFileAtomically(dir / "p.bmp", fourColourPicture());
    const std::string size = " --width 7 --height 5 ";
    ASSERT_EQ(
        runTool("hly from-bmp " + quoted(dir / "p.bmp") + size + quoted(dir / "a.hly")).status, 0);
    auto run = runTool("hly to-bmp " + quoted(dir / "a.hly") + " " + quoted(dir / "a.bmp"));
    ASSERT_EQ(run.status, 0) << run.out;
    // An 8-bit BMP has 14 + 40 header bytes and 256 palette entries of 4 bytes, 1078 in all. Rows
    // are padded to a multiple of 4, so 7 pixels take 8 bytes and the file has 1118.
    EXPECT_EQ(common::readFile(dir / "a.bmp").size(), 1078u + 8 * 5);
    ASSERT_EQ(
        runTool("hly from-bmp " + quoted(dir / "a.bmp") + size + quoted(dir / "b.hly")).status, 0);

    // Everything after the stored path is the same: cells, marks, colour table.
    const auto a = common::readFile(dir / "a.hly");
    const auto b = common::readFile(dir / "b.hly");
    // Has to stop the test on a mismatch: std::equal below walks b for as long as a lasts.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(std::equal(a.begin() + 22, a.end(), b.begin() + 22));

    Imported original(dir / "a.hly");
    const knitgrid::Bitmap8 picture = knitgrid::readBitmap8(fourColourPicture()).bitmap;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            // Document rows count from the top and picture rows from the bottom, hence 4 - r:
            // document row 0 is picture row 4.
            EXPECT_EQ(original.colorAt(r, c),
                      knitgrid::colorOf(picture.palette[picture.at(4 - r, c)]));
        }
    }
}

TEST(KnittoolBitmap, MapRubberAndCyclesShapeTheWrittenPattern) {
    TempDir dir("knittool_bmp_map");
    common::writeFileAtomically(dir / "p.bmp", fourColourPicture());
    BmpBuilder rubber;
    rubber.width = 2;
    rubber.palette = distinctPalette(2);
    // From the bottom row up, palette 0 is met first and palette 1 second, so --rubber-colour 2
    // means the single pixel at the top left.
    rubber.rowsTopFirst = {{1, 0}, {0, 0}};
    common::writeFileAtomically(dir / "r.bmp", rubber.build());

    // The pattern, 9 by 6, is larger than the 7 by 5 picture; the cell checks below cover the
    // picture's area. The cycles are quoted because a bare semicolon would end a shell command.
    // The x in "1x" leaves no trace in the count, which reads back as 1.
    auto run = runTool("hly from-bmp " + quoted(dir / "p.bmp") +
                       " --width 9 --height 6 --machine 5 --rubber " + quoted(dir / "r.bmp") +
                       " --rubber-colour 2 --map 1=4C3,2=tuck,3=combo,4=1C1,4=1F,1=1F" +
                       " --cycles '0,6,6;2,1x,70' " + quoted(dir / "m.hly"));
    ASSERT_EQ(run.status, 0) << run.out;
    Imported m(dir / "m.hly");
    const knitgrid::CKnitgridDoc& doc = m.doc;
    EXPECT_EQ(doc.m_machineType, 5);
    EXPECT_EQ(doc.m_width, 9);
    // Met from the bottom row: palette 10, 20, 30, 40 are picture colours 1 .. 4.
    // 10 went to 4C3 and to 1F: the lower slot wins; 40 went to 1C1 and to 1F,
    // where the later item for the same slot won; 30's cells get combo marks.
    const knitgrid::Bitmap8 picture = knitgrid::readBitmap8(fourColourPicture()).bitmap;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int entry = picture.at(4 - r, c);
            const int cell = doc.m_pattern[doc.cellIndex(r, c)];
            // Slot 3 is 1F and slot 4 is 1C1. Palette 10 ends in 3 as the last item given for 1F,
            // and 40 keeps 4. Palette 30 also shows 3, so it takes the combo mark in the next
            // check to tell it from 10.
            const int expected = entry == 20 ? knitgrid::kTuckIndex : entry == 40 ? 4 : 3;
            EXPECT_EQ(cell, expected) << r << "," << c << " entry " << entry;
            EXPECT_EQ(doc.m_combo[doc.cellIndex(r, c)], entry == 30 ? 1 : 3);
        }
    }
    // Rubber: the second colour met (palette 1) is the top-left pixel only.
    EXPECT_EQ(doc.m_rubber[doc.cellIndex(0, 0)], knitgrid::kRubberIndex);
    EXPECT_EQ(doc.m_rubber[doc.cellIndex(0, 1)], knitgrid::kBaseIndex);
    EXPECT_EQ(doc.m_rubber[doc.cellIndex(1, 0)], knitgrid::kBaseIndex);
    EXPECT_EQ(doc.m_cycleCount, 2);
    EXPECT_EQ(doc.m_cycles[0], (knitgrid::CycleRecord{0, 6, 6}));
    EXPECT_EQ(doc.m_cycles[1], (knitgrid::CycleRecord{2, 1, 70}));
}

// Exit status 1 stands for a file that cannot be read, used or written, and 2 for arguments that
// make no sense, even where that shows only against the picture, as with colour 5 of four.
TEST(KnittoolBitmap, BadInputsFailWithoutWritingAnything) {
    TempDir dir("knittool_bmp_status");
    common::writeFileAtomically(dir / "p.bmp", fourColourPicture());
    BmpBuilder deep;
    deep.width = 2;
    deep.rowsTopFirst = {{0, 0}};
    deep.palette = distinctPalette(1);
    deep.bitCount = 24;
    common::writeFileAtomically(dir / "deep.bmp", deep.build());
    auto cut = fourColourPicture();
    // Takes three bytes off the end, so the pixel data stop before the size in the header is
    // reached.
    cut.resize(cut.size() - 3);
    common::writeFileAtomically(dir / "cut.bmp", cut);
    common::writeFileAtomically(dir / "bad.hly", std::vector<std::uint8_t>(30, 7));
    const std::string p = quoted(dir / "p.bmp");
    const std::string out = quoted(dir / "out.hly");
    const std::string size = " --width 7 --height 5 ";
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"hly from-bmp " + quoted(dir / "deep.bmp") + size + out, 1},
        {"hly from-bmp " + quoted(dir / "cut.bmp") + size + out, 1},
        {"hly from-bmp " + quoted(dir / "missing.bmp") + size + out, 1},
        {"hly from-bmp " + p + size + "--rubber " + p + " " + out, 1},  // four colours
        {"hly from-bmp " + p + size + "--map 5=1F " + out, 2},          // the picture has four
        {"hly from-bmp " + p + size + "--map 1=9C1 " + out, 2},
        {"hly from-bmp " + p + size + "--machine 5 --map 1=5C1 " + out, 2},
        {"hly from-bmp " + p + size + "--map 1:1F " + out, 2},
        {"hly from-bmp " + p + size + "--cycles '0,70000,1' " + out, 2},
        {"hly from-bmp " + p + size + "--cycles '0,1' " + out, 2},
        {"hly from-bmp " + p + size + "--rubber-colour 2 " + out, 2},
        {"hly from-bmp " + p + " --width 7 " + out, 2},
        {"hly to-bmp " + quoted(dir / "bad.hly") + " " + quoted(dir / "out.bmp"), 1},
        {"hly to-bmp " + quoted(dir / "missing.hly") + " " + quoted(dir / "out.bmp"), 1},
    };
    for (const Case& c : cases) {
        auto run = runTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
        EXPECT_FALSE(run.out.empty()) << c.args;
    }
    // The cases share these two output names, so one look after the loop covers them all. It must
    // come before the good run below, which creates out.hly.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.hly"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bmp"));

    // The same picture and size succeed without the bad option, which shows that the refusals
    // above were due to that option. The resulting file is then a good input for a write into a
    // folder that does not exist.
    ASSERT_EQ(runTool("hly from-bmp " + p + size + out).status, 0);
    auto run = runTool("hly to-bmp " + out + " " + quoted(dir / "no" / "x.bmp"));
    EXPECT_EQ(run.status, 1) << run.out;
}

}  // namespace
