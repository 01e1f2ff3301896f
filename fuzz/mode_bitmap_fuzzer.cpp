// Mode bitmaps through the mode dialog's reader; a mode written back reads
// again to the same stencil.

#include "fuzz_check.h"
#include "knitgrid/view/molds/mode_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace knitgrid::view;
    ModeReadResult read = readModeFile(std::span(data, size));
    if (!read.ok() || read.picture.pixels.size() > knit_fuzz::kMaxRoundTripPixels) return 0;
    ModeReadResult again = readModeFile(writeModeFile(read.picture));
    knit_fuzz::check(again.ok() && again.picture.width == read.picture.width &&
                     again.picture.height == read.picture.height &&
                     modeOf(again.picture).cells == modeOf(read.picture).cells);
    return 0;
}
