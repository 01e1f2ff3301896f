/*
 * Builds small chain, catalogue, action and settings files in memory, reads them into a
 * ChainProgram and compares the fields with known values. The reader tests pass bytes straight to
 * the read functions, while the FileSessionTest cases write them to a temporary directory and go
 * through a FileSession, which tracks the loaded parts and the dialog index. The readers write
 * into an existing program, so several tests fill it beforehand to see what survives a load.
 */
#include <gtest/gtest.h>

#include "chain/model/chain_files.h"
#include "chain/model/file_session.h"
#include "chain/model/program_blocks.h"
#include "common/byte_reader.h"
#include "common/checksum.h"
#include "common/errors.h"
#include "test_support.h"

namespace chain {
namespace {

std::vector<ChainStep> samples(int count) {
    std::vector<ChainStep> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back(test::sampleStep(i + 1));
    return steps;
}

// Plants values at the edges of the blocks, such as the first and last valve entry and needle 255
// of track 19, so that a wrong stride or block length shows up. Steps beyond stepCount keep their
// defaults.
ChainProgram fullProgram(int stepCount) {
    ChainProgram p;
    const auto steps = samples(stepCount);
    std::copy(steps.begin(), steps.end(), p.steps.begin());
    p.stepCount = stepCount;
    p.totalNeedles = 168;
    p.actionGroups[2].actions[0] = {5, 3, 120};
    p.actionGroups[2].actions[1] = {72, 6, 999};
    p.actionGroups[2].tracks = {1, 2, 3, 4, 5, 6};
    p.actionGroups[39].reserved = {0x12, 0x34};
    p.valveEntries[0] = {7, 'I', -15};
    p.valveEntries[71] = {0, 'O', 300};
    p.params.jacBaseAngles[6] = -7;
    p.params.rightPickDown = 77;
    p.params.reserved2[1] = 5;
    p.needleSelection.tracks[0][0] = 1;
    p.needleSelection.tracks[0][9] = 1;
    p.needleSelection.tracks[19][255] = 1;
    return p;
}

// The file is 2816 + 1280 = 4096 bytes long, and its last byte is set so that a reader stopping
// short is noticed. Neighbouring angles differ by one, which exposes a shifted index.
std::vector<std::uint8_t> settingsFile() {
    common::ByteWriter out(2816 + 1280);
    out.u8At(1, 'O');
    out.i16At(2, 45);  // valve 1
    for (int i = 0; i < 7; ++i)
        out.i16At(512 + 2 * i, static_cast<std::int16_t>(10 + i));
    for (int i = 0; i < 8; ++i)
        out.i16At(544 + 2 * i, static_cast<std::int16_t>(-20 - i));
    for (int i = 0; i < 6; ++i)
        out.i16At(570 + 2 * i, static_cast<std::int16_t>(100 + i));
    // Track bits take 32 bytes per track, highest bit first: 0x80 in byte 0 is needle 0, and value
    // 1 in byte 1 is needle 8 + 7 = 15.
    out.u8At(2048, 0x80);        // track 1, needle 0
    out.u8At(2048 + 32 + 1, 1);  // track 2, needle 15
    out.u8At(2816, 0x5A);
    out.u8At(2816 + 1279, 0xA5);
    return out.release();
}

TEST(ChainFile, StepCountFieldZeroLoadsOneStep) {
    ChainProgram p;
    readChainFile(test::chainFile(samples(1), 144), p);
    EXPECT_EQ(p.stepCount, 1);
    EXPECT_EQ(p.steps[0].size, test::sampleStep(1).size);
}

TEST(ChainFile, TotalNeedlesBelow76ReadAs144) {
    for (auto [stored, expected] :
         {std::pair{60, 144}, {75, 144}, {76, 76}, {77, 77}, {200, 200}}) {
        ChainProgram p;
        readChainFile(test::chainFile(samples(2), stored), p);
        EXPECT_EQ(p.totalNeedles, expected) << stored;
    }
}

TEST(ChainFile, HeaderImageKeptOnlyForTheUsualHeaderLength) {
    ChainProgram p;
    readChainFile(test::chainFile(samples(1), 144, 308), p);
    EXPECT_EQ(p.chaHeaderImage[100], 0xAB);
    EXPECT_EQ(p.chaHeaderImage[14], 308 & 0xFF);

    // q starts as a copy of p and so already holds the 308-byte header image. The second file has
    // a 200-byte header with 0xCD at byte 100; had the reader copied it, the image would no longer
    // equal p's.
    ChainProgram q = p;
    auto file = test::chainFile(samples(2), 144, 200);
    file[100] = 0xCD;
    readChainFile(file, q);
    EXPECT_EQ(q.chaHeaderImage, p.chaHeaderImage);
    EXPECT_EQ(q.steps[1].speed, test::sampleStep(2).speed);  // read from offset 200
}

TEST(ChainFile, KeepsTheFieldsItDoesNotCarry) {
    ChainProgram p;
    // The catalogue has to be read first: it supplies stitch2, grad2, space2 and offset, which a
    // chain record does not contain. Loading the chain afterwards replaces speed but must leave
    // those four as sampleStep() set them.
    readCatalogueFile(buildCatalogue(fullProgram(3)), p);
    std::vector<ChainStep> plain(2);
    plain[0].speed = 11;
    plain[1].speed = 22;
    readChainFile(test::chainFile(plain, 144), p);
    ASSERT_EQ(p.stepCount, 2);
    for (int i = 0; i < 2; ++i) {
        const ChainStep cat = test::sampleStep(i + 1);
        const ChainStep& s = p.steps[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.speed, plain[static_cast<std::size_t>(i)].speed);
        EXPECT_EQ(s.stitch2, cat.stitch2);
        EXPECT_EQ(s.grad2, cat.grad2);
        EXPECT_EQ(s.space2, cat.space2);
        EXPECT_EQ(s.offset, cat.offset);
    }
}

TEST(ChainFile, AFileEndingInsideARecordKeepsThePresetBytes) {
    ChainProgram p;
    auto file = test::chainFile(samples(2), 144);
    // One header, one whole 64-byte record and 4 bytes of the next. The count still comes from the
    // header, so two steps are loaded although the second is cut off.
    file.resize(308 + 64 + 4);  // the second record keeps position, group and size only
    readChainFile(file, p);
    ASSERT_EQ(p.stepCount, 2);
    EXPECT_EQ(p.steps[1].size, test::sampleStep(2).size);
    EXPECT_EQ(p.steps[1].speed, 0);
    EXPECT_EQ(p.steps[1].feeders[0], YarnSetting{});
}

TEST(Catalogue, ThreeStepLayout) {
    const auto bytes = buildCatalogue(fullProgram(3));
    ASSERT_EQ(bytes.size(), 6800u + 3 * 64);
    common::ByteReader in(bytes);
    EXPECT_EQ(in.u8At(0), 'V');
    EXPECT_EQ(in.u8At(1), '1');
    EXPECT_EQ(in.u32At(4), 256u);
    EXPECT_EQ(in.i16At(8), 3);
    EXPECT_EQ(in.i16At(10), 168);
    // The blocks follow one another without gaps: 256 + 40 * 122 = 5136, two blocks of 512 bytes
    // lead to 5648 and 6160, and 20 * 32 bytes of tracks end at 6800, where the steps begin. The
    // sixth number is the end of the file.
    const std::uint32_t offsets[] = {6800, 256, 5136, 5648, 6160, 6800 + 3 * 64};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(in.u32At(12 + 4 * i), offsets[i]) << i;
    for (std::size_t i = 36; i < 256; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    for (std::size_t i = 5136 + 288; i < 5648; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    for (std::size_t i = 5648 + 56; i < 6160; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    // The file sum leaves out the first four bytes, which include the sum itself, but covers the
    // step records with their own sums at byte 62. A writer therefore has to fill in the record
    // sums before it computes this one.
    EXPECT_EQ(in.u16At(2), common::byteSum16(std::span(bytes).subspan(4)));
    for (std::size_t r = 0; r < 3; ++r) {
        auto record = std::span(bytes).subspan(6800 + 64 * r, 64);
        EXPECT_EQ(in.u16At(6800 + 64 * r + 62), common::byteSum16(record.first(62)));
    }
    // Verbatim blocks.
    EXPECT_EQ(in.u8At(256 + 2 * 122 + 2), 5);
    EXPECT_EQ(in.u16At(256 + 2 * 122 + 110), 1);
    EXPECT_EQ(in.u8At(256 + 39 * 122), 0x12);
    EXPECT_EQ(in.u8At(5136 + 1), 'I');
    EXPECT_EQ(in.i16At(5136 + 2), -15);
    EXPECT_EQ(in.i16At(5648 + 12), -7);
    EXPECT_EQ(in.i16At(5648 + 54), 77);
    EXPECT_EQ(in.u8At(6160), 0x80);
    EXPECT_EQ(in.u8At(6161), 0x40);
    EXPECT_EQ(in.u8At(6160 + 19 * 32 + 31), 0x01);
}

TEST(Catalogue, ReadsBackEverythingItHolds) {
    const ChainProgram source = fullProgram(5);
    ChainProgram p;
    // This yarn and the reserved byte have no place in a catalogue, so the read must leave them
    // alone. The yarn makes step 0 differ from the source, which is why the loop below begins at
    // index 1.
    p.steps[0].yarns[kPh3] = {4, 1, 2};
    p.setReserved[0] = 9;
    readCatalogueFile(buildCatalogue(source), p);
    EXPECT_EQ(p.stepCount, 5);
    EXPECT_EQ(p.totalNeedles, 168);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(p.steps[static_cast<std::size_t>(i)], source.steps[static_cast<std::size_t>(i)]);
    EXPECT_EQ(p.steps[0].yarns[kPh3], (YarnSetting{4, 1, 2}));  // not carried: kept
    EXPECT_EQ(p.actionGroups, source.actionGroups);
    EXPECT_EQ(p.valveEntries, source.valveEntries);
    EXPECT_EQ(p.params, source.params);
    EXPECT_EQ(p.needleSelection, source.needleSelection);
    EXPECT_EQ(p.setReserved[0], 9);
}

TEST(Catalogue, SectionOffsetsComeFromTheHeader) {
    // The valve table moved to the end of the file.
    auto bytes = buildCatalogue(fullProgram(0));
    common::ByteWriter out;
    out.bytes(bytes);
    // Header offset 20 is the third section entry, 12 + 4 * 2, and points to the valve table. The
    // old table stays at 5136 with its angle of -15, so only a reader that follows the header
    // finds the 33.
    out.u32At(20, static_cast<std::uint32_t>(bytes.size()));
    out.bytesAt(bytes.size(), valveEntriesBytes(fullProgram(0).valveEntries));
    out.i16At(bytes.size() + 2, 33);
    ChainProgram p;
    readCatalogueFile(out.data(), p);
    EXPECT_EQ(p.valveEntries[0].angle, 33);
}

struct BadFileCase {
    const char* name;
    bool catalogue;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t at,
                                  std::uint32_t value, int width) {
    common::ByteWriter out;
    out.bytes(bytes);
    if (width == 2)
        out.u16At(at, static_cast<std::uint16_t>(value));
    else
        out.u32At(at, value);
    return out.release();
}

class BadFileTest : public ::testing::TestWithParam<BadFileCase> {};

// The program starts with four steps and 168 needles, unlike the two-step files, so a reader that
// stored something before it threw would be caught. Validation has to be complete before the
// program is touched.
TEST_P(BadFileTest, IsRefusedAndChangesNothing) {
    ChainProgram p = fullProgram(4);
    const ChainProgram before = p;
    const auto& c = GetParam();
    if (c.catalogue) {
        EXPECT_THROW(readCatalogueFile(c.bytes, p), common::FormatError);
    } else {
        EXPECT_THROW(readChainFile(c.bytes, p), common::FormatError);
    }
    EXPECT_EQ(p.stepCount, before.stepCount);
    EXPECT_EQ(p.steps, before.steps);
    EXPECT_EQ(p.totalNeedles, before.totalNeedles);
    EXPECT_EQ(p.actionGroups, before.actionGroups);
    EXPECT_EQ(p.chaHeaderImage, before.chaHeaderImage);
}

const auto kCha = test::chainFile(samples(2), 144);
const auto kCat = buildCatalogue(fullProgram(2));

// The chain count field stores one less than the count, so 200 means 201 steps and 0xFFFE, which
// is -2, means -1. The catalogue stores the count itself, so there 201 and 0xFFFF are patched in
// directly. A buffer of 17 bytes is one too short for the four-byte header length at offset 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileTest,
    ::testing::Values(
        BadFileCase{"ChainCount201", false, patched(kCha, 2, 200, 2)},
        BadFileCase{"ChainCountNegative", false, patched(kCha, 2, 0xFFFE, 2)},
        BadFileCase{"ChainHeaderPastEnd", false,
                    patched(kCha, 14, static_cast<std::uint32_t>(kCha.size() + 1), 4)},
        BadFileCase{"ChainTooShortForHeader", false, std::vector<std::uint8_t>(17, 0)},
        // The catalogue holds the needle count as a signed 16-bit number.
        BadFileCase{"ChainNeedles40000", false, patched(kCha, 8, 40000, 2)},
        BadFileCase{"CatalogueNeedlesZero", true, patched(kCat, 10, 0, 2)},
        BadFileCase{"CatalogueNeedlesNegative", true, patched(kCat, 10, 0xFFF6, 2)},
        BadFileCase{"CatalogueCount201", true, patched(kCat, 8, 201, 2)},
        BadFileCase{"CatalogueCountNegative", true, patched(kCat, 8, 0xFFFF, 2)},
        BadFileCase{"CatalogueStepsPastEnd", true, patched(kCat, 12, 1u << 31, 4)},
        BadFileCase{"CatalogueTracksPastEnd", true,
                    patched(kCat, 28, static_cast<std::uint32_t>(kCat.size() + 1), 4)},
        BadFileCase{"CatalogueShorterThanItsSections", true,
                    std::vector<std::uint8_t>(kCat.begin(), kCat.begin() + 300)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ActionFile, ReadsTheFortyGroups) {
    const ChainProgram source = fullProgram(0);
    ChainProgram p;
    readActionFile(actionGroupsBytes(source.actionGroups), p);
    EXPECT_EQ(p.actionGroups, source.actionGroups);
}

TEST(SettingsFile, ReadsItsRanges) {
    ChainProgram p;
    p.params.leftPickDown = 3;
    p.params.reserved1[0] = 4;
    readSettingsFile(settingsFile(), p);
    EXPECT_EQ(p.valveEntries[0], (ValveEntry{0, 'O', 45}));
    EXPECT_EQ(p.params.jacBaseAngles, (std::array<std::int16_t, 7>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(p.params.rubberAngles[7], -27);
    EXPECT_EQ(p.params.zeroPos, 100);
    EXPECT_EQ(p.params.lapNum, 101);
    EXPECT_EQ(p.params.posRevSpeed, 102);
    EXPECT_EQ(p.params.jacSegNum, 105);
    EXPECT_EQ(p.params.leftPickDown, 3);  // not in the file
    EXPECT_EQ(p.params.reserved1[0], 4);
    EXPECT_EQ(p.needleSelection.tracks[0][0], 1);
    EXPECT_EQ(p.needleSelection.tracks[1][15], 1);
    EXPECT_EQ(p.setReserved[0], 0x5A);
    EXPECT_EQ(p.setReserved[1279], 0xA5);
    EXPECT_EQ(p.totalNeedles, 132);
}

TEST(FileKind, OnlyTheExactSpellings) {
    EXPECT_EQ(fileKindFromName("a.cha"), FileKind::Chain);
    EXPECT_EQ(fileKindFromName("a.CHA"), FileKind::Chain);
    EXPECT_EQ(fileKindFromName("x.y.cat"), FileKind::Catalogue);
    EXPECT_EQ(fileKindFromName("a.CFS"), FileKind::Action);
    EXPECT_EQ(fileKindFromName("a.set"), FileKind::Settings);
    EXPECT_EQ(fileKindFromName("a.Cha"), std::nullopt);
    EXPECT_EQ(fileKindFromName("a.mod"), std::nullopt);
    EXPECT_EQ(fileKindFromName("cha"), std::nullopt);
}

// open() confirms the chooser before it opens the file, so each call also advances the dialog
// index. The program is kept between the opens of a test, and later files build on what earlier
// ones left in it.
class FileSessionTest : public ::testing::Test {
  protected:
    FileSession::OpenResult open(const std::string& name, std::span<const std::uint8_t> bytes) {
        session.openChooserConfirmed();
        return session.open(dir.write(name, bytes), program);
    }
    test::TempDir dir;
    FileSession session;
    ChainProgram program;
};

// The index runs 0, 1, 2 for cha, cfs and set, then wraps; the preselected filter is the index
// plus one. After the settings file it is 0, the catalogue's chooser makes it 1, the text file's
// makes it 2, and one more confirmation returns it to 0.
TEST_F(FileSessionTest, OpenDialogIndexFollowsTheUsualOrder) {
    EXPECT_EQ(session.openDefaultExtension(), "cha");
    EXPECT_EQ(session.openPreselectedFilter(), 1);
    open("a.cha", test::chainFile(samples(1), 144));
    EXPECT_EQ(session.openPreselectedFilter(), 2);
    EXPECT_EQ(kOpenFilters[1].label, "*.cfs(ActFile)");
    open("a.cfs", actionGroupsBytes(program.actionGroups));
    EXPECT_EQ(session.openDefaultExtension(), "set");
    open("a.set", settingsFile());
    EXPECT_EQ(session.openPreselectedFilter(), 1);
    // A catalogue leaves the index as the chooser advanced it; so does a
    // name of no kind.
    open("a.cat", buildCatalogue(program));
    EXPECT_EQ(session.openDialogIndex(), 1);
    EXPECT_FALSE(open("a.txt", {}).kind);
    EXPECT_EQ(session.openDialogIndex(), 2);
    session.openChooserConfirmed();
    EXPECT_EQ(session.openDialogIndex(), 0);
}

// The parts add up over several opens, in this test steps, then actions, then settings. Until the
// last is there, a save returns Incomplete, and the check on out.cat shows that it creates no
// file.
TEST_F(FileSessionTest, SaveNeedsAllThreeParts) {
    auto result = session.saveCatalogue(dir.file("out.cat"), program);
    EXPECT_EQ(result.status, FileSession::SaveStatus::Incomplete);
    EXPECT_EQ(result.error.rfind("打开文件不全\n", 0), 0u) << result.error;  // then what is missing
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.cat")));

    open("a.cha", test::chainFile(samples(2), 144));
    open("a.cfs", actionGroupsBytes(fullProgram(0).actionGroups));
    EXPECT_EQ(session.loadedParts(), kStepsLoaded | kActionsLoaded);
    EXPECT_EQ(session.saveCatalogue(dir.file("out.cat"), program).status,
              FileSession::SaveStatus::Incomplete);
    open("a.set", settingsFile());
    EXPECT_EQ(session.saveCatalogue(dir.file("out.cat"), program).status,
              FileSession::SaveStatus::Saved);
    EXPECT_EQ(common::readFile(dir.file("out.cat")), buildCatalogue(program));
}

TEST_F(FileSessionTest, ACatalogueLoadsAllParts) {
    open("a.CAT", buildCatalogue(fullProgram(1)));
    EXPECT_EQ(session.loadedParts(), kAllPartsLoaded);
    EXPECT_TRUE(session.canSaveCatalogue());
}

TEST_F(FileSessionTest, ABadFileIsReportedByNameAndLoadsNothing) {
    auto result = open("bad.cha", patched(test::chainFile(samples(1), 144), 2, 300, 2));
    EXPECT_FALSE(result.kind);
    EXPECT_NE(result.error.find("bad.cha"), std::string::npos);
    EXPECT_NE(result.error.find("超出0到200的范围"), std::string::npos);
    EXPECT_EQ(session.loadedParts(), 0);
    EXPECT_EQ(program.stepCount, 0);
    // Calls the session directly, since the fixture's open() would create the file.
    result = session.open(dir.file("missing.cfs"), program);
    EXPECT_NE(result.error.find("missing.cfs"), std::string::npos);
}

// The stored 40000 is read as unsigned and named as such in the message; as a signed 16-bit number
// it would be -25536.
TEST_F(FileSessionTest, ANeedleCountTheCatalogueCannotHoldIsReportedByName) {
    auto result = open("wide.cha", patched(test::chainFile(samples(1), 144), 8, 40000, 2));
    EXPECT_FALSE(result.kind);
    EXPECT_NE(result.error.find("wide.cha"), std::string::npos);
    EXPECT_NE(result.error.find("总针数40000超出1到32767"), std::string::npos);
    EXPECT_EQ(session.loadedParts(), 0);
    EXPECT_EQ(session.openDialogIndex(), 1);  // advanced by the chooser, not by the file
    EXPECT_EQ(program.totalNeedles, kDefaultTotalNeedles);
}

}  // namespace
}  // namespace chain
