#pragma once

#include <optional>
#include <string_view>

#include "knitgrid/picture/picture_decode.h"

namespace knitgrid::picture {

// The shape of one knitted stitch, width : height. A stitch is wider than it
// is tall, so a picture imported cell for pixel comes out squashed on the
// sock; scaling by this ratio keeps its proportions once knitted.
struct StitchRatio {
    double width = 1.0;
    double height = 0.8;
    bool operator==(const StitchRatio&) const = default;
};

// "W:H" with two positive numbers, each at most kMaxStitchRatioPart; nullopt
// for anything else.
constexpr double kMaxStitchRatioPart = 100.0;
std::optional<StitchRatio> parseStitchRatio(std::string_view text);

// The grid a picture becomes. With only the needles given the courses
// follow from the picture's proportions and the stitch shape (and the other
// way round): courses = height × needles / width × (stitch width / stitch
// height), rounded to the nearest whole course, halves up, and held to
// 1 .. 32767. An 1800 × 1200 photo on 144 needles at 1 : 0.8 gives 120
// courses. With both given the picture is stretched to them; with neither
// it keeps one cell per pixel.
struct GridSize {
    int needles = 0;
    int courses = 0;
    bool operator==(const GridSize&) const = default;
};
GridSize targetGridSize(int pictureWidth, int pictureHeight, std::optional<int> needles,
                        std::optional<int> courses, StitchRatio ratio = {});

// The picture scaled to `width` × `height`: each cell takes the mean of the
// pixels it covers when shrinking (so thin lines and fine texture fade in
// rather than vanish at random), the nearest pixel when growing (so edges
// stay hard). Both sides at least 1.
RgbaPicture scalePicture(const RgbaPicture& picture, int width, int height);

}  // namespace knitgrid::picture
