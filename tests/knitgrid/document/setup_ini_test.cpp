/*
 * Checks how the default grid size and machine type are read from and written to setup.ini, and
 * which of two places that file is taken from. Reading fills the application state with keys that
 * depend on its language, so the language has to be set first; writing takes the size from the
 * document. The place is decided by chooseSetupIni from plain flags, while findSetupIni works from
 * the real folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "common/ini_file.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/setup_ini.h"

namespace fs = std::filesystem;

namespace {

using namespace knitgrid;

class SetupIni : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = fs::temp_directory_path() / ("knit_setup_" + std::to_string(::getpid()) + ".ini");
        fs::remove(m_path);
    }
    void TearDown() override { fs::remove(m_path); }
    fs::path m_path;
};

TEST_F(SetupIni, MissingFileGivesTheDefaults) {
    AppState app;
    // A value other than the default shows that reading overwrites what was there even when there
    // is no file.
    app.m_defaultWidth = 1;
    readSetupIni(app, m_path);
    EXPECT_EQ(app.m_defaultWidth, 144);
    EXPECT_EQ(app.m_defaultHeight, 500);
    EXPECT_EQ(app.m_defaultMachineType, 6);
}

TEST_F(SetupIni, KeysFollowTheLanguageAndMissingKeysReadZero) {
    common::IniFile ini;
    ini.setValue("配置", "宽", "200");
    // Reading a number stops at the first character that is not a digit, so this gives 300.
    ini.setValue("配置", "高", "300abc");
    ini.save(m_path);

    AppState chinese;
    readSetupIni(chinese, m_path);
    EXPECT_EQ(chinese.m_defaultWidth, 200);
    EXPECT_EQ(chinese.m_defaultHeight, 300);
    EXPECT_EQ(chinese.m_defaultMachineType, 0) << "a missing key reads 0, not the default";

    // The file has Chinese keys alone, so for the English program every key is missing. That gives
    // 0, unlike a missing file, which gives 144 and 500.
    AppState english;
    english.setLanguageIndex(kLanguageEnglish);
    readSetupIni(english, m_path);
    EXPECT_EQ(english.m_defaultWidth, 0);
    EXPECT_EQ(english.m_defaultHeight, 0);
}

TEST_F(SetupIni, CloseWritesTheGridSizeAndTheStartupMachineType) {
    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    // The startup type that must end up in the file, although the document is switched to type 7
    // before the second write.
    app.m_defaultMachineType = 5;
    CKnitgridDoc doc(app);
    writeSetupIni(doc, m_path);
    EXPECT_FALSE(fs::exists(m_path)) << "nothing is written for an empty document";

    ASSERT_EQ(doc.NewFile(200, 300), SizeCheck::Ok);
    doc.ApplyMachineType(7);
    writeSetupIni(doc, m_path);
    auto ini = common::IniFile::load(m_path);
    EXPECT_EQ(ini.value("Configuration", "Width"), "200");
    EXPECT_EQ(ini.value("Configuration", "Height"), "300");
    EXPECT_EQ(ini.value("Configuration", "Machine Type"), "5");
}

}  // namespace

namespace {

// Where setup.ini is read and written: the program folder's copy while the
// folder can be written, otherwise the user's; the user's copy first
// whenever it is there.
TEST(SetupIniPlace, ProgramFolderWhileWritableUserCopyFirst) {
    const fs::path program = "/opt/knit";
    const fs::path user = "/home/u/.config/Knitgrid";
    struct Case {
        bool writable;
        bool userCopy;
        fs::path read;
        fs::path write;
    };
    // In the third case reading and writing part ways: the program folder's values are read, but
    // changes go to the user's copy. Once that copy exists the fourth case applies and both use
    // it.
    const Case cases[] = {
        {true, false, program / "setup.ini", program / "setup.ini"},
        {true, true, user / "setup.ini", user / "setup.ini"},
        {false, false, program / "setup.ini", user / "setup.ini"},
        {false, true, user / "setup.ini", user / "setup.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "writable " << c.writable << ", user copy " << c.userCopy);
        SetupIniPlaces places = chooseSetupIni(program, user, c.writable, c.userCopy);
        EXPECT_EQ(places.read, c.read);
        EXPECT_EQ(places.write, c.write);
    }
    // Without a user folder the program folder's copy serves, writable or not.
    SetupIniPlaces none = chooseSetupIni(program, {}, false, false);
    EXPECT_EQ(none.read, program / "setup.ini");
    EXPECT_EQ(none.write, program / "setup.ini");
}

// The file system asked: a user copy found is read first; a program
// folder's setup.ini that may not be written sends the writes to the user.
TEST(SetupIniPlace, FindAsksTheFileSystem) {
    const fs::path root =
        fs::temp_directory_path() / ("knit_setup_place_" + std::to_string(::getpid()));
    const fs::path program = root / "program";
    const fs::path user = root / "user";
    fs::create_directories(program);
    fs::create_directories(user);
    // The content does not matter here, since the choice depends on which files exist and can be
    // written.
    std::ofstream(program / "setup.ini") << "[x]\n";
    EXPECT_EQ(findSetupIni(program, user).write, program / "setup.ini");
    std::ofstream(user / "setup.ini") << "[x]\n";
    EXPECT_EQ(findSetupIni(program, user).read, user / "setup.ini");
    // Without this the user's copy would still come first and hide the effect of the
    // write-protected program file.
    fs::remove(user / "setup.ini");
    if (::geteuid() != 0) {  // the superuser writes anything
        // Leaves the file readable but not writable, so it still serves for reading while writes
        // go to the user's folder.
        fs::permissions(program / "setup.ini", fs::perms::owner_read);
        SetupIniPlaces places = findSetupIni(program, user);
        EXPECT_EQ(places.read, program / "setup.ini");
        EXPECT_EQ(places.write, user / "setup.ini");
        fs::permissions(program / "setup.ini", fs::perms::owner_all);
    }
    fs::remove_all(root);
}

}  // namespace
