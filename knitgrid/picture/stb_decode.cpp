// GIF (its first frame), BMP and TGA pictures through stb_image.

#include <climits>
#include <memory>

#include "knitgrid/picture/format_decoder.h"
#include "knitgrid/picture/stb_config.h"

namespace knitgrid::picture {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using StbPixels = std::unique_ptr<stbi_uc, StbFree>;

constexpr int kWantRgba = 4;

std::string stbReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "";
}

class SmallFormatDecoder final : public FormatDecoder {
  public:
    SmallFormatDecoder(std::span<const std::uint8_t> file, PictureFormat format)
        : file_(file), format_(format) {}

    DecodeStep readSize(int& width, int& height) override {
        int channels = 0;
        if (file_.size() > static_cast<std::size_t>(INT_MAX))
            return {PictureError::TooLarge, "file too long"};
        if (!stbi_info_from_memory(file_.data(), length(), &width, &height, &channels)) {
            // A TGA has no signature: a file of no known format ends here.
            PictureError error = format_ == PictureFormat::TgaOrOther ? PictureError::UnknownFormat
                                                                      : PictureError::Damaged;
            return {error, stbReason()};
        }
        // A BMP whose rows are stored top first gives its height as a
        // negative number, here as in the file; the decoder turns the rows
        // upright itself.
        if (format_ == PictureFormat::Bmp && height < 0 && height != INT_MIN) height = -height;
        return {};
    }

    DecodeStep decodePixels(RgbaPicture& picture) override {
        int width = 0;
        int height = 0;
        int channels = 0;
        StbPixels pixels(
            stbi_load_from_memory(file_.data(), length(), &width, &height, &channels, kWantRgba));
        if (!pixels) return {PictureError::Damaged, stbReason()};
        if (width != picture.width || height != picture.height)
            return {PictureError::Damaged, "size changed while decoding"};
        picture.rgba.assign(pixels.get(), pixels.get() + picture.pixelCount() * kWantRgba);
        return {};
    }

  private:
    int length() const { return static_cast<int>(file_.size()); }

    std::span<const std::uint8_t> file_;
    PictureFormat format_;
};

}  // namespace

std::unique_ptr<FormatDecoder> makeSmallFormatDecoder(std::span<const std::uint8_t> file,
                                                      PictureFormat format) {
    return std::make_unique<SmallFormatDecoder>(file, format);
}

}  // namespace knitgrid::picture
