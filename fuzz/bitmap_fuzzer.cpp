// 8-bit bitmaps through the reader of both imports, then into a grid; a
// bitmap written back must read again to the same picture, and Save BMP of
// the imported grid must read back to the grid's cells. The reader that packs
// the rows inside the file's own storage must agree with the one that copies
// them, refusals included.

#include "fuzz_check.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/bitmap_export.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace {

using namespace knitgrid;

constexpr int kGridSide = 40;
using knit_fuzz::check;
using knit_fuzz::kMaxRoundTripPixels;

void checkWriteReadsBack(const Bitmap8& bitmap) {
    Bitmap8ReadResult again = readBitmap8(writeBitmap8(bitmap));
    check(again.ok() && again.bitmap.width == bitmap.width &&
          again.bitmap.height == bitmap.height && again.bitmap.pixels == bitmap.pixels);
}

void checkExportReadsBack(const CKnitgridDoc& doc) {
    Bitmap8ReadResult saved = readBitmap8(patternBitmapBytes(doc));
    check(saved.ok() && saved.bitmap.width == doc.m_width && saved.bitmap.height == doc.m_height);
    for (int r = 0; r < doc.m_height; ++r) {
        for (int c = 0; c < doc.m_width; ++c) {
            check(saved.bitmap.at(doc.m_height - 1 - r, c) == doc.m_pattern[doc.cellIndex(r, c)]);
        }
    }
}

void checkInPlaceReadAgrees(const Bitmap8ReadResult& copied, const std::uint8_t* data,
                            std::size_t size) {
    Bitmap8ReadResult inPlace = readBitmap8(std::vector<std::uint8_t>(data, data + size));
    check(inPlace.error == copied.error);
    if (!copied.ok()) return;
    check(inPlace.bitmap.width == copied.bitmap.width &&
          inPlace.bitmap.height == copied.bitmap.height &&
          inPlace.bitmap.palette == copied.bitmap.palette &&
          inPlace.bitmap.pixels == copied.bitmap.pixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bitmap8ReadResult read = readBitmap8(std::span(data, size));
    checkInPlaceReadAgrees(read, data, size);
    if (!read.ok()) return 0;
    if (read.bitmap.pixels.size() <= kMaxRoundTripPixels) checkWriteReadsBack(read.bitmap);

    LoadedBitmap loaded{"fuzz.bmp", read.bitmap, countBitmapColors(read.bitmap)};
    AppState app;
    CKnitgridDoc doc(app);
    check(doc.NewFile(kGridSide, kGridSide) == SizeCheck::Ok);
    importPatternBitmap(doc, loaded);
    if (read.bitmap.pixels.size() <= kMaxRoundTripPixels) checkExportReadsBack(doc);

    RubberOffer offer = offerRubberImport(loaded);
    if (offer.loaded) {
        for (int chosen = 0; chosen < static_cast<int>(offer.colors.size()); ++chosen) {
            importRubberBitmap(doc, *offer.loaded, chosen);
        }
    }
    return 0;
}
