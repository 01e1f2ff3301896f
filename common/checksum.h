#pragma once

#include <cstdint>
#include <span>

namespace common {

// The machines' checksum: a plain sum of unsigned bytes kept in 16 bits,
// carries beyond bit 15 dropped.
inline std::uint16_t byteSum16(std::span<const std::uint8_t> bytes, std::uint16_t start = 0) {
    std::uint32_t sum = start;
    for (std::uint8_t b : bytes)
        sum += b;
    return static_cast<std::uint16_t>(sum);
}

}  // namespace common
