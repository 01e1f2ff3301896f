/*
 * Checks that 8-bit BMP files are read into bottom-first rows and a palette, that damaged files
 * are refused with the right reason, and that a written file reads back the same. Most tests
 * describe a small picture to BmpBuilder, change one property of it or of the built bytes, and
 * compare the result with values worked out by hand. Tables of cases start from a fresh picture
 * each time, so no change reaches the next case. The reader is tried on plain and RLE8 pixels, and
 * both on borrowed bytes and on a vector handed over to it.
 */
#include "knitgrid/document/bitmap8.h"

#include <gtest/gtest.h>

#include "bmp_builder.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

using testing::BmpBuilder;
using testing::distinctPalette;

// With eight palette entries, 7 is the highest valid index. Each row of three pixels is padded to
// four bytes in the file, which the damage cases below rely on.
BmpBuilder threeByTwo() {
    BmpBuilder b;
    b.width = 3;
    b.rowsTopFirst = {{1, 2, 3}, {4, 5, 6}};
    b.palette = distinctPalette(8);
    return b;
}

// Writes a 32-bit header field, low byte first: 32768 becomes 00 80 00 00. All four bytes from at
// on must lie inside the file.
void set(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Stored rows, bottom first, as the reader keeps them.
const std::vector<std::uint8_t> kThreeByTwoStored = {4, 5, 6, 1, 2, 3};

TEST(Bitmap8Reader, ReadsUprightTopDownAndOs2AlikeAndHonoursThePixelOffset) {
    struct Case {
        const char* name;
        void (*change)(BmpBuilder&);
    };
    // Every variant must give the same pixels and eight palette entries. The gap case also sets
    // colorsUsed, because a count of zero lets the palette run up to the pixels, and 37 more bytes
    // have room for nine further entries.
    const Case cases[] = {
        {"upright", [](BmpBuilder&) {}},
        {"top down", [](BmpBuilder& b) { b.topDown = true; }},
        {"gap before pixels", [](BmpBuilder& b) { b.gapBeforePixels = 37, b.colorsUsed = 8; }},
        {"v4 header", [](BmpBuilder& b) { b.headerSize = 108; }},
        {"v5 header", [](BmpBuilder& b) { b.headerSize = 124; }},
        {"OS/2 core header", [](BmpBuilder& b) { b.headerSize = 12; }},
        {"OS/2 2.x short header", [](BmpBuilder& b) { b.headerSize = 16; }},
        {"colours used", [](BmpBuilder& b) { b.colorsUsed = 8; }},
        {"colours used above 256", [](BmpBuilder& b) { b.colorsUsed = 300; }},
    };
    for (const Case& c : cases) {
        BmpBuilder b = threeByTwo();
        c.change(b);
        Bitmap8ReadResult read = readBitmap8(b.build());
        ASSERT_TRUE(read.ok()) << c.name << ": " << static_cast<int>(read.error);
        EXPECT_EQ(read.bitmap.width, 3) << c.name;
        EXPECT_EQ(read.bitmap.height, 2) << c.name;
        EXPECT_EQ(read.bitmap.pixels, kThreeByTwoStored) << c.name;
        // An ASSERT, since entry 5 is read next.
        ASSERT_EQ(read.bitmap.palette.size(), 8u) << c.name;
        EXPECT_EQ(colorOf(read.bitmap.palette[5]), colorOf(distinctPalette()[5])) << c.name;
    }
}

TEST(Bitmap8Reader, PaletteEndsWhereThePixelsBegin) {
    BmpBuilder b = threeByTwo();
    b.colorsUsed = 0;  // "all 256", but only 8 entries lie before the pixels
    Bitmap8ReadResult read = readBitmap8(b.build());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bitmap.palette.size(), 8u);
}

TEST(Bitmap8Reader, RefusesDamagedFilesWithTheirReason) {
    struct Case {
        const char* name;
        void (*change)(std::vector<std::uint8_t>&);
        BitmapError error;
    };
    // The offsets are those of the BMP headers: 10 pixel offset, 14 header size, 18 width, 22
    // height, 26 planes, 28 bits a pixel, 30 compression. As signed numbers 0xFFFFFFFD is -3 and
    // 0xFFFFFFFE is -2, a top-down height of two rows; 0x80000000 has no positive counterpart in
    // 32 bits. The file ends with the top row 1 2 3 and a padding byte, so size - 2 is the last
    // pixel, and pop_back takes only padding, yet the file is refused.
    const Case cases[] = {
        {"empty", [](std::vector<std::uint8_t>& f) { f.clear(); }, BitmapError::TruncatedHeader},
        {"cut in the header", [](std::vector<std::uint8_t>& f) { f.resize(40); },
         BitmapError::TruncatedHeader},
        {"no BM", [](std::vector<std::uint8_t>& f) { f[0] = 'X'; }, BitmapError::NotBitmap},
        {"header size 66", [](std::vector<std::uint8_t>& f) { set(f, 14, 66); },
         BitmapError::UnknownHeader},
        {"24 bits", [](std::vector<std::uint8_t>& f) { f[28] = 24; }, BitmapError::NotEightBit},
        {"4 bits", [](std::vector<std::uint8_t>& f) { f[28] = 4; }, BitmapError::NotEightBit},
        {"two planes", [](std::vector<std::uint8_t>& f) { f[26] = 2; }, BitmapError::BadPlanes},
        {"zero width", [](std::vector<std::uint8_t>& f) { set(f, 18, 0); }, BitmapError::BadSize},
        {"negative width", [](std::vector<std::uint8_t>& f) { set(f, 18, 0xFFFFFFFD); },
         BitmapError::BadSize},
        {"zero height", [](std::vector<std::uint8_t>& f) { set(f, 22, 0); }, BitmapError::BadSize},
        {"width 32768", [](std::vector<std::uint8_t>& f) { set(f, 18, 32768); },
         BitmapError::TooLarge},
        {"most negative height", [](std::vector<std::uint8_t>& f) { set(f, 22, 0x80000000); },
         BitmapError::TooLarge},
        {"too many pixels",
         [](std::vector<std::uint8_t>& f) { set(f, 18, 32767), set(f, 22, 32767); },
         BitmapError::TooLarge},
        {"bitfields", [](std::vector<std::uint8_t>& f) { set(f, 30, 3); },
         BitmapError::UnsupportedCompression},
        {"RLE8 top down",
         [](std::vector<std::uint8_t>& f) { set(f, 30, 1), set(f, 22, 0xFFFFFFFE); },
         BitmapError::CompressedTopDown},
        {"pixel offset past the end", [](std::vector<std::uint8_t>& f) { set(f, 10, 100000); },
         BitmapError::BadPixelOffset},
        {"pixel offset in the header", [](std::vector<std::uint8_t>& f) { set(f, 10, 20); },
         BitmapError::BadPixelOffset},
        {"no room for a palette", [](std::vector<std::uint8_t>& f) { set(f, 10, 54); },
         BitmapError::BadPalette},
        {"last row cut", [](std::vector<std::uint8_t>& f) { f.pop_back(); },
         BitmapError::TruncatedPixels},
        {"index beyond the palette", [](std::vector<std::uint8_t>& f) { f[f.size() - 2] = 9; },
         BitmapError::IndexBeyondPalette},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = threeByTwo().build();
        c.change(file);
        Bitmap8ReadResult read = readBitmap8(file);
        // Some files break several rules: a width of 32768 also asks for more pixels than the file
        // holds. The expected reason therefore fixes the order of the reader's checks too.
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_NE(bitmapErrorText(read.error), 0) << c.name;
    }
    EXPECT_EQ(bitmapErrorText(BitmapError::NotEightBit), text::kNot256Colors);
}

TEST(Bitmap8Reader, FindsAnIndexBeyondThePaletteAnywhereInALargePicture) {
    // 150 × 2 pixels: two full chunks of 64 and a rest, in each row.
    constexpr int kWidth = 150;
    // 0 lies in the first chunk of the top row, 70 in the second and 140 in the rest; 299 is row
    // 1, column 149, the last pixel of all.
    for (std::size_t at : {std::size_t{0}, std::size_t{70}, std::size_t{140}, std::size_t{299}}) {
        BmpBuilder b;
        b.width = kWidth;
        b.rowsTopFirst.assign(2, std::vector<std::uint8_t>(kWidth, 7));
        b.palette = distinctPalette(8);
        // The picture must read well first, so that the refusal below is due to the one changed
        // pixel.
        EXPECT_TRUE(readBitmap8(b.build()).ok()) << at;
        b.rowsTopFirst[at / kWidth][at % kWidth] = 8;
        EXPECT_EQ(readBitmap8(b.build()).error, BitmapError::IndexBeyondPalette) << at;
    }
}

TEST(Bitmap8Reader, DecodesRle8RunsLiteralsDeltasAndClipsWhatLeavesThePicture) {
    BmpBuilder b;
    b.width = 4;
    // The rows stay empty and only give the height; the pixels come from rle.
    b.rowsTopFirst.resize(3);
    b.palette = distinctPalette(16);
    b.compression = 1;
    b.rle = {
        3, 7,                  // stored row 0: 7 7 7
        0, 0,                  // end of line
        0, 3, 1, 2, 3,   0,    // literal of three, padded
        0, 2, 0, 1,            // delta: one row up, same column (3)
        6, 9,                  // run of six from column 3: one pixel inside, five clipped
        0, 0, 0, 2, 250, 250,  // delta far outside: nothing written
        0, 1,                  // end of picture
    };
    Bitmap8ReadResult read = readBitmap8(b.build());
    ASSERT_TRUE(read.ok()) << static_cast<int>(read.error);
    // Four pixels to a stored row. Pixels the stream never reaches stay 0: the last of rows 0 and
    // 1, and the three before the 9 in row 2.
    const std::vector<std::uint8_t> expected = {7, 7, 7, 0, 1, 2, 3, 0, 0, 0, 0, 9};
    EXPECT_EQ(read.bitmap.pixels, expected);

    b.rle = {0, 3, 1, 2};  // a literal cut by the end of the file
    read = readBitmap8(b.build());
    // Unlike uncompressed rows cut short, a cut RLE stream is accepted: the two pixels present are
    // kept and the third stays 0.
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bitmap.pixels[0], 1);
    EXPECT_EQ(read.bitmap.pixels[1], 2);
    EXPECT_EQ(read.bitmap.pixels[2], 0);
}

// A file handed over whole is read in its own storage: the rows are packed in
// place, and turned over for a top-down file. The result must be what reading
// a borrowed file gives, padding, odd row counts and refusals included.
TEST(Bitmap8Reader, ReadingInTheFilesOwnStorageGivesWhatReadingItGives) {
    struct Case {
        const char* name;
        int rows;
        void (*change)(BmpBuilder&);
    };
    // Turning rows over in place swaps them in pairs, so an odd count leaves a middle row and a
    // single row has no partner. The bad index sits in the last pixel before a row's padding.
    const Case cases[] = {
        {"upright, odd row count", 5, [](BmpBuilder&) {}},
        {"top down, odd row count", 5, [](BmpBuilder& b) { b.topDown = true; }},
        {"top down, even row count", 4, [](BmpBuilder& b) { b.topDown = true; }},
        {"one row, top down", 1, [](BmpBuilder& b) { b.topDown = true; }},
        {"gap before pixels", 3, [](BmpBuilder& b) { b.gapBeforePixels = 37, b.colorsUsed = 8; }},
        {"index beyond the palette", 3, [](BmpBuilder& b) { b.rowsTopFirst[1][4] = 9; }},
    };
    for (const Case& c : cases) {
        BmpBuilder b;
        b.width = 5;  // rows padded to 8 bytes
        b.palette = distinctPalette(8);
        // The rows start with 0, 3, 6, 1 and 4, so no two are alike and a misplaced row shows.
        for (int r = 0; r < c.rows; ++r) {
            b.rowsTopFirst.push_back({});
            for (int col = 0; col < b.width; ++col)
                b.rowsTopFirst.back().push_back(static_cast<std::uint8_t>((r * 3 + col) % 8));
        }
        // Applied after the rows are filled, because the last case overwrites one of their pixels.
        c.change(b);
        std::vector<std::uint8_t> file = b.build();
        // The second pass drops the file's last byte, to compare refusals as well.
        for (bool cut : {false, true}) {
            if (cut) file.pop_back();
            const Bitmap8ReadResult borrowed = readBitmap8(std::span<const std::uint8_t>(file));
            // Hands over a copy, since file is still needed for the second pass.
            const Bitmap8ReadResult owned = readBitmap8(std::vector<std::uint8_t>(file));
            ASSERT_EQ(owned.error, borrowed.error) << c.name << cut;
            // After a refusal there is no picture to compare.
            if (!borrowed.ok()) continue;
            EXPECT_EQ(owned.bitmap.width, borrowed.bitmap.width) << c.name;
            EXPECT_EQ(owned.bitmap.height, borrowed.bitmap.height) << c.name;
            EXPECT_EQ(owned.bitmap.pixels, borrowed.bitmap.pixels) << c.name;
            EXPECT_EQ(owned.bitmap.palette, borrowed.bitmap.palette) << c.name;
        }
    }
}

TEST(Bitmap8Writer, WritesHeadersPaletteAndPaddedRowsBottomFirst) {
    Bitmap8 bitmap;
    bitmap.width = 5;
    bitmap.height = 2;
    bitmap.palette = distinctPalette();
    bitmap.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<std::uint8_t> file = writeBitmap8(bitmap);
    // 14 + 40 bytes of headers and 256 palette entries of 4 bytes make 1078; two rows of 5 pixels,
    // padded to 8, add 16.
    ASSERT_EQ(file.size(), 1078u + 8 * 2);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // The low two bytes are enough for 1094, which is 1078 + 16.
    EXPECT_EQ(file[2] | file[3] << 8, 1094);
    EXPECT_EQ(file[10] | file[11] << 8, 1078);
    EXPECT_EQ(file[14], 40);
    EXPECT_EQ(file[28], 8);
    EXPECT_EQ(file[46], 0);  // colours used: all 256
    const std::vector<std::uint8_t> rows(file.begin() + 1078, file.end());
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, 9, 10, 0, 0, 0}));

    // Whole palette entries are compared here, not just their colours as in the first test.
    Bitmap8ReadResult back = readBitmap8(file);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.bitmap.pixels, bitmap.pixels);
    EXPECT_EQ(back.bitmap.palette, bitmap.palette);
}

}  // namespace
}  // namespace knitgrid
