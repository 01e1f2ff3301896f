#include <gtest/gtest.h>

#include "chain/model/chain_editor.h"
#include "chain/model/chain_files.h"
#include "test_support.h"

namespace chain {
namespace {

// "Open..." as the window runs it: one call once the chooser was confirmed.
TEST(OpenCommand, EveryConfirmedChooserMovesThePreselectionOn) {
    test::TempDir dir;
    ChainEditor editor;
    FileSession& files = editor.files();
    EXPECT_EQ(files.openPreselectedFilter(), 1);
    EXPECT_EQ(files.openDefaultExtension(), "cha");

    // Nothing chosen, or a name of no known kind: nothing read, the index moves.
    EXPECT_FALSE(editor.openChosenFile({}).kind);
    EXPECT_EQ(files.openPreselectedFilter(), 2);
    EXPECT_FALSE(editor.openChosenFile(dir.write("x.Cha", test::chainFile({}, 144))).kind);
    EXPECT_EQ(files.openPreselectedFilter(), 3);

    // A chain file sets the chooser on action files, whatever it held.
    ChainStep step = test::sampleStep(3);
    auto result = editor.openChosenFile(dir.write("a.cha", test::chainFile({step}, 144)));
    EXPECT_EQ(result.kind, FileKind::Chain);
    EXPECT_EQ(files.openPreselectedFilter(), 2);
    EXPECT_EQ(files.openDefaultExtension(), "cfs");
    EXPECT_EQ(editor.currentStep(), 1);

    // A catalogue keeps the index as the chooser advanced it.
    ChainProgram source;
    source.stepCount = 1;
    editor.openChosenFile(dir.write("b.cat", buildCatalogue(source)));
    EXPECT_EQ(files.openPreselectedFilter(), 3);
    EXPECT_EQ(files.loadedParts(), kAllPartsLoaded);
}

TEST(OpenCommand, AFileThatCannotBeReadIsNamedInTheError) {
    test::TempDir dir;
    ChainEditor editor;
    const auto missing = dir.file("gone.cfs");
    auto result = editor.openChosenFile(missing);
    EXPECT_FALSE(result.kind);
    EXPECT_NE(result.error.find(missing.string()), std::string::npos);
    EXPECT_EQ(editor.files().loadedParts(), 0);
}

}  // namespace
}  // namespace chain
