/*
 * Checks two binary formats: mode files, which hold steps as 64-byte records, and valve name
 * files, whose header points to a table of 52-byte records. The tests build bytes in memory or in
 * a temporary folder, parse them and compare the result. The parse functions throw FormatError for
 * bytes they cannot accept. On disk, loadModeFile reports a FileError with the path, while
 * readValveNameFile returns a status and a message.
 */
#include <gtest/gtest.h>

#include "chain/model/mode_file.h"
#include "chain/model/valve_name_file.h"
#include "common/byte_reader.h"
#include "common/checksum.h"
#include "common/errors.h"
#include "common/text_codec.h"
#include "test_support.h"

namespace chain {
namespace {

TEST(ModeFile, SavedStepsAreCheckedRecords) {
    test::TempDir dir;
    ChainProgram p;
    p.stepCount = 4;
    for (int i = 0; i < 4; ++i)
        p.steps[static_cast<std::size_t>(i)] = test::sampleStep(i);
    saveModeFile(dir.file("a.mod"), p);
    const auto bytes = common::readFile(dir.file("a.mod"));
    ASSERT_EQ(bytes.size(), 256u);
    common::ByteReader in(bytes);
    for (std::size_t r = 0; r < 4; ++r) {
        auto record = std::span(bytes).subspan(64 * r, 64);
        // Each record carries its own check: bytes 50 and 51 hold the 16-bit sum of the record's
        // first 46 bytes.
        EXPECT_EQ(in.u16At(64 * r + 50), common::byteSum16(record.first(46)));
        EXPECT_EQ(in.u8At(64 * r + 58), p.steps[r].stitch2);
    }
    const auto records = loadModeFile(dir.file("a.mod"));
    ASSERT_EQ(records.size(), 4u);
    // Loading gives back the raw record bytes, so they can be compared with a freshly written
    // record.
    EXPECT_EQ(records[2], writeChaStepRecord(p.steps[2]));
}

TEST(ModeFile, NoStepsGiveAnEmptyFile) {
    EXPECT_TRUE(buildModeFile(ChainProgram{}).empty());
}

TEST(ModeFile, RecordCount) {
    // 130 bytes are two records of 64 and 2 bytes left over.
    EXPECT_EQ(parseModeFile(std::vector<std::uint8_t>(130, 0)).size(),
              2u);  // partial record ignored
    EXPECT_EQ(parseModeFile(std::vector<std::uint8_t>(63, 0)).size(), 0u);
    // 200 records are the limit. A leftover of 63 bytes does not count towards it, but one more
    // full record is refused.
    EXPECT_EQ(parseModeFile(std::vector<std::uint8_t>(200 * 64 + 63, 0)).size(), 200u);
    EXPECT_THROW(parseModeFile(std::vector<std::uint8_t>(201 * 64, 0)), common::FormatError);
}

TEST(ModeFile, OversizedFileIsRefusedByName) {
    test::TempDir dir;
    const auto path = dir.write("big.mod", std::vector<std::uint8_t>(300 * 64, 0));
    try {
        loadModeFile(path);
        // Without this, a load that wrongly succeeded would pass the test unnoticed.
        FAIL() << "expected FileError";
    } catch (const common::FileError& e) {
        EXPECT_EQ(e.path(), path);
    }
}

// A valve name file: the table offset at 26, then `names` as 52-byte records.
std::vector<std::uint8_t> valveFile(const std::vector<std::string>& gbkNames,
                                    std::uint32_t table = 64) {
    common::ByteWriter out(table);
    out.u32At(26, table);
    for (std::size_t i = 0; i < gbkNames.size(); ++i) {
        const std::size_t at = table + 52 * i;
        // Extends the file by the whole record before the name is written, so a short name is
        // followed by the zero byte that ends it.
        out.reserveZeros(at + 52);
        out.u8At(at, 1);
        out.bytesAt(at + 2, std::span(reinterpret_cast<const std::uint8_t*>(gbkNames[i].data()),
                                      gbkNames[i].size()));
        out.i16At(at + 50, -1);
    }
    return out.release();
}

TEST(ValveNameFile, NamesAreGbkAndEndAtTheirZeroByte) {
    std::vector<std::string> names(72, "V");
    names[0] = common::utf8ToGbk("左边三角");
    names[1] = std::string(24, 'x');  // fills its bytes: taken whole
    names[2] = "";
    const ValveNames read = parseValveNameFile(valveFile(names));
    EXPECT_EQ(read[0], "左边三角");
    EXPECT_EQ(read[1], std::string(24, 'x'));
    EXPECT_EQ(read[2], "");
    EXPECT_EQ(read[71], "V");
}

TEST(ValveNameFile, AShortTableGivesEmptyNames) {
    // The table breaks off after 62 of the 72 names. That is accepted, and the remaining names are
    // empty.
    const ValveNames read = parseValveNameFile(valveFile(std::vector<std::string>(62, "N")));
    EXPECT_EQ(read[61], "N");
    for (std::size_t i = 62; i < 72; ++i)
        EXPECT_EQ(read[i], "") << i;
}

TEST(ValveNameFile, TableOffsetPastTheEndIsRefused) {
    auto bytes = valveFile({"A"});
    common::ByteWriter out;
    out.bytes(bytes);
    // Points one byte beyond the end of the data.
    out.u32At(26, static_cast<std::uint32_t>(bytes.size() + 1));
    EXPECT_THROW(parseValveNameFile(out.data()), common::FormatError);
    // The four-byte offset at 26 needs 30 bytes, so 29 cannot hold it.
    EXPECT_THROW(parseValveNameFile(std::vector<std::uint8_t>(29, 0)), common::FormatError);
}

TEST(ValveNameFile, MissingFileIsAnnounced) {
    test::TempDir dir;
    auto result = readValveNameFile(dir.path());
    EXPECT_EQ(result.status, ValveNameFileResult::Status::Missing);
    EXPECT_EQ(result.error, "没有找到temp.mtr文件");

    dir.write("temp.mtr", valveFile({"Cam"}));
    result = readValveNameFile(dir.path());
    EXPECT_EQ(result.status, ValveNameFileResult::Status::Read);
    EXPECT_EQ(result.names[0], "Cam");

    // Ten bytes end before the offset field, so the file exists but cannot be parsed: the status
    // is Failed, not Missing, and nothing is thrown.
    dir.write("temp.mtr", std::vector<std::uint8_t>(10, 0));
    result = readValveNameFile(dir.path());
    EXPECT_EQ(result.status, ValveNameFileResult::Status::Failed);
    EXPECT_NE(result.error.find("temp.mtr"), std::string::npos);
}

}  // namespace
}  // namespace chain
