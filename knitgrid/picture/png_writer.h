#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "knitgrid/picture/pixel_image.h"
#include "knitgrid/view/frame/frame_buffer.h"

namespace knitgrid::picture {

// A PNG file of 32-bit frame pixels (0xFFRRGGBB): 8 bits per channel, RGB,
// no alpha (every frame pixel is opaque). `stride` is in pixels.
// Throws std::runtime_error when the encoder refuses, std::bad_alloc when
// memory runs out.
std::vector<std::uint8_t> encodePng(const view::Pixel* pixels, int width, int height,
                                    std::ptrdiff_t stride);
std::vector<std::uint8_t> encodePng(const PixelImage& image);

// Encodes and writes atomically (common::writeFileAtomically): the old file
// stays when anything fails. Throws common::FileError when writing fails.
void writePngFile(const std::filesystem::path& path, const PixelImage& image);

}  // namespace knitgrid::picture
