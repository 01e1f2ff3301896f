#include "knitgrid/document/open_kind.h"

#include <gtest/gtest.h>

#include <vector>

namespace knitgrid {
namespace {

// A bitmap's first bytes with `bits` per pixel.
std::vector<std::uint8_t> bitmapHead(std::uint16_t bits) {
    std::vector<std::uint8_t> head(kOpenKindHeadBytes, 0);
    head[0] = 'B';
    head[1] = 'M';
    head[14] = 40;  // information header size
    head[28] = static_cast<std::uint8_t>(bits & 0xFF);
    head[29] = static_cast<std::uint8_t>(bits >> 8);
    return head;
}

struct KindCase {
    const char* suffix;
    std::vector<std::uint8_t> head;
    OpenKind kind;
};

TEST(OpenKind, ContentDecidesBeforeTheSuffix) {
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    for (const KindCase& c : {
             KindCase{"bmp", bitmapHead(8), OpenKind::Bitmap8},
             KindCase{"bmp", bitmapHead(24), OpenKind::Picture},  // through the picture import
             KindCase{"bmp", bitmapHead(4), OpenKind::Picture},
             KindCase{"png", bitmapHead(8), OpenKind::Bitmap8},  // a bitmap named .png
             KindCase{"bmp", png, OpenKind::Picture},            // a PNG named .bmp
             KindCase{"", jpeg, OpenKind::Picture}, KindCase{"hly", text, OpenKind::Hly},
             KindCase{"hly", {}, OpenKind::Hly},  // the import reports why
             KindCase{"tga", text, OpenKind::Picture}, KindCase{"txt", text, OpenKind::Unknown},
             KindCase{"bmp", {'B', 'M', 0, 0}, OpenKind::Unknown},  // too short to be a bitmap
             KindCase{"bmp", {}, OpenKind::Bitmap8},  // unreadable: the bitmap read says why
         }) {
        SCOPED_TRACE(c.suffix);
        EXPECT_EQ(openKindOf(c.suffix, c.head), c.kind);
    }
}

}  // namespace
}  // namespace knitgrid
