#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace common {

// Reads little-endian values from a byte image. Every read is bounds-checked:
// a read past the end throws FormatError naming the offset, it never touches
// memory outside the image.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> data) : m_data(data) {}

    std::size_t size() const { return m_data.size(); }
    std::size_t offset() const { return m_offset; }
    std::size_t remaining() const { return m_data.size() - m_offset; }
    bool has(std::size_t offset, std::size_t count) const;

    // Moves the read position; seeking to the end is allowed, beyond it is not.
    void seek(std::size_t offset);
    void skip(std::size_t count);

    std::uint8_t u8();
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next `count` bytes as a view into the image.
    std::span<const std::uint8_t> bytes(std::size_t count);
    void read(std::span<std::uint8_t> out);

    // Reads at a fixed offset without moving the read position.
    std::uint8_t u8At(std::size_t offset) const;
    std::uint16_t u16At(std::size_t offset) const;
    std::int16_t i16At(std::size_t offset) const {
        return static_cast<std::int16_t>(u16At(offset));
    }
    std::uint32_t u32At(std::size_t offset) const;
    std::int32_t i32At(std::size_t offset) const {
        return static_cast<std::int32_t>(u32At(offset));
    }
    std::span<const std::uint8_t> bytesAt(std::size_t offset, std::size_t count) const;

  private:
    void require(std::size_t offset, std::size_t count) const;

    std::span<const std::uint8_t> m_data;
    std::size_t m_offset = 0;
};

}  // namespace common
