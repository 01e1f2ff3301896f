#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace common {

// Builds a little-endian byte image. Writes go to the current position or to a
// fixed offset; the image grows with zero bytes to reach either, so every byte
// a format leaves unfilled is zero.
class ByteWriter {
  public:
    ByteWriter() = default;
    explicit ByteWriter(std::size_t initialSize) : m_data(initialSize, 0) {}

    std::size_t size() const { return m_data.size(); }
    std::size_t offset() const { return m_offset; }
    void seek(std::size_t offset) { m_offset = offset; }
    // Makes the image at least `size` bytes long, new bytes zero.
    void reserveZeros(std::size_t size);

    void u8(std::uint8_t value);
    void i8(std::int8_t value) { u8(static_cast<std::uint8_t>(value)); }
    void u16(std::uint16_t value);
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u32(std::uint32_t value);
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void bytes(std::span<const std::uint8_t> data);
    void zeros(std::size_t count);

    void u8At(std::size_t offset, std::uint8_t value);
    void u16At(std::size_t offset, std::uint16_t value);
    void i16At(std::size_t offset, std::int16_t value) {
        u16At(offset, static_cast<std::uint16_t>(value));
    }
    void u32At(std::size_t offset, std::uint32_t value);
    void i32At(std::size_t offset, std::int32_t value) {
        u32At(offset, static_cast<std::uint32_t>(value));
    }
    void bytesAt(std::size_t offset, std::span<const std::uint8_t> data);

    const std::vector<std::uint8_t>& data() const { return m_data; }
    std::vector<std::uint8_t>& data() { return m_data; }
    std::vector<std::uint8_t> release() { return std::move(m_data); }

  private:
    std::size_t m_offset = 0;
    std::vector<std::uint8_t> m_data;
};

}  // namespace common
