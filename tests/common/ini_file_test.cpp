/*
 * Covers INI text from parsing through lookup and change to saving. Lookup ignores case and
 * surrounding blanks and yields nothing for an absent section or key. Edits keep the order of the
 * existing lines, and files on disk hold GBK while the program works in UTF-8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/ini_file.h"

namespace {

TEST(IniFile, MatchesSectionAndKeyCaseInsensitivelyAndTrims) {
    auto ini = common::IniFile::fromText(
        "; comment\r\n[Configuration]\r\n  Width =  200  \r\n"
        "height=\"300\"\r\n[Other]\r\nwidth=1\r\n");
    EXPECT_EQ(ini.value("configuration", "WIDTH"), "200");
    EXPECT_EQ(ini.value("Configuration", "Height"), "300");
    EXPECT_EQ(ini.value("Other", "Width"), "1");
    EXPECT_FALSE(ini.value("Configuration", "Machine Type"));
    EXPECT_FALSE(ini.value("Missing", "Width"));
    // The last argument caps the length, so "200" comes back as "20".
    EXPECT_EQ(ini.string("Configuration", "Width", "", 2), "20");
}

TEST(IniFile, SetValueReplacesAddsKeyAndAddsSection) {
    auto ini = common::IniFile::fromText("[A]\nx=1\ny=2\n\n[B]\nz=3\n");
    ini.setValue("a", "X", "10");
    ini.setValue("A", "w", "4");
    ini.setValue("C", "k", "v");
    // The replaced line takes the caller's spelling X; w goes after y, before the blank line, and
    // LF endings become CRLF.
    EXPECT_EQ(ini.text(), "[A]\r\nX=10\r\ny=2\r\nw=4\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v\r\n");
}

TEST(IniFile, RoundTripsChineseNamesThroughGbkOnDisk) {
    auto path = std::filesystem::temp_directory_path() / "knit_ini_test.ini";
    std::filesystem::remove(path);
    // Loading a file that does not exist gives an INI without values instead of throwing.
    EXPECT_FALSE(common::IniFile::load(path).value("配置", "宽"));
    common::IniFile ini;
    ini.setValue("配置", "宽", "144");
    ini.save(path);
    std::ifstream in(path, std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(raw, "[\xC5\xE4\xD6\xC3]\r\n\xBF\xED=144\r\n") << "GBK bytes on disk";
    EXPECT_EQ(common::IniFile::load(path).value("配置", "宽"), "144");
    std::filesystem::remove(path);
}

TEST(LeadingInteger, ConvertsLikeAtoi) {
    struct Case {
        const char* text;
        long long value;
    };
    // Parsing stops at the first non-digit; a number too large ends at the long long maximum.
    for (Case c : {Case{"144", 144},
                   {"  -12abc", -12},
                   {"abc", 0},
                   {"", 0},
                   {"+7", 7},
                   {"99999999999999999999999", 9223372036854775807}}) {
        EXPECT_EQ(common::leadingInteger(c.text), c.value) << c.text;
    }
}

}  // namespace
