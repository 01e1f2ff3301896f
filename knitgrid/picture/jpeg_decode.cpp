// JPEG pictures through libjpeg-turbo's TurboJPEG interface.

#include <turbojpeg.h>

#include <memory>

#include "knitgrid/picture/format_decoder.h"

namespace knitgrid::picture {
namespace {

struct TurboJpegFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegFree>;

// Progressive files may hold any number of scans, each a pass over the whole
// picture; a few hundred bytes of them could keep the decoder busy for
// minutes. The library then stops at a few hundred.
constexpr int kDecodeFlags = TJFLAG_LIMITSCANS;

constexpr int kCmykChannels = 4;

// Files written in CMYK store the inks inverted (as Adobe's programs write
// them): each channel is 255 less the ink. The library hands them over as
// they are stored; the colour is the paper's light left by the ink and black.
void cmykToRgba(const std::vector<std::uint8_t>& cmyk, std::vector<std::uint8_t>& rgba) {
    constexpr int kFull = 255;
    rgba.resize(cmyk.size());
    for (std::size_t i = 0; i + kCmykChannels <= cmyk.size(); i += kCmykChannels) {
        const int black = cmyk[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>((cmyk[i + c] * black + kFull / 2) / kFull);
        rgba[i + 3] = kFull;
    }
}

class JpegDecoder final : public FormatDecoder {
  public:
    explicit JpegDecoder(std::span<const std::uint8_t> file) : file_(file) {}

    DecodeStep readSize(int& width, int& height) override {
        handle_.reset(tjInitDecompress());
        if (!handle_) return {PictureError::Damaged, tjGetErrorStr2(nullptr)};
        int subsampling = 0;
        if (tjDecompressHeader3(handle_.get(), file_.data(), file_.size(), &width, &height,
                                &subsampling, &colourSpace_) != 0 &&
            !onlyWarned())
            return refusal();
        // A warning followed by an error is named a warning too: the header
        // is whole only if it gave a size.
        if (width <= 0 || height <= 0) return refusal();
        return {};
    }

    DecodeStep decodePixels(RgbaPicture& picture) override {
        const bool cmyk = colourSpace_ == TJCS_CMYK || colourSpace_ == TJCS_YCCK;
        std::vector<std::uint8_t> pixels(picture.pixelCount() * RgbaPicture::kChannels);
        constexpr int kRowsUnpadded = 0;
        if (tjDecompress2(handle_.get(), file_.data(), file_.size(), pixels.data(), picture.width,
                          kRowsUnpadded, picture.height, cmyk ? TJPF_CMYK : TJPF_RGBA,
                          kDecodeFlags) != 0 &&
            !onlyWarned())
            return refusal();
        if (cmyk)
            cmykToRgba(pixels, picture.rgba);
        else
            picture.rgba = std::move(pixels);
        return {};
    }

  private:
    // The library warns of stray bytes between segments or a restart marker
    // out of place and goes on: the picture is whole, as other viewers show
    // it. (A file cut short is refused as incomplete before decoding.) An
    // error after a warning is reported as a warning as well; the rows it
    // left undecoded stay transparent, which the colour reduction fills.
    bool onlyWarned() const { return tjGetErrorCode(handle_.get()) == TJERR_WARNING; }

    DecodeStep refusal() const { return {PictureError::Damaged, tjGetErrorStr2(handle_.get())}; }

    std::span<const std::uint8_t> file_;
    TurboJpegHandle handle_;
    int colourSpace_ = TJCS_RGB;
};

}  // namespace

std::unique_ptr<FormatDecoder> makeJpegDecoder(std::span<const std::uint8_t> file) {
    return std::make_unique<JpegDecoder>(file);
}

}  // namespace knitgrid::picture
