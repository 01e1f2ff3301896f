#pragma once

#include <cstdint>

namespace common {

// Bit 7 of each byte of the result is set where that byte of `x` is not zero.
// Eight bytes examined at once: with `x` the bytes of a row XOR the same
// bytes shifted by one, the set bits mark where a run of equal bytes starts.
constexpr std::uint64_t nonZeroBytes(std::uint64_t x) {
    constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7F;
    return (((x & kLowSevenBits) + kLowSevenBits) | x) & ~kLowSevenBits;
}

}  // namespace common
