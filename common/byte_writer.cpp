/*
 * Fills a byte vector that grows on demand, integers going in low byte first. The integer and span
 * writers that take no offset call their At counterpart at m_offset and then advance it; the At
 * writers leave the position alone, so an earlier field can be filled in later without a seek.
 * Growth goes through reserveZeros().
 */
#include "common/byte_writer.h"

#include <algorithm>

namespace common {

// Only ever grows: when the image is already long enough, its length and its bytes stay as they
// are.
void ByteWriter::reserveZeros(std::size_t size) {
    if (m_data.size() < size) m_data.resize(size, 0);
}

void ByteWriter::bytesAt(std::size_t offset, std::span<const std::uint8_t> data) {
    reserveZeros(offset + data.size());
    std::copy(data.begin(), data.end(), m_data.begin() + static_cast<std::ptrdiff_t>(offset));
}

void ByteWriter::u8At(std::size_t offset, std::uint8_t value) {
    reserveZeros(offset + 1);
    m_data[offset] = value;
}

void ByteWriter::u16At(std::size_t offset, std::uint16_t value) {
    // 0x1234 is stored as 0x34, 0x12, whatever the byte order of the host.
    const std::uint8_t raw[2] = {static_cast<std::uint8_t>(value),
                                 static_cast<std::uint8_t>(value >> 8)};
    bytesAt(offset, raw);
}

void ByteWriter::u32At(std::size_t offset, std::uint32_t value) {
    const std::uint8_t raw[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    bytesAt(offset, raw);
}

void ByteWriter::u8(std::uint8_t value) {
    u8At(m_offset, value);
    m_offset += 1;
}

void ByteWriter::u16(std::uint16_t value) {
    u16At(m_offset, value);
    m_offset += 2;
}

void ByteWriter::u32(std::uint32_t value) {
    u32At(m_offset, value);
    m_offset += 4;
}

void ByteWriter::bytes(std::span<const std::uint8_t> data) {
    bytesAt(m_offset, data);
    m_offset += data.size();
}

void ByteWriter::zeros(std::size_t count) {
    reserveZeros(m_offset + count);
    m_offset += count;
}

}  // namespace common
