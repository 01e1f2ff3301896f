#include "knitgrid/picture/colour_reduce.h"

#include <libimagequant.h>

#include "knitgrid/picture/picture_colours.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace knitgrid::picture {
namespace {

constexpr std::uint8_t kOpaque = UCHAR_MAX;
constexpr std::size_t kChannels = RgbaPicture::kChannels;
constexpr std::size_t kAlpha = 3;
constexpr std::uint32_t kWhite = 0xFFFFFFu;
// Pixel loops report their progress this often: often enough for a smooth
// bar, rarely enough to cost nothing.
constexpr std::size_t kPixelsPerReport = std::size_t{1} << 16;
// The shares of the reduction's progress: counting the picture's own colours,
// building the histogram, choosing the palette, mapping the pixels.
constexpr int kCountedShare = 10;
constexpr int kHistogramShare = 30;
constexpr int kPaletteShare = 60;

// A colour as one number: red in the low byte, as the bytes lie in memory.
std::uint32_t rgbAt(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}

PaletteEntry entryOf(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 0};
}

// The most common colour of the pixels whose alpha passes `counts`; the one
// met first on equal counts. Nothing counted gives white.
template <typename Counts>
std::optional<std::uint32_t> mostCommon(const RgbaPicture& picture, Counts counts) {
    std::unordered_map<std::uint32_t, std::pair<std::size_t, std::size_t>> seen;  // count, first
    std::optional<std::uint32_t> best;
    std::size_t bestCount = 0;
    std::size_t bestFirst = 0;
    const std::uint8_t* p = picture.rgba.data();
    for (std::size_t i = 0; i < picture.pixelCount(); ++i, p += kChannels) {
        if (!counts(p[kAlpha])) continue;
        auto [it, added] = seen.try_emplace(rgbAt(p), 0, i);
        std::size_t count = ++it->second.first;
        if (count > bestCount || (count == bestCount && it->second.second < bestFirst)) {
            best = it->first;
            bestCount = count;
            bestFirst = it->second.second;
        }
    }
    return best;
}

std::uint8_t blend(std::uint8_t over, std::uint8_t under, std::uint8_t alpha) {
    unsigned mixed = unsigned{over} * alpha + unsigned{under} * (kOpaque - alpha);
    return static_cast<std::uint8_t>((mixed + kOpaque / 2) / kOpaque);
}

// libimagequant's refusals: out of memory, or a fault of ours.
void checkLiq(liq_error error) {
    if (error == LIQ_OUT_OF_MEMORY) throw std::bad_alloc();
    if (error == LIQ_ABORTED) throw common::Cancelled();
    if (error != LIQ_OK)
        throw std::runtime_error("colour reduction failed (error " + std::to_string(error) + ")");
}

// libimagequant's progress, 0 .. 100 within each of its calls, passed on to
// the meter of that call; a meter that asks to stop aborts the call
// (LIQ_ABORTED), and no exception crosses the library.
// The library may report a few more times before it sees the abort; the
// meter is not asked again.
struct LiqProgress {
    const common::ProgressMeter* meter = nullptr;
    bool stopped = false;

    static int report(float percent, void* self) {
        auto& progress = *static_cast<LiqProgress*>(self);
        if (progress.stopped) return 0;
        try {
            progress.meter->update(
                static_cast<std::uint64_t>(std::clamp(percent, 0.0f, 100.0f) * 10), 1000);
        } catch (const common::Cancelled&) {
            progress.stopped = true;
            return 0;
        }
        return 1;
    }
};

template <typename Pointer>
using Owned = std::unique_ptr<Pointer, void (*)(Pointer*)>;

// The pixels as palette indices, rows bottom first.
Bitmap8 bitmapOf(int width, int height, std::vector<std::uint32_t> colours,
                 const std::vector<std::uint8_t>& topFirstIndices) {
    Bitmap8 bitmap;
    bitmap.width = width;
    bitmap.height = height;
    for (std::uint32_t rgb : colours)
        bitmap.palette.push_back(entryOf(rgb));
    bitmap.pixels.resize(topFirstIndices.size());
    auto rowLength = static_cast<std::size_t>(width);
    for (int row = 0; row < height; ++row) {
        auto source = topFirstIndices.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowLength);
        std::copy(
            source, source + static_cast<std::ptrdiff_t>(rowLength),
            bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(
                                        static_cast<std::size_t>(height - 1 - row) * rowLength));
    }
    return bitmap;
}

// The picture's own colours when there are no more than `limit`.
std::optional<Bitmap8> exactColours(const RgbaPicture& picture, int limit,
                                    const common::ProgressMeter& progress) {
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    std::vector<std::uint32_t> colours;
    std::vector<std::uint8_t> indices(picture.pixelCount());
    const std::uint8_t* p = picture.rgba.data();
    for (std::size_t i = 0; i < indices.size(); ++i, p += kChannels) {
        if (i % kPixelsPerReport == 0) progress.update(i, indices.size());
        auto [it, added] = index.try_emplace(rgbAt(p), static_cast<std::uint8_t>(colours.size()));
        if (added) {
            if (colours.size() == static_cast<std::size_t>(limit)) return std::nullopt;
            colours.push_back(it->first);
        }
        indices[i] = it->second;
    }
    progress.finish();
    return bitmapOf(picture.width, picture.height, std::move(colours), indices);
}

// Drops palette entries no pixel uses and merges entries of one colour.
Bitmap8 compacted(int width, int height, const liq_palette& palette,
                  std::vector<std::uint8_t> indices) {
    std::vector<bool> used(palette.count, false);
    for (std::uint8_t i : indices)
        if (i < palette.count) used[i] = true;
    std::vector<std::uint32_t> colours;
    std::vector<std::uint8_t> renumbered(palette.count, 0);
    for (unsigned i = 0; i < palette.count; ++i) {
        if (!used[i]) continue;
        const liq_color& c = palette.entries[i];
        std::uint32_t rgb = std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16;
        auto same = std::find(colours.begin(), colours.end(), rgb);
        renumbered[i] = static_cast<std::uint8_t>(same - colours.begin());
        if (same == colours.end()) colours.push_back(rgb);
    }
    for (std::uint8_t& i : indices)
        i = i < palette.count ? renumbered[i] : 0;
    return bitmapOf(width, height, std::move(colours), indices);
}

// libimagequant switches to a row-by-row way of working for large images
// (a few million pixels), and that way loses some of its buffers even when
// every object is destroyed. The picture is therefore given to it in bands
// below that size: every band adds to one histogram, the palette is chosen
// from the histogram (so from every pixel, as for one image), and each band
// is mapped to it. With dithering the error spreads within a band only.
constexpr std::size_t kBandPixels = std::size_t{1} << 21;

int bandRows(int width) {
    return static_cast<int>(
        std::max<std::size_t>(1, kBandPixels / static_cast<std::size_t>(width)));
}

Owned<liq_image> bandImage(liq_attr* attr, const RgbaPicture& picture, int firstRow, int rows) {
    const std::uint8_t* pixels = picture.rgba.data() + static_cast<std::size_t>(firstRow) *
                                                           static_cast<std::size_t>(picture.width) *
                                                           kChannels;
    Owned<liq_image> image(liq_image_create_rgba(attr, pixels, picture.width, rows, 0),
                           liq_image_destroy);
    if (!image) throw std::bad_alloc();
    return image;
}

Bitmap8 quantized(const RgbaPicture& picture, const ReduceOptions& options,
                  const common::ProgressMeter& progress) {
    Owned<liq_attr> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr) throw std::bad_alloc();
    checkLiq(liq_set_max_colors(attr.get(), options.colours));
    const int band = bandRows(picture.width);
    const auto height = static_cast<std::uint64_t>(picture.height);

    const common::ProgressMeter histogramShare = progress.part(0, kHistogramShare);
    Owned<liq_histogram> histogram(liq_histogram_create(attr.get()), liq_histogram_destroy);
    if (!histogram) throw std::bad_alloc();
    for (int row = 0; row < picture.height; row += band) {
        Owned<liq_image> image =
            bandImage(attr.get(), picture, row, std::min(band, picture.height - row));
        checkLiq(liq_histogram_add_image(histogram.get(), attr.get(), image.get()));
        histogramShare.update(static_cast<std::uint64_t>(row + band), height);
    }
    const common::ProgressMeter paletteShare = progress.part(kHistogramShare, kPaletteShare);
    LiqProgress choosing{&paletteShare};
    if (progress.active())
        liq_attr_set_progress_callback(attr.get(), LiqProgress::report, &choosing);
    liq_result* raw = nullptr;
    checkLiq(liq_histogram_quantize(histogram.get(), attr.get(), &raw));
    Owned<liq_result> result(raw, liq_result_destroy);
    paletteShare.finish();
    checkLiq(liq_set_dithering_level(result.get(), options.dither ? 1.0f : 0.0f));

    std::vector<std::uint8_t> indices(picture.pixelCount());
    const auto width = static_cast<std::size_t>(picture.width);
    const common::ProgressMeter mappingShare = progress.part(kPaletteShare, 100);
    for (int row = 0; row < picture.height; row += band) {
        const int rows = std::min(band, picture.height - row);
        // Within a band the library reports its own rows.
        const common::ProgressMeter bandShare = mappingShare.part(
            static_cast<int>(100 * static_cast<std::uint64_t>(row) / height),
            static_cast<int>(100 * static_cast<std::uint64_t>(row + rows) / height));
        LiqProgress mapping{&bandShare};
        if (progress.active())
            liq_result_set_progress_callback(result.get(), LiqProgress::report, &mapping);
        Owned<liq_image> image = bandImage(attr.get(), picture, row, rows);
        checkLiq(liq_write_remapped_image(result.get(), image.get(),
                                          indices.data() + static_cast<std::size_t>(row) * width,
                                          static_cast<std::size_t>(rows) * width));
        mappingShare.update(static_cast<std::uint64_t>(row + rows), height);
    }
    Bitmap8 bitmap = compacted(picture.width, picture.height, *liq_get_palette(result.get()),
                               std::move(indices));
    orderByFirstAppearance(bitmap);
    return bitmap;
}

}  // namespace

RgbaPicture flattenTransparency(const RgbaPicture& picture) {
    RgbaPicture flat = picture;
    auto transparent = [](std::uint8_t alpha) { return alpha != kOpaque; };
    bool anyTransparent = false;
    for (std::size_t i = kAlpha; i < flat.rgba.size() && !anyTransparent; i += kChannels)
        anyTransparent = transparent(flat.rgba[i]);
    if (!anyTransparent) return flat;

    std::optional<std::uint32_t> background =
        mostCommon(picture, [](std::uint8_t alpha) { return alpha == kOpaque; });
    if (!background)
        background = mostCommon(picture, [](std::uint8_t alpha) { return alpha != 0; });
    std::uint32_t under = background.value_or(kWhite);
    std::uint8_t* p = flat.rgba.data();
    for (std::size_t i = 0; i < flat.pixelCount(); ++i, p += kChannels) {
        std::uint8_t alpha = p[kAlpha];
        if (alpha == kOpaque) continue;
        for (std::size_t c = 0; c < kAlpha; ++c)
            p[c] = blend(p[c], static_cast<std::uint8_t>(under >> (8 * c)), alpha);
        p[kAlpha] = kOpaque;
    }
    return flat;
}

Bitmap8 reducePicture(const RgbaPicture& picture, const ReduceOptions& options,
                      const common::ProgressMeter& progress) {
    ReduceOptions checked = options;
    checked.colours = std::clamp(options.colours, kMinReducedColours, kMaxReducedColours);
    if (picture.pixelCount() == 0) {
        progress.finish();
        return bitmapOf(0, 0, {kWhite}, {});
    }
    RgbaPicture flat = flattenTransparency(picture);
    if (std::optional<Bitmap8> exact =
            exactColours(flat, checked.colours, progress.part(0, kCountedShare))) {
        progress.finish();
        return *exact;
    }
    Bitmap8 reduced = quantized(flat, checked, progress.part(kCountedShare, 100));
    progress.finish();
    return reduced;
}

}  // namespace knitgrid::picture
