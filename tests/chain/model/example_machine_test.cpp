// The example machine folder is what its generator writes, and chain reads
// it without complaint.

#include <gtest/gtest.h>

#include "chain/model/chain_editor.h"
#include "chain/model/machine_type.h"
#include "common/file_io.h"
#include "examples/machine/machine_folder.h"
#include "tests/chain/model/test_support.h"

namespace chain {
namespace {

// The folder is set by the build, so the test does not depend on the working directory.
const std::filesystem::path kFolder = KNIT_EXAMPLE_MACHINE_DIR;
constexpr std::size_t kMaxFile = 1 << 20;

TEST(ExampleMachine, TheFolderIsWhatItsGeneratorWrites) {
    test::TempDir dir;
    // Writes a fresh copy to a temporary folder and compares it byte for byte with the stored one.
    // After a change to the generator, the stored files have to be written again or this test
    // fails.
    example::writeMachineFolder(dir.path());
    for (const char* name : {"temp.mtr", "sock.cha", "sock.cfs", "sock.set", "sock.cat"}) {
        EXPECT_EQ(common::readFile(dir.file(name), kMaxFile),
                  common::readFile(kFolder / name, kMaxFile))
            << name << ": run make_machine in examples/machine";
    }
    // The u8 literal makes the path from UTF-8, independent of the system's narrow code page.
    const std::filesystem::path ini(u8"配置.ini");
    EXPECT_EQ(common::readFile(dir.path() / ini, kMaxFile),
              common::readFile(kFolder / ini, kMaxFile));
}

TEST(ExampleMachine, ChainOpensItCleanly) {
    ASSERT_EQ(readMachineType(kFolder), 6);
    // One editor collects the three single files, another opens the catalogue; both ways must lead
    // to the same steps count, action groups and needle selection.
    ChainEditor single(6);
    EXPECT_EQ(single.loadValveNames(kFolder), "");
    EXPECT_EQ(single.program().valveName(24), "主门");
    for (const char* name : {"sock.cha", "sock.cfs", "sock.set"}) {
        const auto result = single.openFile(kFolder / name);
        EXPECT_TRUE(result.error.empty()) << name << ": " << result.error;
        EXPECT_TRUE(result.outOfRange.empty()) << name << ": " << result.outOfRange;
    }
    ChainEditor whole(6);
    const auto result = whole.openFile(kFolder / "sock.cat");
    EXPECT_TRUE(result.outOfRange.empty()) << result.outOfRange;
    EXPECT_EQ(whole.program(), example::sockProgram());
    EXPECT_EQ(single.program().stepCount, whole.program().stepCount);
    EXPECT_EQ(single.program().actionGroups, whole.program().actionGroups);
    EXPECT_EQ(single.program().needleSelection, whole.program().needleSelection);
    // Holds because the same editor received all three parts in the loop above.
    EXPECT_TRUE(single.files().canSaveCatalogue());
}

}  // namespace
}  // namespace chain
