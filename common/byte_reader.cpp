/*
 * Reads integers and byte ranges from a byte image that it views but does not own. The sequential
 * reads call their fixed-offset counterparts at m_offset and advance it afterwards, and the checks
 * all go through require(), which throws FormatError. A failed read therefore leaves the position
 * where it was.
 */
#include "common/byte_reader.h"

#include <algorithm>
#include <string>

#include "common/errors.h"

namespace common {

bool ByteReader::has(std::size_t offset, std::size_t count) const {
    // Written as a subtraction because offset + count could wrap around for a huge count. With 10
    // bytes and offset 8, a count of 2 fits and 3 does not; the first test keeps the subtraction
    // from going below zero.
    return offset <= m_data.size() && count <= m_data.size() - offset;
}

void ByteReader::require(std::size_t offset, std::size_t count) const {
    if (!has(offset, count)) {
        throw FormatError(offset, "read of " + std::to_string(count) +
                                      " bytes past the end of the data (" +
                                      std::to_string(m_data.size()) + " bytes)");
    }
}

void ByteReader::seek(std::size_t offset) {
    // A count of 0 lets the offset equal the size.
    require(offset, 0);
    m_offset = offset;
}

void ByteReader::skip(std::size_t count) {
    require(m_offset, count);
    m_offset += count;
}

std::uint8_t ByteReader::u8() {
    std::uint8_t value = u8At(m_offset);
    ++m_offset;
    return value;
}

std::uint16_t ByteReader::u16() {
    std::uint16_t value = u16At(m_offset);
    m_offset += 2;
    return value;
}

std::uint32_t ByteReader::u32() {
    std::uint32_t value = u32At(m_offset);
    m_offset += 4;
    return value;
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t count) {
    auto view = bytesAt(m_offset, count);
    m_offset += count;
    return view;
}

void ByteReader::read(std::span<std::uint8_t> out) {
    // Checked for the full length before copying, so a short image leaves out unchanged.
    auto view = bytes(out.size());
    std::copy(view.begin(), view.end(), out.begin());
}

std::uint8_t ByteReader::u8At(std::size_t offset) const {
    require(offset, 1);
    return m_data[offset];
}

std::uint16_t ByteReader::u16At(std::size_t offset) const {
    require(offset, 2);
    // Low byte first: 0x34, 0x12 gives 0x1234.
    return static_cast<std::uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
}

std::uint32_t ByteReader::u32At(std::size_t offset) const {
    require(offset, 4);
    // Each byte is widened before its shift, since a plain byte would be promoted to signed int
    // and 0x80 or more shifted by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(m_data[offset]) |
           static_cast<std::uint32_t>(m_data[offset + 1]) << 8 |
           static_cast<std::uint32_t>(m_data[offset + 2]) << 16 |
           static_cast<std::uint32_t>(m_data[offset + 3]) << 24;
}

std::span<const std::uint8_t> ByteReader::bytesAt(std::size_t offset, std::size_t count) const {
    // subspan() itself does not check its range. The view it returns is usable only as long as the
    // image exists.
    require(offset, count);
    return m_data.subspan(offset, count);
}

}  // namespace common
