#include "knitgrid/view/molds/mode_file.h"

#include <algorithm>

#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid::view {
namespace {

// Entry i of the palette a mode is saved with is grey i, so that set cells
// (0) look black and clear cells (255) white in any picture viewer.
std::vector<PaletteEntry> greyPalette() {
    std::vector<PaletteEntry> palette(kBitmapPaletteSize);
    for (int i = 0; i < kBitmapPaletteSize; ++i) {
        auto grey = static_cast<std::uint8_t>(i);
        palette[static_cast<std::size_t>(i)] = {grey, grey, grey, 0};
    }
    return palette;
}

// Copies rows between a picture kept top row first and a bitmap kept bottom
// row first.
void copyRowsTurned(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, int width,
                    int height) {
    auto w = static_cast<std::size_t>(width);
    auto h = static_cast<std::size_t>(height);
    to.resize(w * h);
    for (std::size_t r = 0; r < h; ++r) {
        auto source = from.begin() + static_cast<std::ptrdiff_t>(r * w);
        std::copy(source, source + static_cast<std::ptrdiff_t>(w),
                  to.begin() + static_cast<std::ptrdiff_t>((h - 1 - r) * w));
    }
}

}  // namespace

Mode modeOf(const ModePicture& picture) {
    Mode mode;
    if (picture.empty()) return mode;
    mode.width = picture.width;
    mode.height = picture.height;
    mode.cells.resize(picture.pixels.size());
    std::transform(picture.pixels.begin(), picture.pixels.end(), mode.cells.begin(),
                   [](std::uint8_t p) { return std::uint8_t{p == kModeSetPixel}; });
    return mode;
}

std::vector<std::uint8_t> writeModeFile(const ModePicture& picture) {
    Bitmap8 bitmap;
    bitmap.width = picture.width;
    bitmap.height = picture.height;
    bitmap.palette = greyPalette();
    copyRowsTurned(picture.pixels, bitmap.pixels, picture.width, picture.height);
    return writeBitmap8(bitmap);
}

ModeReadResult readModeFile(std::span<const std::uint8_t> file) {
    ModeReadResult result;
    Bitmap8ReadResult read = readBitmap8(file);
    if (!read.ok()) {
        result.textId = read.error == BitmapError::NotEightBit ? text::kNot256Colors
                                                               : bitmapErrorText(read.error);
        return result;
    }
    // The palette is not used: pixel 0 is a set cell whatever its colour.
    ModePicture& picture = result.picture;
    picture.width = read.bitmap.width;
    picture.height = read.bitmap.height;
    copyRowsTurned(read.bitmap.pixels, picture.pixels, picture.width, picture.height);
    return result;
}

}  // namespace knitgrid::view
