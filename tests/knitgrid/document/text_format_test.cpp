/*
 * Checks the filling of printf-like placeholders from a list of arguments and the splitting of
 * file dialog filters into pairs of description and pattern.
 */
#include <gtest/gtest.h>

#include "knitgrid/document/text_format.h"

namespace knitgrid {
namespace {

TEST(FormatText, FillsPlaceholdersInOrder) {
    EXPECT_EQ(formatText("File size:%dX%d", {144LL, 500LL}), "File size:144X500");
    EXPECT_EQ(formatText("圈数为：%d", {-3LL}), "圈数为：-3");
    EXPECT_EQ(formatText("*.hly(%s)", {std::string("转换文件")}), "*.hly(转换文件)");
    EXPECT_EQ(formatText("100%% %x", {}), "100% %x");
    // A placeholder without an argument becomes empty, while an unknown one such as %x or a lone %
    // at the end stays as written.
    EXPECT_EQ(formatText("%d and %d", {1LL}), "1 and ");
    EXPECT_EQ(formatText("ends with %", {1LL}), "ends with %");
}

}  // namespace
}  // namespace knitgrid

namespace knitgrid {
namespace {

TEST(SplitFileFilter, GivesDescriptionAndPatternPairs) {
    using Entries = std::vector<FileFilterEntry>;
    EXPECT_EQ(splitFileFilter("HLY Files(*.hly)|*.hly|All Files(*.*)|*.*||"),
              (Entries{{"HLY Files(*.hly)", "*.hly"}, {"All Files(*.*)", "*.*"}}));
    EXPECT_EQ(splitFileFilter("位图文件(*.bmp)|*.bmp;*.dib||"),
              (Entries{{"位图文件(*.bmp)", "*.bmp;*.dib"}}));
    // A description without a pattern after it makes no entry.
    EXPECT_EQ(splitFileFilter("Only a name"), Entries{});
    EXPECT_EQ(splitFileFilter(""), Entries{});
}

}  // namespace
}  // namespace knitgrid
