#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    app.m_defaultWidth = 1;
    readSetupIni(app, m_path);
    EXPECT_EQ(app.m_defaultWidth, 144);
    EXPECT_EQ(app.m_defaultHeight, 500);
    EXPECT_EQ(app.m_defaultMachineType, 6);
}

TEST_F(SetupIni, KeysFollowTheLanguageAndMissingKeysReadZero) {
    common::IniFile ini;
    ini.setValue("配置", "宽", "200");
    ini.setValue("配置", "高", "300abc");
    ini.save(m_path);

    AppState chinese;
    readSetupIni(chinese, m_path);
    EXPECT_EQ(chinese.m_defaultWidth, 200);
    EXPECT_EQ(chinese.m_defaultHeight, 300);
    EXPECT_EQ(chinese.m_defaultMachineType, 0) << "a missing key reads 0, not the default";

    AppState english;
    english.setLanguageIndex(kLanguageEnglish);
    readSetupIni(english, m_path);
    EXPECT_EQ(english.m_defaultWidth, 0);
    EXPECT_EQ(english.m_defaultHeight, 0);
}

TEST_F(SetupIni, CloseWritesTheGridSizeAndTheStartupMachineType) {
    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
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
