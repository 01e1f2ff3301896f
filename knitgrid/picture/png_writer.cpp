/*
 * Encodes 32-bit pixels as an 8-bit RGB PNG in memory and can write the result to a file. The
 * encoder is set up in order: output to a buffer, the header, then the start of a progressive
 * encode, after which rows are fed from the top. Library errors become exceptions, so a caller
 * gets a finished PNG or a throw.
 */
#include "knitgrid/picture/png_writer.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "common/file_io.h"

namespace knitgrid::picture {
namespace {

constexpr std::uint8_t kBitDepth = 8;
constexpr std::size_t kRgbBytes = 3;

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// Running out of memory is thrown as bad_alloc, so that callers can tell it from a failed
// encoding.
void check(int error) {
    if (error == SPNG_OK) return;
    if (error == SPNG_EMEM) throw std::bad_alloc();
    throw std::runtime_error(std::string("PNG encoding failed: ") + spng_strerror(error));
}

}  // namespace

std::vector<std::uint8_t> encodePng(const view::Pixel* pixels, int width, int height,
                                    std::ptrdiff_t stride) {
    if (width <= 0 || height <= 0) throw std::runtime_error("PNG encoding failed: empty picture");
    std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) throw std::bad_alloc();
    check(spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1));
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = kBitDepth;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    check(spng_set_ihdr(ctx.get(), &header));
    // No pixels are passed yet; they follow row by row. The finalize flag makes the library close
    // the PNG after the last row.
    check(spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                            SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));

    // One row at a time, so a large frame is never held twice.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * kRgbBytes);
    for (int y = 0; y < height; ++y) {
        // The stride counts pixels, not bytes, and may exceed the width.
        const view::Pixel* source = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            view::Pixel p = source[x];
            std::size_t at = static_cast<std::size_t>(x) * kRgbBytes;
            // 0xFF102030 is stored as 0x10, 0x20, 0x30; the top byte is dropped.
            row[at] = static_cast<std::uint8_t>(p >> 16);
            row[at + 1] = static_cast<std::uint8_t>(p >> 8);
            row[at + 2] = static_cast<std::uint8_t>(p);
        }
        int status = spng_encode_row(ctx.get(), row.data(), row.size());
        // The last row answers SPNG_EOI, which means finished, not failed.
        if (status != SPNG_EOI) check(status);
    }

    int error = SPNG_OK;
    std::size_t length = 0;
    // The buffer now belongs to the caller and comes from malloc, hence std::free. It is owned
    // before the error is checked, so a throw does not leak it.
    std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(ctx.get(), &length, &error),
                                                    &std::free);
    check(error);
    if (!png) throw std::runtime_error("PNG encoding failed: no output");
    const auto* bytes = static_cast<const std::uint8_t*>(png.get());
    return std::vector<std::uint8_t>(bytes, bytes + length);
}

std::vector<std::uint8_t> encodePng(const PixelImage& image) {
    // A PixelImage has no padding, so its stride is its width.
    return encodePng(image.pixels.data(), image.width, image.height, image.width);
}

void writePngFile(const std::filesystem::path& path, const PixelImage& image) {
    // Encoding finishes before the write starts, so a failed encode leaves a file already at the
    // path untouched.
    common::writeFileAtomically(path, encodePng(image));
}

}  // namespace knitgrid::picture
