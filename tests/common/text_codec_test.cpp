/*
 * Checks GBK and UTF-8 conversion both ways, with damaged bytes becoming U+FFFD or "?".
 */
#include <gtest/gtest.h>

#include "common/text_codec.h"

namespace {

TEST(TextCodec, ConvertsBetweenGbkAndUtf8) {
    EXPECT_EQ(common::utf8ToGbk("配置"), "\xC5\xE4\xD6\xC3");
    EXPECT_EQ(common::gbkToUtf8("\xC5\xE4\xD6\xC3"), "配置");
    EXPECT_EQ(common::gbkToUtf8("plain"), "plain");
}

TEST(TextCodec, ReplacesBrokenSequencesInsteadOfFailing) {
    EXPECT_EQ(common::gbkToUtf8("a\xC5"), "a\xEF\xBF\xBD") << "truncated double byte";
    // The literal is split because \xFF followed by b would be read as one longer hex escape.
    EXPECT_EQ(common::utf8ToGbk("a\xFF"
                                "b"),
              "a?b");
}

}  // namespace
