/*
 * Pins down how a mode picture becomes an 8-bit bitmap and is read back. A hand-built file is
 * compared byte for byte with the written one, which is then read again; a second hand-built file
 * has a layout of its own, with a short palette. The refusal cases start from a good written file,
 * damage one spot and compare the text id that reading returns.
 */
#include "knitgrid/view/molds/mode_file.h"

#include <gtest/gtest.h>

#include "common/byte_writer.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/view/molds/mode_text_ids.h"

namespace knitgrid::view {
namespace {

// Set cells are 0, clear ones 255; top row first.
const ModePicture kThreeByTwo{3, 2, {0, 255, 0, 255, 255, 0}};

std::vector<std::uint8_t> expectedThreeByTwoFile() {
    common::ByteWriter b;
    b.u8('B');
    b.u8('M');
    // 14 bytes of file header, 40 of info header and 256 × 4 of palette give 1078, where the
    // pixels start. Each 3-pixel row is padded to 4 bytes, so two rows add 8, which makes 1086.
    b.u32(1086);  // file size
    b.u32(0);     // reserved
    b.u32(1078);  // pixel rows
    b.u32(40);
    b.i32(3);
    b.i32(2);
    b.u16(1);
    b.u16(8);
    b.zeros(24);  // compression, image size, resolutions, colour counts
    for (int i = 0; i < 256; ++i) {
        auto g = static_cast<std::uint8_t>(i);
        b.bytes(std::vector<std::uint8_t>{g, g, g, 0});
    }
    b.bytes(std::vector<std::uint8_t>{255, 255, 0, 0});  // bottom row first
    b.bytes(std::vector<std::uint8_t>{0, 255, 0, 0});
    return b.release();
}

TEST(ModeFileTest, ThreeByTwoModeIsWrittenByteForByte) {
    std::vector<std::uint8_t> file = writeModeFile(kThreeByTwo);
    EXPECT_EQ(file.size(), 1086u);
    EXPECT_EQ(file, expectedThreeByTwoFile());
    ModeReadResult read = readModeFile(file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.picture, kThreeByTwo);
}

TEST(ModeFileTest, TheStencilIsSetWherePixelsAreZero) {
    EXPECT_EQ(modeOf(kThreeByTwo), (Mode{3, 2, {1, 0, 1, 0, 0, 1}}));
    EXPECT_FALSE(modeOf(ModePicture{}).usable());
}

// Any 8-bit bitmap: a short palette whose colours do not matter, its own
// pixel offset, rows padded.
TEST(ModeFileTest, ReadsOtherEightBitBitmapsAndTopDownOnes) {
    common::ByteWriter b;
    b.u8At(0, 'B');
    b.u8At(1, 'M');
    // Pixels start at 62, after 54 bytes of headers and two 4-byte palette entries.
    b.u32At(10, 62);
    b.u32At(14, 40);
    b.i32At(18, 5);
    b.i32At(22, 2);
    b.u16At(26, 1);
    b.u16At(28, 8);
    b.u32At(54, 0x00FFFFFF);  // a white entry 0 and a black entry 1
    // Five pixels are padded to 8 bytes per row. The first stored row, 0 1 1 0 1, is the bottom
    // one, so it comes last in the picture read.
    b.bytesAt(62, std::vector<std::uint8_t>{0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0});
    std::vector<std::uint8_t> file = b.release();

    ModeReadResult upright = readModeFile(file);
    ASSERT_TRUE(upright.ok());
    EXPECT_EQ(upright.picture, (ModePicture{5, 2, {1, 0, 0, 1, 1, 0, 1, 1, 0, 1}}));

    common::ByteWriter topDown;
    topDown.bytes(file);
    // A negative height marks a top-down bitmap: the same bytes now give 0 1 1 0 1 as the top row.
    topDown.i32At(22, -2);
    ModeReadResult read = readModeFile(topDown.data());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.picture, (ModePicture{5, 2, {0, 1, 1, 0, 1, 1, 0, 0, 1, 1}}));
}

struct RefusalCase {
    const char* name;
    std::size_t offset;  // patched field
    int bytes;           // 2 or 4; 0 truncates the file at `offset`
    std::int32_t value;
    int textId;
};

class ModeFileRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ModeFileRefusalTest, DamagedOrDeeperBitmapsAreRefused) {
    const RefusalCase& c = GetParam();
    std::vector<std::uint8_t> file = writeModeFile(kThreeByTwo);
    common::ByteWriter patched;
    patched.bytes(file);
    if (c.bytes == 2) patched.u16At(c.offset, static_cast<std::uint16_t>(c.value));
    if (c.bytes == 4) patched.i32At(c.offset, c.value);
    std::vector<std::uint8_t> bytes = patched.release();
    // Cutting at 1085 drops one byte of 1086. It is only row padding, yet the file must still be
    // refused.
    if (c.bytes == 0) bytes.resize(c.offset);
    ModeReadResult read = readModeFile(bytes);
    EXPECT_EQ(read.textId, c.textId) << c.name;
}

// The "not BM" value 0x4241 is stored low byte first, so the file then starts with "AB".
INSTANTIATE_TEST_SUITE_P(
    Files, ModeFileRefusalTest,
    ::testing::Values(RefusalCase{"24 bits", 28, 2, 24, text::kNot256Colors},
                      RefusalCase{"1 bit", 28, 2, 1, text::kNot256Colors},
                      RefusalCase{"not BM", 0, 2, 0x4241, text::kBitmapNotBitmap},
                      RefusalCase{"rows cut", 1085, 0, 0, text::kBitmapTruncatedPixels},
                      RefusalCase{"zero width", 18, 4, 0, text::kBitmapBadSize}));

}  // namespace
}  // namespace knitgrid::view
