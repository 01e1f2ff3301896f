#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/jpeg_markers.h"
#include "knitgrid/picture/orientation.h"
#include "knitgrid/picture/picture_decode.h"
#include "knitgrid/picture/picture_import.h"
#include "tests/test_pictures.h"

namespace knitgrid::picture {
namespace {

std::vector<std::uint8_t> pictureBytes(const std::string& name) {
    return common::readFile(testing::kTestPictures / name);
}

struct RefusedCase {
    const char* file;
    PictureError error;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// Files made from good pictures by cutting, overwriting or changing a
// header field: each once imported as a picture with grey, black or missing
// parts, or as a huge pattern.
TEST_P(Refused, ByTheDecoderWithNoPicture) {
    DecodedPicture decoded = decodePicture(pictureBytes(std::string("refused/") + GetParam().file));
    EXPECT_EQ(decoded.error, GetParam().error) << decoded.detail;
    EXPECT_TRUE(decoded.picture.rgba.empty());
}

INSTANTIATE_TEST_SUITE_P(Damaged, Refused,
                         ::testing::Values(
                             // Cut in half and closed with an end marker: the decoder warns of the
                             // end of the data, then fills the lower half grey.
                             RefusedCase{"jpeg_cut_with_end.jpg", PictureError::Damaged},
                             // Scan data overwritten: warnings, then an error reported as one.
                             RefusedCase{"jpeg_corrupt_scan.jpg", PictureError::Damaged},
                             // The header says 32767 × 1023; 2 KB of data cannot fill that.
                             RefusedCase{"jpeg_huge_header.jpg", PictureError::Damaged},
                             // 120 scans of a progressive picture, refused before decoding.
                             RefusedCase{"jpeg_many_scans.jpg", PictureError::Damaged},
                             RefusedCase{"bmp_rle8_cut.bmp", PictureError::Incomplete},
                             RefusedCase{"tga_rle_cut.tga", PictureError::Incomplete},
                             // 22 bytes announcing 32767 × 1023 run-length coded pixels.
                             RefusedCase{"tga_tiny_huge.tga", PictureError::Incomplete},
                             RefusedCase{"bmp_zero_width.bmp", PictureError::Damaged},
                             RefusedCase{"bmp_zero_height.bmp", PictureError::Damaged},
                             RefusedCase{"bmp_negative_width.bmp", PictureError::Damaged}));

TEST(PictureDecode, TheScanBoundIsFoundByWalkingTheSegments) {
    EXPECT_GT(walkJpeg(pictureBytes("refused/jpeg_many_scans.jpg")).scans, kMaxJpegScans);
    JpegLayout good = walkJpeg(pictureBytes("picture.jpg"));
    EXPECT_EQ(good.scans, 1);
    EXPECT_FALSE(good.endsInsideScan);
}

TEST(PictureImport, ADamagedJpegLeavesTheDocumentAlone) {
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(20, 10), SizeCheck::Ok);
    const std::vector<std::uint8_t> pattern = doc.m_pattern;
    PictureImport imported =
        importPictureFile(doc, testing::kTestPictures / "refused/jpeg_corrupt_scan.jpg");
    EXPECT_EQ(imported.error, PictureError::Damaged);
    EXPECT_FALSE(imported.message.empty());
    EXPECT_EQ(doc.m_pattern, pattern);
}

// A BMP of `rows` rows, each of `width` pixels: 24-bit, or 8-bit with a grey
// palette; stored top row first (negative height) when `topDown`.
std::vector<std::uint8_t> bmp(int width, const std::vector<std::vector<std::uint8_t>>& rows,
                              int bits, bool topDown) {
    const int height = static_cast<int>(rows.size());
    const std::size_t paletteBytes = bits == 8 ? 1024 : 0;
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits / 8 + 3) / 4 * 4;
    const std::size_t offset = 54 + paletteBytes;
    std::vector<std::uint8_t> file(offset + rowBytes * rows.size(), 0);
    auto put32 = [&file](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, static_cast<std::uint32_t>(offset));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(topDown ? -height : height));
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bits);
    for (std::size_t i = 0; i < paletteBytes / 4; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            file[54 + i * 4 + c] = static_cast<std::uint8_t>(i);
    for (int r = 0; r < height; ++r) {
        // The file's first stored row is the top one only in a top-down file.
        const auto& values = rows[static_cast<std::size_t>(topDown ? r : height - 1 - r)];
        std::size_t at = offset + static_cast<std::size_t>(r) * rowBytes;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bits / 8; ++c)
                file[at + static_cast<std::size_t>(x * bits / 8 + c)] =
                    values[static_cast<std::size_t>(x)];
    }
    return file;
}

// The same picture stored bottom-up and top-down decodes alike, through
// stb (24-bit), through the 8-bit reader, and through the pattern import.
TEST(PictureDecode, ATopDownBitmapIsReadUprightOnEveryPath) {
    const std::vector<std::vector<std::uint8_t>> rows = {{10, 20, 30}, {40, 50, 60}};
    for (int bits : {24, 8}) {
        SCOPED_TRACE(bits);
        DecodedPicture up = decodePicture(bmp(3, rows, bits, false));
        DecodedPicture down = decodePicture(bmp(3, rows, bits, true));
        ASSERT_TRUE(up.ok()) << up.detail;
        ASSERT_TRUE(down.ok()) << down.detail;
        EXPECT_EQ(down.picture.height, 2);
        EXPECT_EQ(down.picture.rgba, up.picture.rgba);
        EXPECT_EQ(down.picture.rgba[0], 10);  // the top-left pixel first
    }
    Bitmap8ReadResult read = readBitmap8(bmp(3, rows, 8, true));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bitmap.at(read.bitmap.height - 1, 0), 10);
}

// Exif data of one directory holding the orientation tag.
std::vector<std::uint8_t> exifWithOrientation(std::uint16_t orientation, bool bigEndian) {
    std::vector<std::uint8_t> tiff;
    auto put = [&tiff, bigEndian](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            int shift = 8 * (bigEndian ? bytes - 1 - i : i);
            tiff.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    };
    tiff = bigEndian ? std::vector<std::uint8_t>{'M', 'M'} : std::vector<std::uint8_t>{'I', 'I'};
    put(42, 2);
    put(8, 4);       // the first directory
    put(1, 2);       // one entry:
    put(0x0112, 2);  // orientation,
    put(3, 2);       // a 16-bit number,
    put(1, 4);       // one of them,
    put(orientation, 2);
    put(0, 2);
    put(0, 4);  // no next directory
    return tiff;
}

TEST(Orientation, IsReadFromExifOfBothByteOrdersAndAppliedUpright) {
    EXPECT_EQ(exifOrientation(exifWithOrientation(6, true)), 6);
    EXPECT_EQ(exifOrientation(exifWithOrientation(8, false)), 8);
    EXPECT_EQ(exifOrientation(exifWithOrientation(9, false)), kUpright);
    EXPECT_EQ(exifOrientation({}), kUpright);
    std::vector<std::uint8_t> cut = exifWithOrientation(6, true);
    cut.resize(12);
    EXPECT_EQ(exifOrientation(cut), kUpright);

    // A 3 × 2 picture whose pixels are numbered 0 .. 5 in their red byte.
    RgbaPicture stored;
    stored.width = 3;
    stored.height = 2;
    for (std::uint8_t i = 0; i < 6; ++i)
        stored.rgba.insert(stored.rgba.end(), {i, 0, 0, 255});
    auto reds = [](const RgbaPicture& p) {
        std::vector<int> r;
        for (std::size_t i = 0; i < p.rgba.size(); i += 4)
            r.push_back(p.rgba[i]);
        return r;
    };
    // 6: the camera was turned a quarter clockwise; the left column of the
    // stored picture is the top row of the upright one, read bottom up.
    RgbaPicture turned = orientPicture(stored, 6);
    EXPECT_EQ(turned.width, 2);
    EXPECT_EQ(turned.height, 3);
    EXPECT_EQ(reds(turned), (std::vector<int>{3, 0, 4, 1, 5, 2}));
    EXPECT_EQ(reds(orientPicture(stored, 8)), (std::vector<int>{2, 5, 1, 4, 0, 3}));
    EXPECT_EQ(reds(orientPicture(stored, 3)), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(reds(orientPicture(stored, 2)), (std::vector<int>{2, 1, 0, 5, 4, 3}));
}

// A portrait phone photo: stored on its side with orientation 6.
TEST(Orientation, AJpegWithExifOrientationDecodesUpright) {
    std::vector<std::uint8_t> jpeg = pictureBytes("picture.jpg");
    DecodedPicture plain = decodePicture(jpeg);
    ASSERT_TRUE(plain.ok());
    std::vector<std::uint8_t> tiff = exifWithOrientation(6, true);
    std::vector<std::uint8_t> segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    segment[2] = static_cast<std::uint8_t>((segment.size() - 2) >> 8);
    segment[3] = static_cast<std::uint8_t>(segment.size() - 2);
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    DecodedPicture turned = decodePicture(jpeg);
    ASSERT_TRUE(turned.ok()) << turned.detail;
    EXPECT_EQ(turned.picture.width, plain.picture.height);
    EXPECT_EQ(turned.picture.height, plain.picture.width);
    EXPECT_EQ(turned.picture.rgba, orientPicture(plain.picture, 6).rgba);
}

}  // namespace
}  // namespace knitgrid::picture
