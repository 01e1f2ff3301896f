/*
 * Checks the table of program texts twice over: as a raw file, split here independently of the
 * program, and through the lookup functions. A line holds a base id, the Chinese text and the
 * English text, separated by tabs. The lookups take either a full id, which already includes the
 * language, or a language index together with a base id.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

// The path is a string macro that the build has to define.
const char* const kTablePath = KNIT_TEXT_TABLE;

struct TableLine {
    int base;
    std::vector<std::string> fields;
};

std::vector<TableLine> readTableLines() {
    std::ifstream in(kTablePath);
    // A fatal assertion is not possible in a function that returns a value; the caller's check for
    // an empty list stops the test instead.
    EXPECT_TRUE(in) << kTablePath;
    std::vector<TableLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        // Reads the digits up to the first tab, and throws if the line does not start with a
        // number.
        TableLine parsed{std::stoi(line), {}};
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos;
             tab = line.find('\t', start)) {
            parsed.fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        // Adds what follows the last tab, so two tabs give three fields and an empty text still
        // counts as a field.
        parsed.fields.push_back(line.substr(start));
        lines.push_back(parsed);
    }
    return lines;
}

TEST(TextTable, EveryLineHasAnIdAndBothTexts) {
    std::set<int> seen;
    std::vector<TableLine> lines = readTableLines();
    ASSERT_FALSE(lines.empty());
    for (const TableLine& line : lines) {
        SCOPED_TRACE(line.base);
        ASSERT_EQ(line.fields.size(), 3u);
        // Catches what stoi lets pass, such as a leading zero or letters after the digits.
        EXPECT_EQ(line.fields[0], std::to_string(line.base));
        EXPECT_TRUE(seen.insert(line.base).second) << "id listed twice";
        // English ids are the base id plus a fixed step (2150 and 3150 below), so keeping base ids
        // within 2000 to 2999 stops the two languages from overlapping.
        EXPECT_GE(line.base, 2000);
        EXPECT_LT(line.base, 3000);
        EXPECT_FALSE(line.fields[1].empty());
        EXPECT_FALSE(line.fields[2].empty());
        EXPECT_FALSE(textById(line.base).empty());
        EXPECT_FALSE(textById(line.base + kLanguageIdStep).empty());
    }
}

// Every base id the program loads has a text in both languages.
TEST(TextTable, HoldsEveryUsedId) {
    // Lists base ids only; both languages are looked up for each. An id newly used by the program
    // has to be added here to be covered.
    std::vector<int> used;
    for (int id = 2000; id <= 2019; ++id)
        used.push_back(id);
    for (int id = 2037; id <= 2085; ++id)
        used.push_back(id);
    for (int id = 2140; id <= 2163; ++id)
        used.push_back(id);
    for (int id : {2023,
                   2024,
                   2025,
                   2028,
                   2094,
                   2107,
                   2111,
                   2112,
                   2113,
                   2114,
                   2117,
                   2118,
                   2123,
                   2124,
                   2125,
                   2126,
                   2127,
                   2128,
                   2129,
                   2130,
                   2131,
                   text::kSizeOutOfRange,
                   text::kBadHlyFile,
                   text::kSizeTooLarge}) {
        used.push_back(id);
    }
    for (int id : used) {
        EXPECT_FALSE(textFor(kLanguageChinese, id).empty()) << id;
        EXPECT_FALSE(textFor(kLanguageEnglish, id).empty()) << id;
    }
}

// The id includes the language: 2150 is the Chinese text and 3150 the English one of the same
// entry.
struct ExactText {
    int fullId;
    const char* text;
};

class ExactTexts : public testing::TestWithParam<ExactText> {};

TEST_P(ExactTexts, MatchByteForByte) {
    EXPECT_EQ(textById(GetParam().fullId), GetParam().text);
}

// The comparison is exact, double spaces and punctuation included, so changing one of these texts
// in the table means changing it here too.
INSTANTIATE_TEST_SUITE_P(
    Table, ExactTexts,
    testing::Values(ExactText{3150, "Have you  created no new file!"},
                    ExactText{2150, "您是否没有新建文件！"}, ExactText{2019, "关于KnitGrid(&A)…"},
                    ExactText{3019, "About KnitGrid(&A)..."},
                    ExactText{2147, "起始位置,80;终止位置,80;圈数,80"},
                    ExactText{3155, "HLY Files(*.hly)|*.hly|All Files(*.*)|*.*||"},
                    ExactText{3152, "Have you imported bmp file?Program have not detected bitmap!"},
                    ExactText{2069, "文件大小：%dX%d"}, ExactText{3072, "Truck"},
                    ExactText{3127, "Character Addtion"}, ExactText{2111, "宽："}));

TEST(TextTable, LanguageIndexSelectsTheText) {
    EXPECT_EQ(textFor(kLanguageChinese, text::kPrompt), "提示");
    EXPECT_EQ(textFor(kLanguageEnglish, text::kPrompt), "Prompt");
    // An index without texts of its own reads the Chinese ones.
    EXPECT_EQ(textFor(7, text::kPrompt), "提示");
    // An id that is not in the table gives an empty text and no error.
    EXPECT_TRUE(textFor(kLanguageEnglish, 2099).empty());
}

}  // namespace
}  // namespace knitgrid
