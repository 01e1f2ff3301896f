#include "knitgrid/document/bitmap_export.h"

#include <algorithm>

#include "common/file_io.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

// Palette entries beyond the colour indices are greys, each byte its index.
PaletteEntry greyEntry(int index) {
    auto value = static_cast<std::uint8_t>(index);
    return {value, value, value, value};
}

// A colour-table entry as blue, green, red, 0; the blank marker is the grey
// 0xCC it is drawn as.
PaletteEntry tableEntry(Color color) {
    return {blueOf(color), greenOf(color), redOf(color), 0};
}

}  // namespace

std::vector<std::uint8_t> patternBitmapBytes(const CKnitgridDoc& doc) {
    Bitmap8 bitmap;
    bitmap.width = doc.m_width;
    bitmap.height = doc.m_height;
    bitmap.palette.resize(kBitmapPaletteSize);
    for (int i = 0; i < kBitmapPaletteSize; ++i) {
        bitmap.palette[static_cast<std::size_t>(i)] =
            i < kColorIndexCount ? tableEntry(doc.app().color(i)) : greyEntry(i);
    }
    auto width = static_cast<std::size_t>(bitmap.width);
    bitmap.pixels.resize(width * static_cast<std::size_t>(bitmap.height));
    for (int storedRow = 0; storedRow < bitmap.height; ++storedRow) {
        auto source = doc.m_pattern.begin() +
                      static_cast<std::ptrdiff_t>(doc.cellIndex(bitmap.height - 1 - storedRow, 0));
        std::copy(source, source + static_cast<std::ptrdiff_t>(width),
                  bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(storedRow * width));
    }
    return writeBitmap8(bitmap);
}

int savePatternBitmap(CKnitgridDoc& doc, const std::filesystem::path& path) {
    if (!doc.hasPicture()) return text::kNoPicture;
    common::writeFileAtomically(path, patternBitmapBytes(doc));
    doc.m_bmpPath = std::filesystem::absolute(path).string();
    return 0;
}

}  // namespace knitgrid
