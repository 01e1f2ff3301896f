/*
 * Exercises the path from a bitmap file on disk to the cells of a document and back. A test builds
 * the bytes with BmpBuilder, the fixture writes them to a temporary directory, loadBitmapForImport
 * or offerRubberImport turns the file into a loaded picture or a refusal, and the matching import
 * call writes the cells. NewFile has to give the document a grid first, or loading is refused. A
 * pattern import also replaces picture colours in the table held by AppState, which a rubber
 * import leaves alone. Saving is tested on the raw bytes and by importing the saved file again.
 */
#include "knitgrid/document/bitmap_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "bmp_builder.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "knitgrid/document/bitmap_export.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

namespace fs = std::filesystem;
using testing::BmpBuilder;
using testing::distinctPalette;

class BitmapImport : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes that run at the same time out of one
    // another's directory. gtest builds a new fixture per test, so the directory is made and
    // removed around each one.
    BitmapImport()
        : m_dir(fs::temp_directory_path() / ("knit_bitmap_import_" + std::to_string(::getpid()))) {
        fs::create_directories(m_dir);
    }
    ~BitmapImport() override { fs::remove_all(m_dir); }

    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::path path = m_dir / name;
        common::writeFileAtomically(path, bytes);
        return path;
    }
    LoadedBitmap load(const std::string& name, const BmpBuilder& builder) {
        BitmapLoad loaded = loadBitmapForImport(doc, write(name, builder.build()));
        // ASSERT cannot be used in a function that returns a value, so a refusal is recorded here
        // and an empty picture is handed back.
        EXPECT_TRUE(loaded.loaded) << loaded.refusalText;
        return loaded.loaded ? *loaded.loaded : LoadedBitmap{};
    }
    std::vector<int> patternRow(int row, int columns) const {
        std::vector<int> cells;
        for (int c = 0; c < columns; ++c)
            cells.push_back(doc.m_pattern[doc.cellIndex(row, c)]);
        return cells;
    }

    fs::path m_dir;
    // app stands before doc because members are initialised in the order they are declared and doc
    // is built from app.
    AppState app;
    CKnitgridDoc doc{app};
};

BmpBuilder fourByTwo() {
    BmpBuilder b;
    b.width = 4;
    b.rowsTopFirst = {{9, 12, 12, 7}, {7, 7, 9, 9}};
    b.palette = distinctPalette();
    return b;
}

TEST_F(BitmapImport, FourByTwoExampleNumbersColoursInTheOrderFirstMetFromTheBottom) {
    ASSERT_EQ(doc.NewFile(4, 2), SizeCheck::Ok);
    LoadedBitmap loaded = load("p.bmp", fourByTwo());
    EXPECT_EQ(loaded.colors.list, (std::vector<std::uint8_t>{7, 9, 12}));

    PatternImportResult result = importPatternBitmap(doc, loaded);
    EXPECT_FALSE(result.tooManyColors);
    EXPECT_EQ(doc.m_colorCount, 3);
    // Palette indices 7, 9 and 12 became 3, 4 and 5, so the top row 9, 12, 12, 7 reads 4, 5, 5, 3.
    // Row 0 of the grid is the top of the picture, although colours are numbered from the bottom.
    EXPECT_EQ(patternRow(0, 4), (std::vector<int>{4, 5, 5, 3}));
    EXPECT_EQ(patternRow(1, 4), (std::vector<int>{3, 3, 4, 4}));
    const auto palette = distinctPalette();
    EXPECT_EQ(app.color(3), colorOf(palette[7]));
    EXPECT_EQ(app.color(4), colorOf(palette[9]));
    EXPECT_EQ(app.color(5), colorOf(palette[12]));
    for (int i = 6; i < kColorIndexCount; ++i)
        EXPECT_EQ(app.color(i), kBlankColor) << i;
    EXPECT_EQ(app.color(0), defaultColorTable()[0]);
    EXPECT_EQ(doc.m_bmpPath, (m_dir / "p.bmp").string());
    EXPECT_EQ(doc.m_fileTitle, "p.bmp");
    EXPECT_EQ(doc.m_activeLayer, kPatternLayer);
}

TEST_F(BitmapImport, PaddingBytesAreNoColour) {
    ASSERT_EQ(doc.NewFile(10, 1), SizeCheck::Ok);
    BmpBuilder b;
    b.width = 10;  // row length 12: two zero bytes per row
    // Index 0 appears nowhere in the pixels. Counting over the stored length of 12 instead of the
    // width of 10 would meet the two zero bytes and give 5, 6, 0.
    b.rowsTopFirst = {{5, 5, 6, 6, 5, 5, 6, 6, 5, 5}};
    b.palette = distinctPalette();
    EXPECT_EQ(load("pad.bmp", b).colors.list, (std::vector<std::uint8_t>{5, 6}));
}

TEST_F(BitmapImport, SmallerPictureLeavesTheRestAndTheControlAreaAtTheFillIndex) {
    ASSERT_EQ(doc.NewFile(6, 4), SizeCheck::Ok);
    doc.m_pattern[doc.cellIndex(3, 6)] = kRubberIndex;  // a control that was on
    BmpBuilder b;
    b.width = 2;
    b.rowsTopFirst = {{2, 1}, {1, 2}};
    // PaletteEntry lists blue, green, red and then the reserved byte, so {0, 0, 255, 0} is red.
    b.palette = {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}};  // black, red, blue
    importPatternBitmap(doc, load("small.bmp", b));
    // Met from the bottom row: red is 3, blue is 4. Blue, 0xFF0000 as a
    // colour value, is above the blank grey and so the fill index.
    EXPECT_EQ(fillIndex(app.colorTable()), 4);
    // The picture sits at the top left: its top row 2, 1 becomes 4, 3, and the four columns to its
    // right take the fill index 4.
    EXPECT_EQ(patternRow(0, 6), (std::vector<int>{4, 3, 4, 4, 4, 4}));
    EXPECT_EQ(patternRow(1, 6), (std::vector<int>{3, 4, 4, 4, 4, 4}));
    EXPECT_EQ(patternRow(3, 6), (std::vector<int>(6, 4)));
    for (int c = 0; c < kControlColumns; ++c)
        EXPECT_EQ(doc.m_pattern[doc.cellIndex(3, 6 + c)], 4);
}

TEST_F(BitmapImport, FillIndexIsTheLargestColourWithBlankAsGreyAndTheLowestOnTies) {
    ColorTable table = defaultColorTable();
    // With the entries from 4 up blank and therefore equal, the result shows both how a blank
    // ranks and which of several equals is taken.
    for (int i = 4; i < kColorIndexCount; ++i)
        table[static_cast<std::size_t>(i)] = kBlankColor;
    table[3] = rgb(10, 10, 10);
    EXPECT_EQ(fillIndex(table), 4);  // the first blank, grey 204
    table[3] = rgb(255, 255, 255);
    EXPECT_EQ(fillIndex(table), 3);
    table[0] = rgb(255, 255, 255);  // a rubber colour is never a pattern cell
    EXPECT_EQ(fillIndex(table), 3);
}

TEST_F(BitmapImport, PictureLargerThanTheGridIsCutAtTheRightAndBottom) {
    ASSERT_EQ(doc.NewFile(2, 1), SizeCheck::Ok);
    BmpBuilder b;
    b.width = 3;
    b.rowsTopFirst = {{1, 2, 3}, {4, 5, 6}};
    b.palette = distinctPalette();
    // Colours are numbered over the whole picture before it is cut. The bottom row falls outside
    // the one-row grid and still uses up three indices.
    importPatternBitmap(doc, load("big.bmp", b));
    // Bottom row first: 4, 5, 6 are 3, 4, 5; the top row's 1, 2 are 6, 7.
    EXPECT_EQ(patternRow(0, 2), (std::vector<int>{6, 7}));
}

TEST_F(BitmapImport, SeventeenthColourTakesTheNearestListedColour) {
    ASSERT_EQ(doc.NewFile(20, 2), SizeCheck::Ok);
    BmpBuilder b;
    b.width = 18;
    std::vector<std::uint8_t> row;
    for (std::uint8_t i = 0; i < 18; ++i)
        row.push_back(i);
    // Both rows hold 0 to 17 in order, so the list fills with palette entries 0 to 15 and the list
    // position equals the palette index. A cell is then 3 plus that position; entries 16 and 17
    // are met with the list full.
    b.rowsTopFirst = {row, row};
    b.palette.resize(18);
    for (std::size_t i = 0; i < 18; ++i)
        b.palette[i] = {0, 0, static_cast<std::uint8_t>(i * 10), 0};
    b.palette[16] = {0, 0, 31, 0};  // nearest to entry 3 (red 30)
    b.palette[17] = {0, 0, 5, 0};   // as near to entry 0 as to entry 1: the lower wins
    LoadedBitmap loaded = load("many.bmp", b);
    PatternImportResult result = importPatternBitmap(doc, loaded);
    EXPECT_TRUE(result.tooManyColors);
    EXPECT_EQ(doc.m_colorCount, 16);
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(0, 16)], 3 + 3);
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(0, 17)], 3 + 0);
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(1, 15)], 3 + 15);
}

// Rows wider than the eight pixels the counting and the copy take at a time,
// with a rest: runs across those steps, single pixels, a first-met order that
// is not the palette's, and colours met only once the list is full.
TEST_F(BitmapImport, WidePictureCountsAndCopiesLikeANarrowOne) {
    constexpr int kWidth = 37;
    ASSERT_EQ(doc.NewFile(kWidth, 2), SizeCheck::Ok);
    BmpBuilder b;
    b.width = kWidth;
    std::vector<std::uint8_t> bottom, top;
    for (int c = 0; c < kWidth; ++c) {
        bottom.push_back(static_cast<std::uint8_t>(12 - c / 3 % 13));  // runs of 12 .. 0
        // Columns 0, 5, 10, 15 and 20 hold 13 to 17, columns 25, 30 and 35 hold 13 to 15 again,
        // and column 36 holds 19. The bottom row has already listed 13 colours, so 13, 14 and 15
        // fill the list and 16, 17 and 19 come too late.
        top.push_back(static_cast<std::uint8_t>(c == kWidth - 1 ? 19
                                                : c % 5 == 0    ? 13 + c / 5 % 5
                                                                : 0));
    }
    b.rowsTopFirst = {top, bottom};
    b.palette.resize(20);
    for (std::size_t i = 0; i < b.palette.size(); ++i)
        b.palette[i] = {0, 0, static_cast<std::uint8_t>(i * 10), 0};
    LoadedBitmap loaded = load("wide.bmp", b);
    EXPECT_EQ(loaded.colors.list,
              (std::vector<std::uint8_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 13, 14, 15}));
    EXPECT_TRUE(importPatternBitmap(doc, loaded).tooManyColors);
    // Colours 16 .. 19 take the nearest listed one, 15.
    auto cellOf = [](int pixel) { return pixel <= 12 ? 3 + 12 - pixel : 3 + std::min(pixel, 15); };
    for (int c = 0; c < kWidth; ++c) {
        EXPECT_EQ(doc.m_pattern[doc.cellIndex(0, c)], cellOf(top[static_cast<std::size_t>(c)]))
            << c;
        EXPECT_EQ(doc.m_pattern[doc.cellIndex(1, c)], cellOf(bottom[static_cast<std::size_t>(c)]))
            << c;
    }
}

TEST_F(BitmapImport, RubberImportMarksThePixelsOfTheChosenColour) {
    ASSERT_EQ(doc.NewFile(4, 2), SizeCheck::Ok);
    const std::vector<std::uint8_t> patternBefore = doc.m_pattern;
    const ColorTable tableBefore = app.colorTable();
    BmpBuilder b;
    b.width = 3;
    b.rowsTopFirst = {{1, 2, 2}, {2, 1, 1}};
    b.palette = distinctPalette(4);
    RubberOffer offer = offerRubberImport(load("rubber.bmp", b));
    ASSERT_TRUE(offer.loaded);
    // Met from the bottom row: 2 first, then 1.
    EXPECT_EQ(offer.colors, (std::vector<Color>{colorOf(b.palette[2]), colorOf(b.palette[1])}));
    // The last argument is a position in offer.colors, not a palette index: position 1 is the
    // second colour met, which here is palette entry 1.
    importRubberBitmap(doc, *offer.loaded, 1);
    auto rubber = [&](int r, int c) { return doc.m_rubber[doc.cellIndex(r, c)]; };
    EXPECT_EQ((std::vector<int>{rubber(0, 0), rubber(0, 1), rubber(0, 2), rubber(0, 3)}),
              (std::vector<int>{0, 3, 3, 3}));
    EXPECT_EQ((std::vector<int>{rubber(1, 0), rubber(1, 1), rubber(1, 2)}),
              (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(doc.m_activeLayer, kRubberLayer);
    EXPECT_EQ(doc.m_pattern, patternBefore);
    EXPECT_EQ(app.colorTable(), tableBefore);

    // A one-colour picture offers one colour; the second entry marks nothing.
    b.rowsTopFirst = {{1, 1, 1}};
    RubberOffer single = offerRubberImport(load("single.bmp", b));
    ASSERT_TRUE(single.loaded);
    EXPECT_EQ(single.colors.size(), 1u);
    importRubberBitmap(doc, *single.loaded, 1);
    // The import before this left three marks, at (0, 0), (1, 1) and (1, 2). A count of zero shows
    // that an import rewrites the rubber layer, including the row this one-row picture does not
    // reach.
    EXPECT_EQ(std::count(doc.m_rubber.begin(), doc.m_rubber.end(), kRubberIndex), 0);
}

TEST_F(BitmapImport, RefusalsChangeNothing) {
    ASSERT_EQ(doc.NewFile(4, 2), SizeCheck::Ok);
    doc.m_rubber[0] = kRubberIndex;
    doc.m_bmpPath = "before.bmp";
    doc.m_fileTitle = "before";
    BmpBuilder three = fourByTwo();
    RubberOffer offer = offerRubberImport(load("three.bmp", three));
    EXPECT_EQ(offer.refusalText, text::kRubberTooManyColors);
    EXPECT_FALSE(offer.loaded);

    BmpBuilder deep = fourByTwo();
    deep.bitCount = 24;
    BitmapLoad refused = loadBitmapForImport(doc, write("deep.bmp", deep.build()));
    EXPECT_EQ(refused.refusalText, text::kNot256Colors);
    EXPECT_EQ(doc.m_rubber[0], kRubberIndex);
    EXPECT_EQ(doc.m_bmpPath, "before.bmp");
    EXPECT_EQ(doc.m_fileTitle, "before");

    // A missing file is reported by an exception, not by refusalText, so a caller has two kinds of
    // failure to handle.
    EXPECT_THROW(loadBitmapForImport(doc, m_dir / "missing.bmp"), common::FileError);

    AppState emptyApp;
    CKnitgridDoc empty(emptyApp);
    EXPECT_EQ(loadBitmapForImport(empty, write("ok.bmp", fourByTwo().build())).refusalText,
              text::kNoNewFile);
}

TEST_F(BitmapImport, SaveWritesTheColourTableAndGreysAndImportsBack) {
    ASSERT_EQ(doc.NewFile(10, 3), SizeCheck::Ok);
    app.setColor(5, kBlankColor);
    doc.m_pattern[doc.cellIndex(0, 0)] = 7;
    doc.m_pattern[doc.cellIndex(2, 9)] = 2;
    doc.m_pattern[doc.cellIndex(1, 10)] = kRubberIndex;  // control area: not saved
    const fs::path out = m_dir / "saved.bmp";
    ASSERT_EQ(savePatternBitmap(doc, out), 0);
    EXPECT_EQ(doc.m_bmpPath, out.string());

    const std::vector<std::uint8_t> file = common::readFile(out);
    // 54 header bytes, 256 palette entries of 4 bytes and 3 rows of 12 bytes: 54 + 1024 + 36 =
    // 1114. The pixels therefore start at 1078.
    ASSERT_EQ(file.size(), 1114u);
    auto entry = [&](int i) {
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        return std::vector<int>{file[at], file[at + 1], file[at + 2], file[at + 3]};
    };
    EXPECT_EQ(entry(4), (std::vector<int>{0, 0, 255, 0}));         // 1C1 red
    EXPECT_EQ(entry(5), (std::vector<int>{0xCC, 0xCC, 0xCC, 0}));  // blank
    // Entries past the document's colours hold their own number in all four bytes, the reserved
    // one included, as 22 and 255 show.
    EXPECT_EQ(entry(22), (std::vector<int>{22, 22, 22, 22}));
    EXPECT_EQ(entry(255), (std::vector<int>{255, 255, 255, 255}));
    // Stored row 0 is the bottom row (2): its last cell is tuck; the top row
    // (stored last) begins with 7; two zero bytes pad every row.
    EXPECT_EQ(file[1078 + 9], 2);
    EXPECT_EQ(file[1078 + 10], 0);
    EXPECT_EQ(file[1078 + 24], 7);
    EXPECT_EQ(file[1078 + 12 + 9], 3);

    AppState app2;
    CKnitgridDoc back(app2);
    ASSERT_EQ(back.NewFile(10, 3), SizeCheck::Ok);
    BitmapLoad loaded = loadBitmapForImport(back, out);
    ASSERT_TRUE(loaded.loaded);
    importPatternBitmap(back, *loaded.loaded);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 10; ++c) {
            // The comparison is by colour because an import renumbers the indices. From the bottom
            // row 3 is met first, then 2, then 7, so the tuck cell 2 comes back as 4 and the cell
            // 7 as 5.
            EXPECT_EQ(app2.color(back.m_pattern[back.cellIndex(r, c)]),
                      app.color(doc.m_pattern[doc.cellIndex(r, c)]));
        }
    }

    AppState emptyApp;
    CKnitgridDoc empty(emptyApp);
    // The return value is 0 on success and a text id on refusal, and a refused save leaves no file
    // behind.
    EXPECT_EQ(savePatternBitmap(empty, m_dir / "none.bmp"), text::kNoPicture);
    EXPECT_FALSE(fs::exists(m_dir / "none.bmp"));
}

}  // namespace
}  // namespace knitgrid
