#pragma once

#include <cstddef>
#include <cstdlib>

namespace knit_fuzz {

// A broken property is a fault like a crash: abort so that libFuzzer keeps
// the input.
inline void check(bool condition) {
    if (!condition) std::abort();
}

// Writing a picture back and reading it again is checked up to this many
// pixels: every width and height still fits under it (and the mode dialog's
// largest mode, 256 × 256), while a tiny RLE file can describe millions of
// pixels whose round trip would only slow the search down.
inline constexpr std::size_t kMaxRoundTripPixels = std::size_t{1} << 16;

}  // namespace knit_fuzz
