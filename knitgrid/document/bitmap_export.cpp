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

void writePatternBitmap(const CKnitgridDoc& doc, const common::ByteSink& sink) {
    std::vector<PaletteEntry> palette(kBitmapPaletteSize);
    for (int i = 0; i < kBitmapPaletteSize; ++i) {
        palette[static_cast<std::size_t>(i)] =
            i < kColorIndexCount ? tableEntry(doc.app().color(i)) : greyEntry(i);
    }
    // Stored row 0 is the picture's bottom row; the rows go straight from
    // the pattern layer into the file.
    writeBitmap8Rows(
        doc.m_width, doc.m_height, palette,
        [&doc](int storedRow) {
            return doc.m_pattern.data() + doc.cellIndex(doc.m_height - 1 - storedRow, 0);
        },
        sink);
}

std::vector<std::uint8_t> patternBitmapBytes(const CKnitgridDoc& doc) {
    std::vector<std::uint8_t> file;
    writePatternBitmap(doc, common::appendTo(file));
    return file;
}

int savePatternBitmap(CKnitgridDoc& doc, const std::filesystem::path& path) {
    if (!doc.hasPicture()) return text::kNoPicture;
    common::writeFileAtomically(
        path, [&doc](const common::ByteSink& sink) { writePatternBitmap(doc, sink); });
    doc.m_bmpPath = std::filesystem::absolute(path).string();
    return 0;
}

}  // namespace knitgrid
