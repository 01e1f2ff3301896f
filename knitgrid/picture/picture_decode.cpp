#include "knitgrid/picture/picture_decode.h"

#include <climits>
#include <memory>

#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/picture/stb_config.h"

namespace knitgrid::picture {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using StbPixels = std::unique_ptr<stbi_uc, StbFree>;

constexpr int kWantRgba = 4;

DecodedPicture refused(DecodedPicture result, PictureError error, std::string detail = {}) {
    result.error = error;
    result.detail = std::move(detail);
    return result;
}

std::string stbReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "";
}

bool withinLimits(int width, int height, const PictureLimits& limits) {
    if (checkGridSize(width, height) != SizeCheck::Ok) return false;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= limits.maxPixels;
}

// An 8-bit bitmap the stb decoder does not take (RLE8, the shorter OS/2
// headers) is read by the pattern import's own bitmap reader.
bool readOwnBitmap(std::span<const std::uint8_t> file, const PictureLimits& limits,
                   RgbaPicture& picture) {
    Bitmap8ReadResult read = readBitmap8(file);
    if (!read.ok() || !withinLimits(read.bitmap.width, read.bitmap.height, limits)) return false;
    const Bitmap8& bitmap = read.bitmap;
    picture.width = bitmap.width;
    picture.height = bitmap.height;
    picture.rgba.resize(picture.pixelCount() * RgbaPicture::kChannels);
    std::uint8_t* out = picture.rgba.data();
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const PaletteEntry& entry = bitmap.palette[bitmap.at(bitmap.height - 1 - row, column)];
            *out++ = entry.red;
            *out++ = entry.green;
            *out++ = entry.blue;
            *out++ = UCHAR_MAX;
        }
    }
    return true;
}

}  // namespace

DecodedPicture decodePicture(std::span<const std::uint8_t> file, const PictureLimits& limits) {
    DecodedPicture result;
    if (file.empty()) return refused(std::move(result), PictureError::Empty);
    result.format = sniffFormat(file);
    if (file.size() > static_cast<std::size_t>(INT_MAX))
        return refused(std::move(result), PictureError::TooLarge);
    const int length = static_cast<int>(file.size());
    if (result.format == PictureFormat::Jpeg && hasOversizedHuffmanTable(file))
        return refused(std::move(result), PictureError::Damaged, "Huffman table too long");

    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(file.data(), length, &width, &height, &channels)) {
        std::string reason = stbReason();
        if (result.format == PictureFormat::Bmp && readOwnBitmap(file, limits, result.picture))
            return result;
        if (result.format != PictureFormat::TgaOrOther && endsBeforeItsData(result.format, file))
            return refused(std::move(result), PictureError::Incomplete);
        // Only a file with the signature of a known format can be damaged.
        PictureError error = result.format == PictureFormat::TgaOrOther
                                 ? PictureError::UnknownFormat
                                 : PictureError::Damaged;
        return refused(std::move(result), error, reason);
    }
    if (!withinLimits(width, height, limits))
        return refused(std::move(result), PictureError::TooLarge,
                       std::to_string(width) + " x " + std::to_string(height));
    if (endsBeforeItsData(result.format, file))
        return refused(std::move(result), PictureError::Incomplete);

    int decodedWidth = 0;
    int decodedHeight = 0;
    StbPixels pixels(stbi_load_from_memory(file.data(), length, &decodedWidth, &decodedHeight,
                                           &channels, kWantRgba));
    if (!pixels) return refused(std::move(result), PictureError::Damaged, stbReason());
    if (decodedWidth != width || decodedHeight != height)
        return refused(std::move(result), PictureError::Damaged, "size changed while decoding");
    result.picture.width = width;
    result.picture.height = height;
    result.picture.rgba.assign(pixels.get(),
                               pixels.get() + result.picture.pixelCount() * RgbaPicture::kChannels);
    return result;
}

int pictureErrorText(PictureError error) {
    switch (error) {
        case PictureError::None:
            return 0;
        case PictureError::Empty:
            return text::kPictureEmpty;
        case PictureError::UnknownFormat:
            return text::kPictureUnknownFormat;
        case PictureError::TooLarge:
            return text::kPictureTooLarge;
        case PictureError::Incomplete:
            return text::kPictureIncomplete;
        case PictureError::Damaged:
            return text::kPictureDamaged;
    }
    return 0;
}

}  // namespace knitgrid::picture
