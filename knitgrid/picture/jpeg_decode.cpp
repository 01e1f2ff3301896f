// JPEG pictures through libjpeg-turbo's libjpeg interface, with our own error
// handling: the library goes on over damaged data with a warning and fills
// what it could not decode with grey, so every warning once the scans are
// being decoded refuses the picture.

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "knitgrid/picture/format_decoder.h"
#include "knitgrid/picture/jpeg_markers.h"
#include "knitgrid/picture/orientation.h"

namespace knitgrid::picture {
namespace {

constexpr int kCmykChannels = 4;
constexpr int kWarning = -1;  // libjpeg's message level of a warning
// Units a pass of the decoder counts for in its progress.
constexpr long kProgressUnits = 1000;

// Files written in CMYK store the inks inverted (as Adobe's programs write
// them): each channel is 255 less the ink. The library hands them over as
// they are stored; the colour is the paper's light left by the ink and black.
void cmykToRgba(std::vector<std::uint8_t>& pixels) {
    constexpr int kFull = 255;
    for (std::size_t i = 0; i + kCmykChannels <= pixels.size(); i += kCmykChannels) {
        const int black = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * black + kFull / 2) / kFull);
        pixels[i + 3] = kFull;
    }
}

// The error manager: a fatal error jumps back to the decoding call; a
// warning does too once the scans are being decoded.
struct ErrorManager {
    jpeg_error_mgr library{};
    std::jmp_buf jump{};
    bool decodingScans = false;
    bool cancelled = false;
    char message[JMSG_LENGTH_MAX] = {};
    const std::function<bool()>* cancel = nullptr;
    const common::ProgressMeter* meter = nullptr;
    jpeg_progress_mgr progress{};
};

ErrorManager& managerOf(j_common_ptr info) {
    return *reinterpret_cast<ErrorManager*>(info->err);
}

[[noreturn]] void stopDecoding(j_common_ptr info) {
    ErrorManager& manager = managerOf(info);
    (*info->err->format_message)(info, manager.message);
    std::longjmp(manager.jump, 1);
}

// Before the first scan a warning names an oddity of the headers (stray bytes
// between segments, an unknown JFIF version) that leaves the picture whole.
// Within the scans it means lost data: premature end of a segment or of the
// file, a bad code, a restart marker out of place.
void onMessage(j_common_ptr info, int level) {
    ErrorManager& manager = managerOf(info);
    if (level != kWarning) return;
    if (manager.decodingScans || info->err->msg_code == JWRN_JPEG_EOF) stopDecoding(info);
    ++info->err->num_warnings;
}

// Called between passes and every few rows: the bound on scans (the
// library's own count, beside the walk over the markers done before) and the
// caller's cancel.
void onProgress(j_common_ptr info) {
    ErrorManager& manager = managerOf(info);
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxJpegScans) {
        std::snprintf(manager.message, sizeof manager.message, "more than %d scans", kMaxJpegScans);
        std::longjmp(manager.jump, 1);
    }
    if (manager.cancel && *manager.cancel && (*manager.cancel)()) {
        manager.cancelled = true;
        std::longjmp(manager.jump, 1);
    }
    if (manager.meter && manager.decodingScans) {
        // The library counts passes (one per scan of a progressive file,
        // one in all for a plain one) and units within the pass.
        const jpeg_progress_mgr& at = manager.progress;
        const long passes = std::max(1, at.total_passes);
        const long within = at.pass_limit > 0 ? std::min(at.pass_counter, at.pass_limit) : 0;
        const auto done = static_cast<std::uint64_t>(at.completed_passes) *
                              static_cast<std::uint64_t>(kProgressUnits) +
                          static_cast<std::uint64_t>(
                              at.pass_limit > 0 ? within * kProgressUnits / at.pass_limit : 0);
        // No exception may cross the library's C frames, and the jump
        // leaves the handler first.
        try {
            manager.meter->update(done, static_cast<std::uint64_t>(passes) * kProgressUnits);
        } catch (const common::Cancelled&) {
            manager.cancelled = true;
        }
        if (manager.cancelled) std::longjmp(manager.jump, 1);
    }
}

class JpegDecoder final : public FormatDecoder {
  public:
    explicit JpegDecoder(std::span<const std::uint8_t> file) : file_(file) {}

    DecodeStep readSize(int& width, int& height) override {
        JpegLayout layout = walkJpeg(file_);
        if (layout.scans > kMaxJpegScans)
            return {PictureError::Damaged, std::to_string(layout.scans) + " scans, more than " +
                                               std::to_string(kMaxJpegScans)};
        orientation_ = exifOrientation(layout.exif);
        DecodeStep step = decode(nullptr, width, height);
        if (!step.ok()) return step;
        if (swapsSides(orientation_)) std::swap(width, height);
        return {};
    }

    DecodeStep decodePixels(RgbaPicture& picture) override {
        int width = 0;
        int height = 0;
        const bool swap = swapsSides(orientation_);
        RgbaPicture stored;
        stored.width = swap ? picture.height : picture.width;
        stored.height = swap ? picture.width : picture.height;
        stored.rgba.resize(stored.pixelCount() * RgbaPicture::kChannels);
        DecodeStep step = decode(&stored, width, height);
        if (!step.ok()) return step;
        if (width != stored.width || height != stored.height)
            return {PictureError::Damaged, "size changed while decoding"};
        picture.rgba = {};
        picture =
            orientation_ == kUpright ? std::move(stored) : orientPicture(stored, orientation_);
        return {};
    }

    void setCancel(std::function<bool()> cancel) override { cancel_ = std::move(cancel); }
    void setProgress(const common::ProgressMeter* meter) override { meter_ = meter; }

  private:
    // Reads the header and, when `picture` is given, every scan line into it.
    // Only plain data lives in this frame across the jump back.
    DecodeStep decode(RgbaPicture* picture, int& width, int& height) {
        jpeg_decompress_struct info{};
        ErrorManager manager;
        info.err = jpeg_std_error(&manager.library);
        manager.library.error_exit = stopDecoding;
        manager.library.emit_message = onMessage;
        manager.cancel = &cancel_;
        manager.meter = meter_;
        manager.progress.progress_monitor = onProgress;
        bool cmyk = false;
        if (setjmp(manager.jump) != 0) {
            jpeg_destroy_decompress(&info);
            if (manager.cancelled) return {PictureError::Cancelled, {}};
            return {PictureError::Damaged, manager.message};
        }
        jpeg_create_decompress(&info);
        info.progress = &manager.progress;
        jpeg_mem_src(&info, file_.data(), static_cast<unsigned long>(file_.size()));
        jpeg_read_header(&info, TRUE);
        width = static_cast<int>(info.image_width);
        height = static_cast<int>(info.image_height);
        if (picture) {
            cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
            info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
            manager.decodingScans = true;
            jpeg_start_decompress(&info);
            if (static_cast<int>(info.output_width) != picture->width ||
                static_cast<int>(info.output_height) != picture->height ||
                info.output_components != kCmykChannels) {
                std::snprintf(manager.message, sizeof manager.message,
                              "size changed while decoding");
                std::longjmp(manager.jump, 1);
            }
            const std::size_t rowBytes =
                static_cast<std::size_t>(picture->width) * RgbaPicture::kChannels;
            while (info.output_scanline < info.output_height) {
                JSAMPROW row = picture->rgba.data() + info.output_scanline * rowBytes;
                if (jpeg_read_scanlines(&info, &row, 1) != 1) {
                    std::snprintf(manager.message, sizeof manager.message,
                                  "data ends before the last scan line");
                    std::longjmp(manager.jump, 1);
                }
            }
            jpeg_finish_decompress(&info);
        }
        jpeg_destroy_decompress(&info);
        if (cmyk) cmykToRgba(picture->rgba);
        if (width <= 0 || height <= 0) return {PictureError::Damaged, "no picture size"};
        return {};
    }

    std::span<const std::uint8_t> file_;
    int orientation_ = kUpright;
    std::function<bool()> cancel_;
    const common::ProgressMeter* meter_ = nullptr;
};

}  // namespace

std::unique_ptr<FormatDecoder> makeJpegDecoder(std::span<const std::uint8_t> file) {
    return std::make_unique<JpegDecoder>(file);
}

}  // namespace knitgrid::picture
