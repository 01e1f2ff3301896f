#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace common {

// Reserves room for `size` bytes in `buffer` and, for a buffer of megabytes,
// asks the system to back it with large pages where it offers them. Every
// first touch of a small page costs a fault into the kernel, which on some
// machines takes longer than writing the page; a 20 MB layer would then spend
// most of its filling in faults. Only a hint: where the system has no such
// pages nothing changes.
void reserveLarge(std::vector<std::uint8_t>& buffer, std::size_t size);

}  // namespace common
