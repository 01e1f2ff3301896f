// Any bytes through the picture import: the size read first, decoding and
// reduction; a decoded picture must reduce to an 8-bit picture the pattern
// import takes, with no more colours than asked for and every pixel naming
// one of them.

#include "fuzz_check.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/picture_decode.h"
#include "knitgrid/picture/picture_import.h"

namespace {

using namespace knitgrid;
using namespace knitgrid::picture;
using knit_fuzz::check;

constexpr int kGridSide = 40;
// The size check runs on every input; decoding stops short of the millions
// of pixels a few header bytes can announce, which would only slow the
// search down.
constexpr std::size_t kMaxFuzzPixels = knit_fuzz::kMaxRoundTripPixels;

void checkReduced(const RgbaPicture& picture, const Bitmap8& reduced, int colours) {
    check(reduced.width == picture.width && reduced.height == picture.height);
    check(!reduced.palette.empty());
    check(reduced.palette.size() <= static_cast<std::size_t>(colours));
    check(reduced.pixels.size() == picture.pixelCount());
    for (std::uint8_t index : reduced.pixels)
        check(index < reduced.palette.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodedPicture decoded = decodePicture(std::span(data, size), PictureLimits{kMaxFuzzPixels});
    if (!decoded.ok()) {
        check(pictureErrorText(decoded.error) != 0);
        return 0;
    }
    const RgbaPicture& picture = decoded.picture;
    check(picture.width > 0 && picture.height > 0 && picture.pixelCount() <= kMaxFuzzPixels);
    check(picture.rgba.size() == picture.pixelCount() * RgbaPicture::kChannels);

    // The colour count and dithering vary with the input's length, which the
    // picture's own bytes rarely decide.
    ReduceOptions options;
    options.colours =
        kMinReducedColours + static_cast<int>(size % (kMaxReducedColours - kMinReducedColours + 1));
    options.dither = size % 2 == 1;
    Bitmap8 reduced = reducePicture(picture, options);
    checkReduced(picture, reduced, options.colours);

    AppState app;
    CKnitgridDoc doc(app);
    check(doc.NewFile(kGridSide, kGridSide) == SizeCheck::Ok);
    PatternImportResult imported = importReducedPicture(doc, "fuzz.png", reduced);
    check(!imported.tooManyColors);
    check(doc.m_colorCount >= 1 && doc.m_colorCount <= options.colours);
    return 0;
}
