#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace common {

// The 32-bit big-endian number at `at` of `bytes`, which holds four bytes there.
constexpr std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Bit 7 of each byte of the result is set where that byte of `x` is not zero.
// Eight bytes examined at once: with `x` the bytes of a row XOR the same
// bytes shifted by one, the set bits mark where a run of equal bytes starts.
constexpr std::uint64_t nonZeroBytes(std::uint64_t x) {
    constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7F;
    return (((x & kLowSevenBits) + kLowSevenBits) | x) & ~kLowSevenBits;
}

}  // namespace common
