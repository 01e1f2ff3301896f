#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace common {

// The machines' checksum: a plain sum of unsigned bytes kept in 16 bits,
// carries beyond bit 15 dropped.
// Summed in chunks of a fixed length, which the compiler turns into vector
// instructions; a 32-bit sum that wraps keeps its low 16 bits right.
inline std::uint16_t byteSum16(std::span<const std::uint8_t> bytes, std::uint16_t start = 0) {
    constexpr std::size_t kChunk = 64;
    std::uint32_t sum = start;
    std::size_t i = 0;
    for (; i + kChunk <= bytes.size(); i += kChunk) {
        std::uint32_t chunk = 0;
        for (std::size_t k = 0; k < kChunk; ++k)
            chunk += bytes[i + k];
        sum += chunk;
    }
    for (; i < bytes.size(); ++i)
        sum += bytes[i];
    return static_cast<std::uint16_t>(sum);
}

}  // namespace common
