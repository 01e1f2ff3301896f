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

// Fills a large buffer row by row, each row written once: straight into the
// buffer when it already holds rows × rowLength bytes (the same size filled
// again, its pages already there), otherwise into a row that stays in the
// cache and is appended to reserved storage, so new storage is never
// zero-filled first. Rows come in order: write at row(), then commit().
class RowFiller {
  public:
    RowFiller(std::vector<std::uint8_t>& buffer, std::size_t rowLength, std::size_t rows);
    std::uint8_t* row() { return m_inPlace ? m_buffer.data() + m_filled : m_row.data(); }
    void commit();

  private:
    std::vector<std::uint8_t>& m_buffer;
    std::size_t m_rowLength;
    bool m_inPlace;
    std::size_t m_filled = 0;         // bytes written in place
    std::vector<std::uint8_t> m_row;  // unused when in place
};

}  // namespace common
