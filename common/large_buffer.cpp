#include "common/large_buffer.h"

#include <sys/mman.h>

namespace common {
namespace {

// The large pages of the processors this runs on.
constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

}  // namespace

void reserveLarge(std::vector<std::uint8_t>& buffer, std::size_t size) {
    const bool fresh = buffer.capacity() < size;
    buffer.reserve(size);
#ifdef MADV_HUGEPAGE
    // Only storage nobody has touched yet; the hint covers the whole large
    // pages inside it.
    if (!fresh || size < 2 * kLargePageBytes) return;
    auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    auto end = start + buffer.capacity();
    start = (start + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    end = end / kLargePageBytes * kLargePageBytes;
    if (start < end) {
        (void)::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
#else
    (void)fresh;
#endif
}

}  // namespace common
