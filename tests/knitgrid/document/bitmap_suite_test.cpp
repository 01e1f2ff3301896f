// Bitmaps written by other programs: the public bitmap suite and a few files
// an image program wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "common/file_io.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

namespace fs = std::filesystem;

const fs::path kData = KNIT_TEST_DATA_DIR;

std::vector<fs::path> bitmapsUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    // recursive_directory_iterator throws on a missing directory. An empty list lets the caller's
    // file count fail with its own message instead.
    if (!fs::is_directory(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().extension() == ".bmp") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes failures come in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Every pixel's palette colour, top row first, as 8-bit RGB triples.
std::vector<std::uint8_t> rgbTopFirst(const Bitmap8& bitmap) {
    std::vector<std::uint8_t> rgb;
    // Row 0 of a Bitmap8 is the bottom row, so counting down puts the top row first. One pixel
    // gives three bytes, red first, although PaletteEntry starts with blue.
    for (int r = bitmap.height - 1; r >= 0; --r) {
        for (int c = 0; c < bitmap.width; ++c) {
            const PaletteEntry& e = bitmap.palette[bitmap.at(r, c)];
            rgb.insert(rgb.end(), {e.red, e.green, e.blue});
        }
    }
    return rgb;
}

Bitmap8 readOrFail(const fs::path& path) {
    Bitmap8ReadResult read = readBitmap8(common::readFile(path));
    EXPECT_TRUE(read.ok()) << path << ": " << static_cast<int>(read.error);
    return read.bitmap;
}

// Imports every file into a grid and expects either a picture with valid
// colour indices or a refusal whose message exists in both languages.
void sweep(const std::vector<fs::path>& files, std::set<std::string>& accepted) {
    for (const fs::path& file : files) {
        // A new document per file keeps one picture's colours and cells out of the next. sweep
        // returns void so that ASSERT can be used in it; a fatal failure leaves sweep but not the
        // test that called it.
        AppState app;
        CKnitgridDoc doc(app);
        ASSERT_EQ(doc.NewFile(40, 30), SizeCheck::Ok);
        const std::vector<std::uint8_t> before = doc.m_pattern;
        BitmapLoad load = loadBitmapForImport(doc, file);
        if (!load.loaded) {
            EXPECT_FALSE(textFor(kLanguageChinese, load.refusalText).empty()) << file;
            EXPECT_FALSE(textFor(kLanguageEnglish, load.refusalText).empty()) << file;
            EXPECT_EQ(doc.m_pattern, before) << file;
            continue;
        }
        const Bitmap8& bitmap = load.loaded->bitmap;
        // The loaded pixels hold one element per pixel, without the padding that rows have in the
        // file.
        EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
        importPatternBitmap(doc, *load.loaded);
        for (int r = 0; r < doc.m_height; ++r) {
            for (int c = 0; c < doc.m_width; ++c) {
                // ASSERT stops at the first bad cell; 40 by 30 cells could otherwise give 1200
                // messages for one file.
                ASSERT_GE(doc.m_pattern[doc.cellIndex(r, c)], kTuckIndex) << file;
                ASSERT_LT(doc.m_pattern[doc.cellIndex(r, c)], kColorIndexCount) << file;
            }
        }
        accepted.insert(file.parent_path().filename().string() + "/" + file.filename().string());
    }
}

TEST(BitmapSuite, EveryFileIsImportedOrRefusedClearly) {
    std::set<std::string> accepted;
    const std::vector<fs::path> files = bitmapsUnder(kData / "bmpsuite");
    // The exact count makes the test fail when the data is absent or incomplete, where the sweep
    // alone would pass over an empty list.
    ASSERT_EQ(files.size(), 87u) << "the whole suite, every bit depth";
    sweep(files, accepted);
    // The suite sorts its files into g for good, q for questionable and b for bad. A file named in
    // neither list may be imported or refused, as long as the sweep accepts the outcome.
    for (const char* good :
         {"g/pal8.bmp", "g/pal8-0.bmp", "g/pal8gs.bmp", "g/pal8nonsquare.bmp", "g/pal8os2.bmp",
          "g/pal8rle.bmp", "g/pal8topdown.bmp", "g/pal8v4.bmp", "g/pal8v5.bmp", "g/pal8w124.bmp",
          "g/pal8w125.bmp", "g/pal8w126.bmp", "q/pal8offs.bmp", "q/pal8oversizepal.bmp",
          "q/pal8rlecut.bmp", "q/pal8rletrns.bmp", "q/pal8os2v2.bmp", "q/pal8os2v2-16.bmp"}) {
        EXPECT_TRUE(accepted.count(good)) << good;
    }
    // g/rgb24.bmp is a valid bitmap and is still refused, since its pixels are 24 bits deep.
    for (const char* bad : {"b/pal8badindex.bmp", "b/rletopdown.bmp", "b/reallybig.bmp",
                            "b/shortfile.bmp", "b/badheadersize.bmp", "g/rgb24.bmp"}) {
        EXPECT_FALSE(accepted.count(bad)) << bad;
    }
}

TEST(BitmapSuite, ReadsThePixelsOfPal8AsAnotherDecoderDoes) {
    Bitmap8 pal8 = readOrFail(kData / "bmpsuite/g/pal8.bmp");
    EXPECT_EQ(rgbTopFirst(pal8), common::readFile(kData / "bmpsuite/pal8.rgb"));
}

TEST(BitmapSuite, StoragesOfOnePictureImportToTheSameCellsAndColours) {
    auto import = [](const fs::path& file) {
        AppState app;
        CKnitgridDoc doc(app);
        // The grid is larger than the suite's picture of 127 by 64 pixels, so nothing is cut and
        // the filled area around it is compared too.
        EXPECT_EQ(doc.NewFile(150, 70), SizeCheck::Ok);
        BitmapLoad load = loadBitmapForImport(doc, file);
        EXPECT_TRUE(load.loaded) << file;
        if (load.loaded) importPatternBitmap(doc, *load.loaded);
        return std::make_pair(doc.m_pattern, app.colorTable());
    };
    const auto reference = import(kData / "bmpsuite/g/pal8.bmp");
    for (const char* other : {"g/pal8topdown.bmp", "g/pal8rle.bmp", "g/pal8v4.bmp", "g/pal8v5.bmp",
                              "g/pal8-0.bmp", "g/pal8os2.bmp", "q/pal8offs.bmp"}) {
        // Both the cells and the colour table have to match. Colours are numbered in the order
        // first met from the bottom row, so a top-down file must be turned over before the
        // counting.
        EXPECT_TRUE(import(kData / "bmpsuite" / other) == reference) << other;
    }
}

TEST(BitmapSuite, ReadsBitmapsAnImageProgramWrote) {
    for (const char* name : {"magick_ramp", "magick_rose_rle8", "magick_rose_w23"}) {
        const fs::path dir = kData / "bitmaps";
        // The .rgb file beside a bitmap holds the expected pixels in the layout of rgbTopFirst.
        Bitmap8 bitmap = readOrFail(dir / (std::string(name) + ".bmp"));
        EXPECT_EQ(rgbTopFirst(bitmap), common::readFile(dir / (std::string(name) + ".rgb")))
            << name;
    }
}

}  // namespace
}  // namespace knitgrid
