#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/texts.h"
#include "knitgrid/picture/picture_decode.h"
#include "knitgrid/picture/picture_import.h"
#include "tests/test_pictures.h"

namespace knitgrid::picture {
namespace {

std::vector<std::uint8_t> fixture(const std::string& name) {
    return common::readFile(testing::kTestPictures / name);
}

struct FormatCase {
    const char* file;
    PictureFormat format;
};

class EveryFormat : public ::testing::TestWithParam<FormatCase> {};

// The same 16 × 12 picture saved by an image editor in every format read.
TEST_P(EveryFormat, ImportsToAPatternOfAtMostSixteenColours) {
    AppState app;
    CKnitgridDoc doc(app);
    std::filesystem::path file = testing::kTestPictures / GetParam().file;
    EXPECT_EQ(sniffFormat(common::readFile(file)), GetParam().format);

    PictureImport imported = importPictureFile(doc, file);
    ASSERT_TRUE(imported.ok()) << imported.message;
    // Without a grid the pattern takes the picture's size.
    EXPECT_EQ(doc.m_width, 16);
    EXPECT_EQ(doc.m_height, 12);
    EXPECT_GE(doc.m_colorCount, 2);
    EXPECT_LE(doc.m_colorCount, 16);
    EXPECT_FALSE(imported.tooManyColors);
    for (int r = 0; r < doc.m_height; ++r) {
        for (int c = 0; c < doc.m_width; ++c) {
            std::uint8_t cell = doc.m_pattern[doc.cellIndex(r, c)];
            EXPECT_GE(cell, kBaseIndex);
            EXPECT_LT(cell, kBaseIndex + doc.m_colorCount);
        }
    }
    EXPECT_EQ(doc.m_fileTitle, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryFormat,
                         ::testing::Values(FormatCase{"picture.png", PictureFormat::Png},
                                           FormatCase{"picture.jpg", PictureFormat::Jpeg},
                                           FormatCase{"picture.gif", PictureFormat::Gif},
                                           FormatCase{"picture24.bmp", PictureFormat::Bmp},
                                           FormatCase{"picture1.bmp", PictureFormat::Bmp},
                                           FormatCase{"picture.tga", PictureFormat::TgaOrOther}));

TEST(PictureImport, FlatColoursKeepExactlyTheColoursAndCellsOfTheEightBitBitmap) {
    AppState fromPngApp;
    CKnitgridDoc fromPng(fromPngApp);
    ASSERT_EQ(fromPng.NewFile(12, 8), SizeCheck::Ok);
    ASSERT_TRUE(importPictureFile(fromPng, testing::kTestPictures / "five.png").ok());

    AppState fromBmpApp;
    CKnitgridDoc fromBmp(fromBmpApp);
    ASSERT_EQ(fromBmp.NewFile(12, 8), SizeCheck::Ok);
    BitmapLoad load = loadBitmapForImport(fromBmp, testing::kTestPictures / "five8.bmp");
    ASSERT_TRUE(load.loaded);
    importPatternBitmap(fromBmp, *load.loaded);

    EXPECT_EQ(fromPng.m_colorCount, 5);
    EXPECT_EQ(fromBmp.m_colorCount, 5);
    EXPECT_EQ(fromPngApp.colorTable(), fromBmpApp.colorTable());
    EXPECT_EQ(fromPng.m_pattern, fromBmp.m_pattern);
}

// A PNG header announcing a picture, and no picture data after it.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {width, height}) {
        for (int shift : {24, 16, 8, 0})
            png.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    for (std::uint8_t b : {8, 2, 0, 0, 0, 0, 0, 0, 0})  // RGB, 8 bits; then a check sum
        png.push_back(b);
    return png;
}

// A 24-bit BMP header announcing a picture, without its pixels.
std::vector<std::uint8_t> bmpHeaderOnly(std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> bmp(54, 0);
    auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    return bmp;
}

// Were these decoded, the missing data would be a damaged or incomplete
// file: the size alone refuses them.
TEST(PictureDecode, APictureBeyondThePatternLimitsIsRefusedBeforeDecoding) {
    const std::vector<std::vector<std::uint8_t>> files = {
        pngHeaderOnly(32768, 4),      // a side beyond 32767
        pngHeaderOnly(20000, 2000),   // (width + 16) × height beyond the grid budget
        bmpHeaderOnly(4, 40000),      // a side beyond 32767
        bmpHeaderOnly(16000, 16000),  // beyond the grid budget
    };
    for (const auto& file : files) {
        DecodedPicture decoded = decodePicture(file);
        EXPECT_EQ(decoded.error, PictureError::TooLarge);
    }
    // Within the limits the same kind of file is refused for its missing data.
    EXPECT_EQ(decodePicture(pngHeaderOnly(40, 40)).error, PictureError::Incomplete);
    EXPECT_EQ(decodePicture(bmpHeaderOnly(40, 40)).error, PictureError::Incomplete);
}

TEST(PictureImport, ATruncatedPngIsRefusedWithAClearMessageAndTheDocumentUnchanged) {
    std::vector<std::uint8_t> png = fixture("picture.png");
    png.resize(png.size() / 2);
    std::filesystem::path file = std::filesystem::temp_directory_path() / "knit_truncated.png";
    common::writeFileAtomically(file, png);

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(20, 10), SizeCheck::Ok);
    doc.m_pattern[doc.cellIndex(2, 3)] = 7;
    const std::vector<std::uint8_t> pattern = doc.m_pattern;
    const ColorTable colours = app.colorTable();
    const std::string title = doc.m_fileTitle;

    PictureImport imported = importPictureFile(doc, file);
    std::filesystem::remove(file);
    EXPECT_EQ(imported.error, PictureError::Incomplete);
    EXPECT_EQ(imported.message,
              "The picture file is incomplete: it ends before its picture data does.");
    EXPECT_EQ(doc.m_pattern, pattern);
    EXPECT_EQ(app.colorTable(), colours);
    EXPECT_EQ(doc.m_fileTitle, title);
    EXPECT_TRUE(doc.m_bmpPath.empty());
}

// The decoder would fill what is missing with black; a cut file is refused.
TEST(PictureDecode, EveryFormatCutShortIsRefusedAsIncomplete) {
    for (const char* name :
         {"picture.png", "picture.jpg", "picture.gif", "picture24.bmp", "picture.tga"}) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> file = fixture(name);
        ASSERT_TRUE(decodePicture(file).ok());
        file.resize(file.size() * 3 / 4);
        EXPECT_EQ(decodePicture(file).error, PictureError::Incomplete);
    }
}

struct PixelsCase {
    const char* file;
    std::vector<std::uint8_t> rgba;
};

class PngForms : public ::testing::TestWithParam<PixelsCase> {};

// A row of four pixels in the PNG forms other programs write; each decodes
// to 8-bit RGBA with its transparency.
TEST_P(PngForms, DecodeToEightBitRgbaWithTheirTransparency) {
    DecodedPicture decoded = decodePicture(fixture(GetParam().file));
    ASSERT_TRUE(decoded.ok()) << decoded.detail;
    EXPECT_EQ(decoded.picture.width, 4);
    EXPECT_EQ(decoded.picture.height, 1);
    EXPECT_EQ(decoded.picture.rgba, GetParam().rgba);
}

const std::vector<std::uint8_t> kFourColours = {255, 0,  0,  255, 0,   128, 255, 128,
                                                16,  32, 48, 0,   255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(Pictures, PngForms,
                         ::testing::Values(PixelsCase{"rgba.png", kFourColours},
                                           PixelsCase{"interlaced.png", kFourColours},
                                           PixelsCase{"palette.png",
                                                      kFourColours},  // alpha from a tRNS chunk
                                           PixelsCase{"grey16.png",
                                                      {0, 0, 0, 255, 128, 128, 128, 255, 255, 255,
                                                       255, 255, 64, 64, 64, 255}}));

// Picture.jpg saved in CMYK: the inks are turned back into about the same
// colours.
TEST(PictureDecode, ACmykJpegDecodesToTheColoursOfItsRgbOriginal) {
    DecodedPicture rgb = decodePicture(fixture("picture.jpg"));
    DecodedPicture cmyk = decodePicture(fixture("cmyk.jpg"));
    ASSERT_TRUE(rgb.ok());
    ASSERT_TRUE(cmyk.ok()) << cmyk.detail;
    ASSERT_EQ(cmyk.picture.rgba.size(), rgb.picture.rgba.size());
    // Two lossy savings apart: close on average, far from the inverted or
    // black picture a misread of the inks gives.
    long long difference = 0;
    for (std::size_t i = 0; i < rgb.picture.rgba.size(); ++i)
        difference += std::abs(cmyk.picture.rgba[i] - rgb.picture.rgba[i]);
    constexpr long long kMeanTolerance = 6;
    EXPECT_LE(difference, kMeanTolerance * static_cast<long long>(rgb.picture.rgba.size()));
}

// Inputs that once made a decoder read outside its tables or shift past a
// word. Each comes back as a picture or a refusal, never a fault; the
// sanitizer build of these tests checks every read.
TEST(PictureDecode, DamagedInputsAreDecodedOrRefusedWithoutAFault) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(testing::kTestPictures / "damaged")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        DecodedPicture decoded = decodePicture(common::readFile(entry.path()));
        if (decoded.ok()) {
            EXPECT_GT(decoded.picture.pixelCount(), 0u);
            EXPECT_EQ(decoded.picture.rgba.size(),
                      decoded.picture.pixelCount() * RgbaPicture::kChannels);
        } else {
            EXPECT_TRUE(decoded.error == PictureError::Damaged ||
                        decoded.error == PictureError::Incomplete);
            EXPECT_TRUE(decoded.picture.rgba.empty());
        }
    }
    EXPECT_GT(files, 0);
    // A Huffman table of more codes than a table holds is refused.
    EXPECT_EQ(decodePicture(fixture("damaged/huffman_overflow.jpg")).error, PictureError::Damaged);
}

TEST(PictureDecode, NamesWhatIsNotAPicture) {
    const std::string text = "width,height\n16,12\n";
    EXPECT_EQ(decodePicture(std::vector<std::uint8_t>(text.begin(), text.end())).error,
              PictureError::UnknownFormat);
    EXPECT_EQ(decodePicture({}).error, PictureError::Empty);

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    DecodedPicture large = decodePicture(pngHeaderOnly(40000, 4));
    EXPECT_EQ(pictureRefusalMessage(app, large),
              "The picture is too large for a pattern: width and height may be at most 32767, "
              "and (width+16)×height at most 33554432. (40000 x 4)");
}

}  // namespace
}  // namespace knitgrid::picture
