/*
 * Runs the little-endian reader and writer and the 16-bit byte sum over small hand-made buffers
 * and compares exact values. The failure cases also check that a refused read leaves the reader
 * where it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/checksum.h"
#include "common/errors.h"

namespace {

TEST(ByteReader, ReadsLittleEndianValues) {
    const std::vector<std::uint8_t> data = {0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12};
    common::ByteReader r(data);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.u32(), 0x12345678u);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.i16At(2), -2);
}

TEST(ByteReader, ReadPastEndNamesTheOffset) {
    const std::vector<std::uint8_t> data = {1, 2, 3};
    common::ByteReader r(data);
    // One of the three bytes is left, so the two-byte read fails at offset 2.
    r.skip(2);
    try {
        r.u16();
        FAIL() << "expected FormatError";
    } catch (const common::FormatError& e) {
        EXPECT_EQ(e.offset(), 2u);
    }
    EXPECT_EQ(r.offset(), 2u) << "a failed read must not move the position";
    // 1 + SIZE_MAX wraps to 0, so a bounds check that adds offset and count would let this
    // through.
    EXPECT_THROW(r.bytesAt(1, SIZE_MAX), common::FormatError) << "no wrap-around on huge counts";
    EXPECT_THROW(r.seek(4), common::FormatError);
}

TEST(ByteWriter, FillsGapsWithZerosAndWritesLittleEndian) {
    common::ByteWriter w;
    w.u16At(4, 0xBEEF);
    w.seek(0);
    w.i16(-1);
    w.u32At(8, 0x01020304);
    // Bytes 2, 3, 6 and 7 were skipped, so they are the zeros.
    EXPECT_EQ(w.data(),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0, 0, 0xEF, 0xBE, 0, 0, 4, 3, 2, 1}));
}

TEST(Checksum, DropsCarriesBeyondBit15) {
    std::vector<std::uint8_t> bytes(300, 0xFF);  // 300 * 255 = 76500 = 0x12AD4
    EXPECT_EQ(common::byteSum16(bytes), 0x2AD4);
    EXPECT_EQ(common::byteSum16({}), 0);
}

}  // namespace
