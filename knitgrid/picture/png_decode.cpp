// PNG pictures through libspng: every depth and colour type, interlaced or
// not, decoded to 8-bit RGBA with the transparency kept.

#include <spng.h>

#include <functional>
#include <memory>

#include "common/word_bytes.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/format_decoder.h"
#include "knitgrid/picture/orientation.h"

namespace knitgrid::picture {
namespace {

struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngFree>;

// Text, colour profiles and other side chunks are kept by the library while
// it reads; a few bytes of compressed text could otherwise unpack to
// gigabytes. No chunk a picture needs comes near these.
constexpr std::size_t kMaxChunkBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxKeptChunkBytes = std::size_t{64} << 20;

// Where the header chunk's width and height sit, after the signature and
// the chunk's length and type.
constexpr std::size_t kHeaderWidthAt = 16;
constexpr std::size_t kHeaderHeightAt = 20;

DecodeStep refusal(int status) {
    PictureError error = status == SPNG_EOF ? PictureError::Incomplete : PictureError::Damaged;
    return {error, spng_strerror(status)};
}

class PngDecoder final : public FormatDecoder {
  public:
    explicit PngDecoder(std::span<const std::uint8_t> file) : file_(file) {}

    DecodeStep readSize(int& width, int& height) override {
        context_.reset(spng_ctx_new(0));
        if (!context_) return {PictureError::Damaged, "out of memory"};
        spng_ctx* png = context_.get();
        // A damaged side chunk is dropped; a damaged picture chunk refuses
        // the file.
        spng_set_crc_action(png, SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
        spng_set_chunk_limits(png, kMaxChunkBytes, kMaxKeptChunkBytes);
        spng_set_image_limits(png, kMaxSide, kMaxSide);
        if (int status = spng_set_png_buffer(png, file_.data(), file_.size()))
            return refusal(status);
        spng_ihdr header{};
        int status = spng_get_ihdr(png, &header);
        if (status == SPNG_EUSER_WIDTH || status == SPNG_EUSER_HEIGHT) {
            // The library names no size beyond its limits; it has read the
            // signature and the whole header chunk, so the size is taken from
            // the header's bytes.
            return {PictureError::TooLarge,
                    std::to_string(common::bigEndian32(file_, kHeaderWidthAt)) + " x " +
                        std::to_string(common::bigEndian32(file_, kHeaderHeightAt))};
        }
        if (status) return refusal(status);
        width = static_cast<int>(header.width);
        height = static_cast<int>(header.height);
        // An eXIf chunk may say how to turn the picture, as in a JPEG.
        spng_exif exif{};
        if (spng_get_exif(png, &exif) == 0 && exif.data)
            orientation_ = exifOrientation(
                std::span(reinterpret_cast<const std::uint8_t*>(exif.data), exif.length));
        if (swapsSides(orientation_)) std::swap(width, height);
        return {};
    }

    void setCancel(std::function<bool()> cancel) override { cancel_ = std::move(cancel); }
    void setProgress(const common::ProgressMeter* meter) override { meter_ = meter; }

    DecodeStep decodePixels(RgbaPicture& picture) override {
        DecodeStep step = decodeStored(picture);
        if (step.ok() && orientation_ != kUpright) {
            if (swapsSides(orientation_)) std::swap(picture.width, picture.height);
            picture = orientPicture(picture, orientation_);
        }
        return step;
    }

  private:
    DecodeStep decodeStored(RgbaPicture& picture) {
        spng_ctx* png = context_.get();
        std::size_t bytes = 0;
        if (int status = spng_decoded_image_size(png, SPNG_FMT_RGBA8, &bytes))
            return refusal(status);
        if (bytes != picture.pixelCount() * RgbaPicture::kChannels)
            return {PictureError::Damaged, "size changed while decoding"};
        picture.rgba.resize(bytes);
        // Row by row, so that a large picture tells how far it has come and
        // stops when asked. An interlaced picture comes in seven passes, each
        // row put in its place with the pixels of its pass.
        if (int status = spng_decode_image(png, nullptr, 0, SPNG_FMT_RGBA8,
                                           SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
            return refusal(status);
        const std::size_t rowBytes = bytes / static_cast<std::size_t>(picture.height);
        spng_ihdr header{};
        spng_get_ihdr(png, &header);
        const std::uint64_t passes = header.interlace_method ? kAdam7Passes : 1;
        const auto rows = static_cast<std::uint64_t>(picture.height);
        for (;;) {
            spng_row_info row{};
            int status = spng_get_row_info(png, &row);
            if (status == 0) {
                if (cancel_ && cancel_()) return {PictureError::Cancelled, {}};
                if (meter_) {
                    try {
                        meter_->update(row.pass * rows + row.row_num, passes * rows);
                    } catch (const common::Cancelled&) {
                        return {PictureError::Cancelled, {}};
                    }
                }
                status =
                    spng_decode_row(png, picture.rgba.data() + row.row_num * rowBytes, rowBytes);
            }
            if (status == SPNG_EOI) return {};
            if (status) return refusal(status);
        }
    }

    // Interlaced PNG pictures are sent in this many passes.
    static constexpr std::uint64_t kAdam7Passes = 7;

    std::span<const std::uint8_t> file_;
    SpngContext context_;
    int orientation_ = kUpright;
    std::function<bool()> cancel_;
    const common::ProgressMeter* meter_ = nullptr;
};

}  // namespace

std::unique_ptr<FormatDecoder> makePngDecoder(std::span<const std::uint8_t> file) {
    return std::make_unique<PngDecoder>(file);
}

}  // namespace knitgrid::picture
