/*
 * Assembles a bitmap file in memory from rows of palette indices, for tests that need control over
 * single bytes. The settings are written as they stand, so a header can be made to disagree with
 * its data. build() lays down header, palette and pixels in file order and fills in the total size
 * last, once it is known. distinctPalette supplies colours that can be told apart by index.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "common/byte_writer.h"
#include "knitgrid/document/bitmap8.h"

namespace knitgrid::testing {

// Builds 8-bit bitmap files byte by byte. Rows are given top row first, as
// one reads a picture; the builder stores them bottom first unless topDown.
struct BmpBuilder {
    int width = 0;
    std::vector<std::vector<std::uint8_t>> rowsTopFirst;
    std::vector<PaletteEntry> palette;
    std::uint32_t headerSize = 40;
    std::uint16_t bitCount = 8;
    std::uint16_t planes = 1;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    bool topDown = false;
    std::uint32_t gapBeforePixels = 0;
    // When not empty, this takes the place of the rows as pixel data. The height still comes from
    // rowsTopFirst, and compression has to be set separately.
    std::vector<std::uint8_t> rle;  // compressed pixel data, when given

    std::vector<std::uint8_t> build() const {
        // The 12-byte header goes with palette entries of three bytes, without the reserved one,
        // and with 16-bit width and height.
        const std::size_t entrySize = headerSize == 12 ? 3 : 4;
        const std::size_t paletteStart = 14 + headerSize;
        const std::size_t pixelOffset = paletteStart + entrySize * palette.size() + gapBeforePixels;
        const int height = static_cast<int>(rowsTopFirst.size());
        const std::size_t rowLength = bitmapRowLength(width);
        common::ByteWriter out;
        out.u8At(0, 'B');
        out.u8At(1, 'M');
        out.u32At(10, static_cast<std::uint32_t>(pixelOffset));
        out.u32At(14, headerSize);
        if (headerSize == 12) {
            out.u16At(18, static_cast<std::uint16_t>(width));
            out.u16At(20, static_cast<std::uint16_t>(height));
            out.u16At(22, planes);
            out.u16At(24, bitCount);
        } else {
            out.i32At(18, width);
            // A negative height is how the format marks rows stored top first.
            out.i32At(22, topDown ? -height : height);
            out.u16At(26, planes);
            out.u16At(28, bitCount);
            out.u32At(30, compression);
            out.u32At(46, colorsUsed);
        }
        out.reserveZeros(paletteStart);
        out.seek(paletteStart);
        for (const PaletteEntry& e : palette) {
            out.u8(e.blue);
            out.u8(e.green);
            out.u8(e.red);
            if (entrySize == 4) out.u8(e.reserved);
        }
        out.reserveZeros(pixelOffset);
        if (!rle.empty()) {
            out.bytesAt(pixelOffset, rle);
        } else {
            for (int i = 0; i < height; ++i) {
                // i is the stored row: with two rows stored bottom first, i = 0 takes
                // rowsTopFirst[1].
                const auto& row =
                    rowsTopFirst[static_cast<std::size_t>(topDown ? i : height - 1 - i)];
                out.bytesAt(pixelOffset + static_cast<std::size_t>(i) * rowLength, row);
            }
            // No later write follows the last row, so its padding is added here.
            out.reserveZeros(pixelOffset + rowLength * static_cast<std::size_t>(height));
        }
        out.u32At(2, static_cast<std::uint32_t>(out.size()));
        return out.release();
    }
};

// A palette whose entry i has a colour of its own: red i, green 255 − i, blue i / 2.
inline std::vector<PaletteEntry> distinctPalette(int size = 256) {
    std::vector<PaletteEntry> palette;
    for (int i = 0; i < size; ++i) {
        // Entry 7, for example, is blue 3, green 248 and red 7.
        palette.push_back({static_cast<std::uint8_t>(i / 2), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i), 0});
    }
    return palette;
}

}  // namespace knitgrid::testing
