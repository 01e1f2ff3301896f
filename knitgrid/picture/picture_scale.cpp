/*
 * Works out how many cells a picture should fill and resamples it to that size. A ratio text
 * becomes a stitch shape, and the shape, the picture's sides and the chosen needles or courses
 * give the grid size. The scaler then maps each target cell to a block of source pixels and
 * averages it. When growing, each block is a single pixel, so one path serves both directions.
 */
#include "knitgrid/picture/picture_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::picture {
namespace {

// The number must use up the whole text, so a space, a leading plus or a trailing letter is
// refused.
std::optional<double> parsePart(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Written as a negated test so that NaN, which from_chars accepts, is refused too. Keeping out
    // zero also keeps the ratio safe to divide by.
    if (!(value > 0) || value > kMaxStitchRatioPart) return std::nullopt;
    return value;
}

int roundedSide(double exact) {
    // Halves go up (2.5 gives 3). The clamp comes before the cast because converting a double
    // outside the range of int is undefined.
    double rounded = std::floor(exact + 0.5);
    return static_cast<int>(std::clamp(rounded, 1.0, static_cast<double>(kMaxSide)));
}

// The source columns (or rows) [first, last) a target cell covers: at least
// one, so a grown picture repeats its pixels.
struct Span {
    std::size_t first;
    std::size_t last;
};

std::vector<Span> spansOf(int source, int target) {
    std::vector<Span> spans(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        // Each span ends where the next begins, so shrinking uses every source pixel once: 5 to 2
        // gives [0,2) and [2,5).
        auto first = static_cast<std::size_t>(static_cast<long long>(i) * source / target);
        auto last = static_cast<std::size_t>(static_cast<long long>(i + 1) * source / target);
        // When growing, first and last can coincide, and the span is widened to one pixel: 2 to 3
        // gives [0,1), [0,1) and [1,2).
        spans[static_cast<std::size_t>(i)] = {first, std::max(last, first + 1)};
    }
    return spans;
}

}  // namespace

std::optional<StitchRatio> parseStitchRatio(std::string_view text) {
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::optional<double> width = parsePart(text.substr(0, colon));
    // A second colon ends up in this part and makes it fail to parse.
    std::optional<double> height = parsePart(text.substr(colon + 1));
    if (!width || !height) return std::nullopt;
    return StitchRatio{*width, *height};
}

GridSize targetGridSize(int pictureWidth, int pictureHeight, std::optional<int> needles,
                        std::optional<int> courses, StitchRatio ratio) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return {};
    // How many courses one needle's width of the picture makes.
    const double coursesPerNeedle = ratio.width / ratio.height;
    // Sides given by the caller are returned as they are; only a derived side is rounded and
    // clamped.
    if (needles && courses) return {*needles, *courses};
    if (needles) {
        double exact =
            static_cast<double>(pictureHeight) * *needles / pictureWidth * coursesPerNeedle;
        return {*needles, roundedSide(exact)};
    }
    if (courses) {
        // The inverse of the case above: 1800 x 1200 on 120 courses at 1 : 0.8 is 180 / 1.25 = 144
        // needles.
        double exact =
            static_cast<double>(pictureWidth) * *courses / pictureHeight / coursesPerNeedle;
        return {roundedSide(exact), *courses};
    }
    return {pictureWidth, pictureHeight};
}

RgbaPicture scalePicture(const RgbaPicture& picture, int width, int height) {
    if (width == picture.width && height == picture.height) return picture;
    RgbaPicture scaled;
    scaled.width = std::max(1, width);
    scaled.height = std::max(1, height);
    scaled.rgba.resize(scaled.pixelCount() * RgbaPicture::kChannels);
    // An empty source has no pixel to read, yet each span would cover at least one, so the
    // zero-filled result is returned before any are made.
    if (picture.pixelCount() == 0) return scaled;
    const std::vector<Span> columns = spansOf(picture.width, scaled.width);
    const std::vector<Span> rows = spansOf(picture.height, scaled.height);
    const auto sourceWidth = static_cast<std::size_t>(picture.width);
    std::uint8_t* out = scaled.rgba.data();
    // One target row of running totals, reused for each row, so the source is read line by line in
    // memory order.
    std::vector<std::uint64_t> sums(columns.size() * RgbaPicture::kChannels);
    for (const Span& row : rows) {
        // Sum each target cell's block, row by row of the source.
        std::fill(sums.begin(), sums.end(), 0);
        for (std::size_t y = row.first; y < row.last; ++y) {
            const std::uint8_t* line =
                picture.rgba.data() + y * sourceWidth * RgbaPicture::kChannels;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                std::uint64_t* sum = &sums[c * RgbaPicture::kChannels];
                for (std::size_t x = columns[c].first; x < columns[c].last; ++x)
                    for (std::size_t k = 0; k < RgbaPicture::kChannels; ++k)
                        sum[k] += line[x * RgbaPicture::kChannels + k];
            }
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Never zero, as each span holds at least one pixel. Adding half of it rounds the
            // mean: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3. Alpha is averaged like the
            // colours and does not weight them.
            const auto count = static_cast<std::uint64_t>((row.last - row.first) *
                                                          (columns[c].last - columns[c].first));
            for (std::size_t k = 0; k < RgbaPicture::kChannels; ++k)
                *out++ = static_cast<std::uint8_t>(
                    (sums[c * RgbaPicture::kChannels + k] + count / 2) / count);
        }
    }
    return scaled;
}

}  // namespace knitgrid::picture
