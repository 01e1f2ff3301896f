#pragma once

#include "common/progress.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/picture/picture_decode.h"

namespace knitgrid::picture {

// A pattern takes at most 16 picture colours; fewer may be asked for.
constexpr int kMinReducedColours = 2;
constexpr int kMaxReducedColours = 16;

// The most colours a picture may keep on a machine type: its pattern slots
// (1F and the C-feeder colours, 13 on a 5F machine), never more than a
// pattern takes. A colour beyond them would be written as another feeder's.
constexpr int machineColourLimit(int machineType) {
    const int slotTotal = 3 * machineType - 2;  // the slot total N: 1F and N − 1 C-feeder colours
    return slotTotal < kMaxReducedColours ? slotTotal : kMaxReducedColours;
}

struct ReduceOptions {
    int colours = kMaxReducedColours;  // kMinReducedColours .. kMaxReducedColours
    bool dither = false;
};

// A pattern has no transparency: a fully transparent pixel takes the
// picture's most common opaque colour (white when nothing is opaque), and a
// partly transparent one is blended over that colour.
RgbaPicture flattenTransparency(const RgbaPicture& picture);

// Reduces a picture to at most `options.colours` colours as an 8-bit picture
// the pattern import takes as it is (rows bottom first, every palette entry
// used, no two entries alike). A picture that already has no more colours
// keeps exactly its colours and pixels; otherwise libimagequant chooses the
// palette, and maps the pixels with dithering only when asked.
// Throws std::bad_alloc when memory runs out, std::runtime_error should
// libimagequant refuse otherwise. Every stage moves `progress` on and asks it
// whether to go on, within its loops and within libimagequant's; a sink that
// asks to stop ends the work with common::Cancelled and no result.
Bitmap8 reducePicture(const RgbaPicture& picture, const ReduceOptions& options = {},
                      const common::ProgressMeter& progress = {});

}  // namespace knitgrid::picture
