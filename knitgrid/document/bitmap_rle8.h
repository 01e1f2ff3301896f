#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/progress.h"

namespace knitgrid {

// Decodes RLE8 pixel data into width × height palette indices, stored rows
// bottom first. Pixels the data never reaches stay 0. Runs and deltas that
// leave the picture are clipped; the data may end early or lack its
// end-of-picture mark. Never reads or writes outside its spans. Each row
// finished moves `progress` on.
std::vector<std::uint8_t> decodeRle8(std::span<const std::uint8_t> data, int width, int height,
                                     const common::ProgressMeter& progress = {});

}  // namespace knitgrid
