/*
 * Exercises the folder of mode files and the editor that works on it, using real files in a
 * temporary folder. An editor is built on a folder and then opened with a list position, or -1 for
 * none; after that, modes are selected, created, drawn by pointer position, saved or brought in
 * from elsewhere. Refusals come back as a non-zero text id and leave the editor's state as it was,
 * while a file that cannot be read throws. Several tests therefore check the picture, path and
 * list again after a refused call.
 */
#include "knitgrid/view/molds/mode_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/errors.h"
#include "common/file_io.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/view/molds/mode_text_ids.h"

namespace knitgrid::view {
namespace {

namespace fs = std::filesystem;

class ModeLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Seed and test name together keep tests that run side by side out of each other's folder.
        // Removing it first clears what an aborted run with the same seed left behind.
        folder =
            fs::temp_directory_path() /
            ("mode_library_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        common::writeFileAtomically(folder / name, bytes);
    }
    fs::path folder;
};

TEST_F(ModeLibraryTest, ListsOnlyBitmapFilesSorted) {
    std::vector<std::uint8_t> any = writeModeFile(ModePicture{1, 1, {0}});
    for (const char* name : {"b.bmp", "A.bmp", "c.BMP", "notes.txt", "bmp"})
        put(name, any);
    // A directory with a matching name must not be listed, as it could not be opened as a mode.
    fs::create_directory(folder / "d.bmp");
    EXPECT_EQ(listModeFiles(folder), (std::vector<std::string>{"A.bmp", "b.bmp", "c.BMP"}));
    EXPECT_TRUE(listModeFiles(folder / "missing").empty());
    EXPECT_EQ(modeFolder("/opt/knit"), fs::path("/opt/knit/bmp"));
}

TEST(ModeNameTest, OnlyPlainFileNamesAreAccepted) {
    for (const char* good : {"flower", "花型1", "a.b", "x y"}) {
        EXPECT_TRUE(isValidModeName(good)) << good;
    }
    // Besides separators and wildcards, the list covers names Windows treats specially: devices
    // such as con and nul, even with an extension, and names ending in a dot or a space.
    for (const char* bad :
         {"", "../evil", "a/b", "a\\b", "C:x", "..", "a..b", "x?", "x*", "<x>", "a|b", "q\"",
          "tab\there", "con", "LPT1", "nul.txt", "name.", "name "}) {
        EXPECT_FALSE(isValidModeName(bad)) << bad;
    }
    EXPECT_FALSE(isValidModeName(std::string(300, 'a')));
}

TEST_F(ModeLibraryTest, OpeningLoadsTheRememberedEntryAndDeeperFilesAreRefused) {
    ModePicture cross{3, 3, {255, 0, 255, 0, 0, 0, 255, 0, 255}};
    put("cross.bmp", writeModeFile(cross));
    std::vector<std::uint8_t> deep = writeModeFile(ModePicture{1, 1, {0}});
    // Offset 28 is the low byte of the bitmap's bits-per-pixel field, so the file now claims 24
    // bits and is refused by its header alone.
    deep[28] = 24;
    put("deep.bmp", deep);

    ModeEditor editor(folder);
    // Opening with -1 succeeds without loading anything, so there is no picture and nothing to
    // take.
    EXPECT_EQ(editor.open(-1), 0);
    EXPECT_TRUE(editor.picture().empty());
    EXPECT_FALSE(editor.take().has_value());

    EXPECT_EQ(editor.open(0), 0);
    EXPECT_EQ(editor.picture(), cross);
    EXPECT_EQ(editor.currentPath(), folder / "cross.bmp");
    // Names are sorted, so position 0 is cross.bmp and position 1 the refused deep.bmp.
    EXPECT_EQ(editor.select(1), text::kNot256Colors);
    EXPECT_EQ(editor.picture(), cross);
    // A save now writes the mode shown back to its own file, not over the
    // refused one.
    EXPECT_EQ(editor.currentPath(), folder / "cross.bmp");
    std::optional<TakenMode> taken = editor.take();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->mode, modeOf(cross));
    EXPECT_EQ(taken->listPosition, 0);

    // The list still names the file after it is deleted here. Selecting it throws instead of
    // returning a text id.
    fs::remove(folder / "cross.bmp");
    EXPECT_THROW(editor.select(0), common::FileError);
}

TEST_F(ModeLibraryTest, DialogPixelsSetAndClearCells) {
    ModeEditor editor(folder);
    editor.open(-1);
    EXPECT_FALSE(editor.leftRelease(5, 5));  // no mode yet
    ASSERT_EQ(editor.newMode(3, 2, "m"), 0);
    // Cells are 16 pixels apart after an offset of 15, but a point inside that offset, such as (5,
    // 5) or (14, 0), still counts for the first cell.
    EXPECT_TRUE(editor.leftRelease(5, 5));
    EXPECT_EQ(editor.picture().pixels[0], kModeSetPixel);
    EXPECT_TRUE(editor.rightPress(14, 0));
    EXPECT_EQ(editor.picture().pixels[0], kModeClearPixel);
    // This is the point (47, 46): column (47 - 15) / 16 = 2 and row (46 - 15) / 16 = 1, so the
    // pixel index is 1 × 3 + 2 = 5.
    EXPECT_TRUE(editor.leftRelease(15 + 2 * 16, 15 + 16 + 15));
    EXPECT_EQ(editor.picture().pixels[5], kModeSetPixel);
    // The first positions past a 3 × 2 mode are 15 + 3 × 16 = 63 across and 15 + 2 × 16 = 47 down;
    // negative ones are outside too.
    for (auto [x, y] : {std::pair{-1, 5}, std::pair{5, -1}, std::pair{63, 5}, std::pair{5, 47}}) {
        EXPECT_FALSE(editor.cellAt(x, y).has_value()) << x << "," << y;
    }
}

TEST_F(ModeLibraryTest, NewModeRefusesBadSizesAndNamesWithoutChangingAnything) {
    ModeEditor editor(folder);
    editor.open(-1);
    ASSERT_EQ(editor.newMode(2, 2, "first"), 0);
    for (auto [w, h] : {std::pair{0, 2}, std::pair{2, -1}, std::pair{257, 1}}) {
        EXPECT_EQ(editor.newMode(w, h, "x"), text::kSizeOutOfRange) << w << "x" << h;
    }
    for (const char* name : {"../escape", "sub/name", "C:\\temp\\x", ""}) {
        EXPECT_EQ(editor.newMode(3, 3, name), text::kModeNameInvalid) << name;
    }
    // The refused calls must leave the first mode's size and path in place, since a later save
    // writes to that path.
    EXPECT_EQ(editor.picture().width, 2);
    EXPECT_EQ(editor.currentPath(), folder / "first.bmp");
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.bmp"));
}

// A new mode never takes the name of one the folder holds, whatever the case:
// its save would replace that mode's file.
TEST_F(ModeLibraryTest, NewModeRefusesANameTheFolderHolds) {
    const std::vector<std::uint8_t> kept = writeModeFile(ModePicture{1, 1, {0}});
    put("taken.bmp", kept);
    ModeEditor editor(folder);
    editor.open(0);
    for (const char* name : {"taken", "Taken", "TAKEN"}) {
        EXPECT_EQ(editor.newMode(3, 3, name), text::kModeNameTaken) << name;
    }
    EXPECT_EQ(common::readFile(folder / "taken.bmp"), kept);
    EXPECT_EQ(editor.newMode(3, 3, "fresh"), 0);
}

TEST_F(ModeLibraryTest, SaveWritesTheFileAndListsANewNameOnce) {
    put("m.bmp", writeModeFile(ModePicture{1, 1, {0}}));
    ModeEditor editor(folder);
    // Position 0 is m.bmp here. Saving the new a.bmp sorts it in front, which moves the remembered
    // entry to position 1.
    editor.open(0);
    ASSERT_EQ(editor.newMode(3, 2, "a"), 0);
    editor.leftRelease(5, 5);
    ASSERT_TRUE(editor.save());
    // The second save finds the name already listed and must not add it again.
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(editor.names(), (std::vector<std::string>{"a.bmp", "m.bmp"}));
    // The remembered position still names the entry it was taken from.
    EXPECT_EQ(editor.listPosition(), 1);
    EXPECT_EQ(common::readFile(folder / "a.bmp"), writeModeFile(editor.picture()));
    EXPECT_EQ(listModeFiles(folder), editor.names());
}

}  // namespace
}  // namespace knitgrid::view

namespace knitgrid::view {
namespace {

// "打开" brings a mode file from elsewhere into the library: copied under its
// own name, a taken name numbered, the same file not copied twice, a picture
// that is no mode refused.
TEST_F(ModeLibraryTest, OpenAddsAModeFileFromAnywhere) {
    fs::path library = folder / "bmp";
    fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    std::vector<std::uint8_t> dot = writeModeFile(ModePicture{1, 1, {0}});
    std::vector<std::uint8_t> bar = writeModeFile(ModePicture{2, 1, {0, 0}});
    common::writeFileAtomically(elsewhere / "dot.bmp", dot);
    ModeEditor editor(library);  // a library folder not made yet
    editor.open(-1);
    EXPECT_EQ(editor.addFile(elsewhere / "dot.bmp"), 0);
    EXPECT_EQ(editor.names(), (std::vector<std::string>{"dot.bmp"}));
    EXPECT_EQ(editor.listPosition(), 0);
    EXPECT_EQ(editor.picture().width, 1);

    EXPECT_EQ(editor.addFile(elsewhere / "dot.bmp"), 0);  // already there
    EXPECT_EQ(editor.names().size(), 1u);
    // The source file is overwritten, so its name matches the library's copy but its bytes no
    // longer do. That difference, not the name, calls for a numbered copy.
    common::writeFileAtomically(elsewhere / "dot.bmp", bar);  // another picture, same name
    EXPECT_EQ(editor.addFile(elsewhere / "dot.bmp"), 0);
    // The numbered name sorts first because a space comes before a dot.
    EXPECT_EQ(editor.names(), (std::vector<std::string>{"dot (2).bmp", "dot.bmp"}));
    EXPECT_EQ(editor.picture().width, 2);
    EXPECT_EQ(common::readFile(library / "dot.bmp"), dot);

    std::vector<std::uint8_t> notAMode(40, 7);
    common::writeFileAtomically(elsewhere / "junk.bmp", notAMode);
    EXPECT_NE(editor.addFile(elsewhere / "junk.bmp"), 0);
    EXPECT_EQ(editor.names().size(), 2u);
    EXPECT_THROW(editor.addFile(elsewhere / "missing.bmp"), common::FileError);
}

// The starter modes go only into a library folder that does not exist: an
// existing one, even empty, is the user's.
TEST_F(ModeLibraryTest, StarterModesFillOnlyAMissingFolder) {
    // The second starter's name would lead out of the library folder. It is skipped and not
    // counted, so the install returns 1.
    std::vector<StarterMode> starters = {{"dots.bmp", writeModeFile(ModePicture{1, 1, {0}})},
                                         {"../escape.bmp", {1, 2, 3}}};
    EXPECT_EQ(installStarterModes(folder / "bmp", starters), 1);
    EXPECT_EQ(listModeFiles(folder / "bmp"), (std::vector<std::string>{"dots.bmp"}));
    EXPECT_FALSE(fs::exists(folder / "escape.bmp"));
    // Only the file goes; the empty folder stays, and its existence alone stops a second install.
    fs::remove(folder / "bmp" / "dots.bmp");
    EXPECT_EQ(installStarterModes(folder / "bmp", starters), 0);
    EXPECT_TRUE(listModeFiles(folder / "bmp").empty());
}

}  // namespace
}  // namespace knitgrid::view
