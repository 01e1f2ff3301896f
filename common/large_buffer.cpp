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

RowFiller::RowFiller(std::vector<std::uint8_t>& buffer, std::size_t rowLength, std::size_t rows)
    : m_buffer(buffer), m_rowLength(rowLength), m_inPlace(buffer.size() == rowLength * rows) {
    if (m_inPlace) return;
    buffer.clear();
    reserveLarge(buffer, rowLength * rows);
    m_row.resize(rowLength);
}

void RowFiller::commit() {
    if (m_inPlace) {
        m_filled += m_rowLength;
    } else {
        m_buffer.insert(m_buffer.end(), m_row.begin(), m_row.end());
    }
}

}  // namespace common
