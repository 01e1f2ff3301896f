// Mode bitmaps through the mode dialog's reader; a mode written back reads
// again to the same stencil.

#include <cstdlib>

#include "knitgrid/view/mode_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace knitgrid::view;
    ModeReadResult read = readModeFile(std::span(data, size));
    // A tiny RLE file can describe a picture of millions of pixels; the write
    // back is checked on the ones a mode dialog can show.
    constexpr std::size_t kMaxRoundTripPixels = std::size_t{1} << 16;
    if (!read.ok() || read.picture.pixels.size() > kMaxRoundTripPixels) return 0;
    ModeReadResult again = readModeFile(writeModeFile(read.picture));
    if (!again.ok() || again.picture.width != read.picture.width ||
        again.picture.height != read.picture.height ||
        modeOf(again.picture).cells != modeOf(read.picture).cells) {
        std::abort();
    }
    return 0;
}
