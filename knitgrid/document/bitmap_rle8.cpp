/*
 * Expands run-length coded bytes into a full grid of palette indices. The decoding loop interprets
 * the codes pair by pair, while the canvas holds the write position and the zeroed pixels and does
 * the clipping. Decoding ends at the end-of-picture code, when the data runs out or when the
 * position passes the last row; the pixels are then moved out, so that step comes last.
 */
#include "knitgrid/document/bitmap_rle8.h"

#include <cstddef>

namespace knitgrid {
namespace {

// A pair whose first byte is 0 is an escape; its second byte says which.
constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kDelta = 2;
// An escape of 3 or more is a literal run of that many bytes, padded to an
// even length.

class Rle8Canvas {
  public:
    Rle8Canvas(int width, int height)
        : m_width(static_cast<std::size_t>(width)),
          m_height(static_cast<std::size_t>(height)),
          m_pixels(m_width * m_height, 0) {}

    bool finished() const { return m_row >= m_height; }
    std::size_t row() const { return m_row; }
    // The column advances even past the right edge, so the excess of an overlong run is dropped
    // until the next end of line instead of wrapping into the following row.
    void put(std::uint8_t index) {
        if (m_column < m_width && m_row < m_height) m_pixels[m_row * m_width + m_column] = index;
        ++m_column;
    }
    void endLine() {
        m_column = 0;
        ++m_row;
    }
    void move(std::size_t right, std::size_t up) {
        m_column += right;
        m_row += up;
    }
    std::vector<std::uint8_t> take() { return std::move(m_pixels); }

  private:
    std::size_t m_width;
    std::size_t m_height;
    std::size_t m_column = 0;
    std::size_t m_row = 0;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace

std::vector<std::uint8_t> decodeRle8(std::span<const std::uint8_t> data, int width, int height,
                                     const common::ProgressMeter& progress) {
    Rle8Canvas canvas(width, height);
    std::size_t at = 0;
    while (at + 2 <= data.size() && !canvas.finished()) {
        std::uint8_t count = data[at];
        std::uint8_t value = data[at + 1];
        at += 2;
        if (count != kEscape) {
            for (int i = 0; i < count; ++i)
                canvas.put(value);
        } else if (value == kEndOfLine) {
            canvas.endLine();
            progress.update(canvas.row(), static_cast<std::uint64_t>(height));
        } else if (value == kEndOfPicture) {
            break;
        } else if (value == kDelta) {
            if (at + 2 > data.size()) break;
            // Both bytes are unsigned, so a delta can't go back to an earlier row or column.
            canvas.move(data[at], data[at + 1]);
            at += 2;
            progress.update(canvas.row(), static_cast<std::uint64_t>(height));
        } else {
            std::size_t literal = value;
            std::size_t available = data.size() - at;
            for (std::size_t i = 0; i < literal && i < available; ++i)
                canvas.put(data[at + i]);
            // A literal of 3 takes 4 bytes. This may step past the end of the data, which the loop
            // condition catches before `available` is computed again.
            at += literal + (literal & 1);
        }
    }
    progress.finish();
    return canvas.take();
}

}  // namespace knitgrid
