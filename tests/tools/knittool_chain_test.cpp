/*
 * Runs the tool's chain commands on a small chain, action and settings file and checks what they
 * write and print. writeThreeFiles() lays those files out with recognisable values, partly byte by
 * byte, and the tests look for the values again in the output. Written files are compared with
 * what the program's own readers and builders make of the same input, and some are also passed
 * through the info command. Failing commands are checked for their exit status and for leaving
 * outputs alone.
 */
#include <gtest/gtest.h>

#include "chain/model/chain_files.h"
#include "chain/model/mode_file.h"
#include "chain/model/program_blocks.h"
#include "chain/model/step_records.h"
#include "common/byte_writer.h"
#include "common/file_io.h"
#include "run_tool.h"

namespace {

using knittool::testing::runTool;
using knittool::testing::TempDir;
using namespace chain;

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Most values shift with n, so that a number found in a listing points to its step: size 102 is
// step 2, speed 301 is step 1. The needle 999 lies beyond the 256 needles of a track, and
// rescaling is expected to leave it as it is.
ChainStep stepNumber(int n) {
    ChainStep s;
    s.position = static_cast<std::uint8_t>(5 + n);
    s.actionGroup = static_cast<std::uint8_t>(2 + n);
    s.size = static_cast<std::uint16_t>(100 + n);
    s.speed = static_cast<std::uint16_t>(300 + n);
    s.direction = static_cast<std::uint8_t>(n == 1 ? 1 : 0);
    s.grad1 = -4;
    s.feeders[0] = {static_cast<std::uint16_t>(20 + n), 1, 5};
    s.yarns[2] = {999, 2, 0};
    s.posPos = -33;
    s.oil = 1;
    return s;
}

// Chain, action and settings files with values worth finding again.
struct ThreeFiles {
    std::filesystem::path cha, cfs, set;
};

// The offsets are those the program's readers expect, so a change to a file layout has to be
// repeated here.
ThreeFiles writeThreeFiles(const TempDir& dir) {
    common::ByteWriter cha(308);
    // The field holds the index of the last step, 2, for three steps.
    cha.i16At(2, 2);  // three steps
    cha.u16At(8, 144);
    // Holds the header length, which is also where the first step record begins.
    cha.u32At(14, 308);
    // Records of 64 bytes follow the header without gaps, at 308, 372 and 436.
    for (int i = 0; i < 3; ++i)
        cha.bytesAt(308 + 64 * static_cast<std::size_t>(i), writeChaStepRecord(stepNumber(i)));

    ChainProgram groups;
    groups.actionGroups[2].actions[0] = {5, 3, 120};
    groups.actionGroups[2].tracks = {1, 2, 3, 4, 5, 6};

    common::ByteWriter set(4096);
    // A valve takes four bytes, so valve 5 starts at 16, with its letter at 17 and its angle at
    // 18.
    set.u8At(4 * 4 + 1, 'I');
    set.i16At(4 * 4 + 2, -25);  // valve 5
    // Base angles are two bytes wide: offset 12 is the seventh entry, the last one in the listing
    // checked below.
    set.i16At(512 + 12, 321);   // MAIN base angle
    set.i16At(570, 17);         // zeroPos
    // 18 bytes of 8 bits cover the 144 needles. 0x55 is 01010101, and the highest bit belongs to
    // the first needle, which is why the run starts with 0.
    for (std::size_t k = 0; k < 18; ++k)
        set.u8At(2048 + k, 0x55);  // track 1: 0, 1, 0, 1 …

    ThreeFiles files{dir / "a.cha", dir / "b.cfs", dir / "c.set"};
    common::writeFileAtomically(files.cha, cha.data());
    common::writeFileAtomically(files.cfs, actionGroupsBytes(groups.actionGroups));
    common::writeFileAtomically(files.set, set.data());
    return files;
}

std::string assembleArgs(const ThreeFiles& f, const std::filesystem::path& out) {
    return "chain assemble --cha " + quoted(f.cha) + " --cfs " + quoted(f.cfs) + " --set " +
           quoted(f.set) + " " + quoted(out);
}

TEST(KnittoolChain, AssembleWritesTheCatalogueOfTheThreeFiles) {
    TempDir dir("knittool_chain_assemble");
    const ThreeFiles files = writeThreeFiles(dir);
    const auto out = dir / "out.cat";
    auto run = runTool(assembleArgs(files, out));
    ASSERT_EQ(run.status, 0) << run.out;

    // Reads the three files into one program the way the command should, then compares the whole
    // catalogue byte for byte.
    ChainProgram expected;
    readChainFile(common::readFile(files.cha), expected);
    readActionFile(common::readFile(files.cfs), expected);
    readSettingsFile(common::readFile(files.set), expected);
    EXPECT_EQ(common::readFile(out), buildCatalogue(expected));

    auto info = runTool("chain info --json " + quoted(out));
    ASSERT_EQ(info.status, 0) << info.out;
    const std::string& j = info.out;
    EXPECT_TRUE(contains(j, "\"stepCount\": 3"));
    EXPECT_TRUE(contains(j, "\"totalNeedles\": 144"));
    // The listing is searched for values from different steps: position 5 + 2 and needle 20 + 2
    // come from the last step, speed 300 + 1 and the direction from the middle one.
    EXPECT_TRUE(contains(j, "\"position\": \"7 Weave Leg\""));
    EXPECT_TRUE(contains(j, "\"size\": 102"));
    EXPECT_TRUE(contains(j, "\"speed\": 301"));
    EXPECT_TRUE(contains(j, "\"direction\": \"1 Upper Picker\""));
    EXPECT_TRUE(contains(j, "\"grad1\": -4"));
    EXPECT_TRUE(contains(j, "\"MM-1\": [22, 1, 5]"));
    EXPECT_TRUE(contains(j, "\"3C\": [999, 2, 0]"));
    EXPECT_TRUE(contains(j, "\"posPos\": -33"));
    EXPECT_TRUE(contains(j, "\"tracks\": [1, 2, 3, 4, 5, 6]"));
    EXPECT_TRUE(contains(j, "\"io\": \"3 IN->\""));
    EXPECT_TRUE(contains(j, "\"angle\": 120"));
    // Matching the lines as one block, indentation included, ties the letter and the angle to this
    // valve; the angle alone could belong to another.
    EXPECT_TRUE(contains(
        j, "\"name\": \"Half Terry Sinker Cam\",\n      \"io\": \"I\",\n      \"angle\": -25"));
    EXPECT_TRUE(contains(j, "\"jacBaseAngles\": [0, 0, 0, 0, 0, 0, 321]"));
    EXPECT_TRUE(contains(j, "\"zeroPos\": 17"));
    std::string track1;
    for (int k = 0; k < 144; ++k)
        track1 += k % 2 ? '1' : '0';
    // A track always lists 256 needles: the 144 in use, then 112 zeros.
    EXPECT_TRUE(contains(j, "\"1\": \"" + track1 + std::string(112, '0') + "\""));
    // Stored and computed checksums agree in a written catalogue.
    const auto bytes = common::readFile(out);
    // The checksum is stored low byte first at offset 2: bytes 0x34 and 0x12 would read as 0x1234,
    // that is 4660.
    const auto sum = std::to_string(bytes[2] | bytes[3] << 8);
    EXPECT_TRUE(
        contains(j, "\"checksum\": {\n    \"stored\": " + sum + ",\n    \"computed\": " + sum));
}

TEST(KnittoolChain, ModeSavesEveryStep) {
    TempDir dir("knittool_chain_mode");
    const ThreeFiles files = writeThreeFiles(dir);
    const auto out = dir / "steps.mod";
    auto run = runTool("chain mode " + quoted(files.cha) + " " + quoted(out));
    ASSERT_EQ(run.status, 0) << run.out;
    ChainProgram program;
    readChainFile(common::readFile(files.cha), program);
    EXPECT_EQ(common::readFile(out), buildModeFile(program));
    // A mode file is bare step records with no header, here 192 bytes.
    EXPECT_EQ(common::readFile(out).size(), 3u * 64);

    auto info = runTool("chain info " + quoted(out));
    EXPECT_EQ(info.status, 0);
    EXPECT_TRUE(contains(info.out, "records: 3")) << info.out;
}

TEST(KnittoolChain, RescaleSpreadsTracksAndOptionallySteps) {
    TempDir dir("knittool_chain_rescale");
    const ThreeFiles files = writeThreeFiles(dir);
    const auto cat = dir / "in.cat";
    ASSERT_EQ(runTool(assembleArgs(files, cat)).status, 0);
    // The tracks must come out the same in both runs; just the needles in the steps depend on the
    // option.
    for (bool withSteps : {false, true}) {
        const auto out = dir / (withSteps ? "with.cat" : "without.cat");
        auto run = runTool("chain rescale " + quoted(cat) + " --needles 168 " +
                           (withSteps ? "--with-steps " : "") + quoted(out));
        ASSERT_EQ(run.status, 0) << run.out;
        ChainProgram p;
        readCatalogueFile(common::readFile(out), p);
        EXPECT_EQ(p.totalNeedles, 168);
        // The alternation has to run on to needle 167, and the needles from 168 up stay 0.
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ(p.needleSelection.tracks[0][static_cast<std::size_t>(k)], k < 168 ? k % 2 : 0)
                << k;
        // Whole-number division: 20 * 168 / 144 = 3360 / 144 = 23, the remainder dropped.
        EXPECT_EQ(p.steps[0].feeders[0].needle, withSteps ? 20 * 168 / 144 : 20);
        EXPECT_EQ(p.steps[0].yarns[2].needle, 999);
    }
}

TEST(KnittoolChain, InfoReadsEveryKind) {
    TempDir dir("knittool_chain_info");
    const ThreeFiles files = writeThreeFiles(dir);
    common::ByteWriter mtr(30);
    // As in the chain file, a header field holds the header length, 30. The first name begins two
    // bytes after it and is listed as valve 1.
    mtr.u32At(26, 30);
    mtr.bytesAt(30 + 2, std::vector<std::uint8_t>{'C', 'a', 'm'});
    common::writeFileAtomically(dir / "temp.mtr", mtr.data());
    EXPECT_TRUE(contains(runTool("chain info " + quoted(files.cha)).out, "headerImageKept: yes"));
    EXPECT_TRUE(contains(runTool("chain info " + quoted(files.cfs)).out, "kind: action file"));
    EXPECT_TRUE(contains(runTool("chain info " + quoted(files.set)).out, "zeroPos: 17"));
    auto names = runTool("chain info " + quoted(dir / "temp.mtr"));
    EXPECT_EQ(names.status, 0);
    EXPECT_TRUE(contains(names.out, "- valve: 1; name: Cam")) << names.out;
}

// Exit status 1 is expected for files that are missing or hold the wrong thing, and 2 for a
// command line that is wrong or incomplete.
TEST(KnittoolChain, BadInputsAndUsage) {
    TempDir dir("knittool_chain_status");
    const ThreeFiles files = writeThreeFiles(dir);
    auto bad = common::readFile(files.cha);
    // Low byte first, 44 + 1 * 256 = 300, while the file still holds three records.
    bad[2] = 44;  // 300 steps
    bad[3] = 1;
    common::writeFileAtomically(dir / "bad.cha", bad);
    common::writeFileAtomically(dir / "keep.cat", std::vector<std::uint8_t>{1, 2, 3});
    const ThreeFiles badSteps{dir / "bad.cha", files.cfs, files.set};
    // The chain and action files change places, so the refusal has to come from their contents.
    const ThreeFiles swapped{files.cfs, files.cha, files.set};
    struct Case {
        std::string args;
        int status;
        std::filesystem::path output;  // must not be created
    };
    // The rescale to 77 needles expects 2 although keep.cat, with its three bytes, is no catalogue
    // either: the bad needle count takes precedence over the bad file.
    const Case cases[] = {
        {assembleArgs(badSteps, dir / "o1.cat"), 1, dir / "o1.cat"},
        {assembleArgs(swapped, dir / "o2.cat"), 1, dir / "o2.cat"},
        {"chain mode " + quoted(files.cfs) + " " + quoted(dir / "o3.mod"), 1, dir / "o3.mod"},
        {"chain mode " + quoted(dir / "missing.cha") + " " + quoted(dir / "o4.mod"), 1,
         dir / "o4.mod"},
        {"chain rescale " + quoted(files.cha) + " --needles 150 " + quoted(dir / "o5.cat"), 1,
         dir / "o5.cat"},
        {"chain rescale " + quoted(dir / "keep.cat") + " --needles 77 " + quoted(dir / "o6.cat"), 2,
         dir / "o6.cat"},
        {"chain assemble --cha " + quoted(files.cha) + " " + quoted(dir / "o7.cat"), 2,
         dir / "o7.cat"},
        {"chain info " + quoted(dir / "bad.cha"), 1, {}},
        {"chain info " + quoted(dir / "notes.txt"), 1, {}},
        {"chain info", 2, {}},
        {"chain", 2, {}},
    };
    for (const Case& c : cases) {
        auto run = runTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
        EXPECT_FALSE(run.out.empty()) << c.args;
        // The info cases and the bare command name no output, so their path is empty and there is
        // nothing to look for.
        if (!c.output.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.output)) << c.args;
        }
    }
    // The message has to name the file at fault, since three input files are given at once.
    EXPECT_TRUE(contains(runTool(assembleArgs(badSteps, dir / "o1.cat")).out, "bad.cha"));
    // A failed command leaves an existing output as it was.
    EXPECT_EQ(runTool(assembleArgs(badSteps, dir / "keep.cat")).status, 1);
    EXPECT_EQ(common::readFile(dir / "keep.cat"), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
