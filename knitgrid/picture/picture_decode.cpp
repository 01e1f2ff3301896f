/*
 * Turns the bytes of a picture file into RGBA pixels, or into a refusal with its reason. The
 * format is sniffed from the bytes and picks a decoder, which first reads only the size; the
 * limits and the completeness of the file are settled before that same decoder is asked for
 * pixels. A bitmap whose header the decoder rejects gets a second chance with the pattern import's
 * reader. Each refusal passes through refused(), which keeps the format already found.
 */
#include "knitgrid/picture/picture_decode.h"

#include <climits>
#include <memory>

#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/picture/format_decoder.h"

namespace knitgrid::picture {
namespace {

DecodedPicture refused(DecodedPicture result, PictureError error, std::string detail = {}) {
    result.error = error;
    result.detail = std::move(detail);
    return result;
}

// Both tests must pass, so maxPixels can only narrow what the grid allows: with 1000000, a 1000 by
// 1000 picture may pass but 1000 by 1001 is refused.
bool withinLimits(int width, int height, const PictureLimits& limits) {
    if (checkGridSize(width, height) != SizeCheck::Ok) return false;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= limits.maxPixels;
}

// An 8-bit bitmap the stb decoder does not take (RLE8, the shorter OS/2
// headers) is read by the pattern import's own bitmap reader.
bool readOwnBitmap(std::span<const std::uint8_t> file, const PictureLimits& limits,
                   RgbaPicture& picture) {
    Bitmap8ReadResult read = readBitmap8(file);
    // The size comes from the finished read, so the limits are tested here, before the RGBA buffer
    // is allocated. On failure the caller's picture is left untouched.
    if (!read.ok() || !withinLimits(read.bitmap.width, read.bitmap.height, limits)) return false;
    const Bitmap8& bitmap = read.bitmap;
    picture.width = bitmap.width;
    picture.height = bitmap.height;
    picture.rgba.resize(picture.pixelCount() * RgbaPicture::kChannels);
    std::uint8_t* out = picture.rgba.data();
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            // Bitmap8 stores its bottom row first while RgbaPicture starts at the top: with height
            // 3, output row 0 reads stored row 2.
            const PaletteEntry& entry = bitmap.palette[bitmap.at(bitmap.height - 1 - row, column)];
            *out++ = entry.red;
            *out++ = entry.green;
            *out++ = entry.blue;
            *out++ = UCHAR_MAX;
        }
    }
    return true;
}

std::unique_ptr<FormatDecoder> decoderFor(PictureFormat format,
                                          std::span<const std::uint8_t> file) {
    switch (format) {
        case PictureFormat::Jpeg:
            return makeJpegDecoder(file);
        case PictureFormat::Png:
            return makePngDecoder(file);
        case PictureFormat::Gif:
        case PictureFormat::Bmp:
        case PictureFormat::TgaOrOther:
            break;
    }
    return makeSmallFormatDecoder(file, format);
}

}  // namespace

DecodedPicture decodePicture(std::span<const std::uint8_t> file, const PictureLimits& limits) {
    DecodedPicture result;
    if (file.empty()) return refused(std::move(result), PictureError::Empty);
    result.format = sniffFormat(file);
    std::unique_ptr<FormatDecoder> decoder = decoderFor(result.format, file);
    // Both hooks are set before the first read. The decoder gets a pointer to the caller's meter,
    // which outlives it because the decoder is local to this call.
    if (limits.cancelled) decoder->setCancel(limits.cancelled);
    if (limits.progress.active()) decoder->setProgress(&limits.progress);

    int width = 0;
    int height = 0;
    DecodeStep header = decoder->readSize(width, height);
    // Returned ahead of the completeness test, so a picture that is both oversized and cut short
    // is reported as too large.
    if (header.error == PictureError::TooLarge)
        return refused(std::move(result), header.error, std::move(header.detail));
    // The decoders would fill the missing pixels of most cut files with
    // black or grey; such a file is refused instead.
    const bool incomplete = result.format != PictureFormat::TgaOrOther || header.ok()
                                ? endsBeforeItsData(result.format, file)
                                : false;
    // Bytes with no known signature that also fail as TGA were not tested for completeness, so
    // they keep the decoder's own error instead of being called cut short.
    if (!header.ok()) {
        if (incomplete)
            return refused(std::move(result), PictureError::Incomplete, std::move(header.detail));
        // Reached only by a bitmap that is not cut short; if this reader fails too, the first
        // decoder's error is the one reported.
        if (result.format == PictureFormat::Bmp && readOwnBitmap(file, limits, result.picture))
            return result;
        return refused(std::move(result), header.error, std::move(header.detail));
    }
    // A side of zero or less is no picture at all, whatever its other side.
    if (width <= 0 || height <= 0)
        return refused(std::move(result), PictureError::Damaged,
                       std::to_string(width) + " x " + std::to_string(height));
    if (!withinLimits(width, height, limits))
        return refused(std::move(result), PictureError::TooLarge,
                       std::to_string(width) + " x " + std::to_string(height));
    // Tested after the limits, so an excessive size again takes precedence over missing data.
    if (incomplete) return refused(std::move(result), PictureError::Incomplete);

    result.picture.width = width;
    result.picture.height = height;
    DecodeStep pixels = decoder->decodePixels(result.picture);
    if (!pixels.ok()) {
        // Drops the size set above and any rows already decoded, so a refusal carries no partial
        // picture.
        result.picture = {};
        return refused(std::move(result), pixels.error, std::move(pixels.detail));
    }
    // Finishing the meter can still throw Cancelled, in which case even a fully decoded picture is
    // discarded.
    try {
        limits.progress.finish();
    } catch (const common::Cancelled&) {
        result.picture = {};
        return refused(std::move(result), PictureError::Cancelled);
    }
    return result;
}

// Returns 0 when there is nothing to show, which covers a cancelled decode as well as success.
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
        case PictureError::Cancelled:
            return 0;
    }
    return 0;
}

}  // namespace knitgrid::picture
