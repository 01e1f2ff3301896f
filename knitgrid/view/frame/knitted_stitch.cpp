#include "knitgrid/view/frame/knitted_stitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace knitgrid::picture {
namespace {

// Each pixel is sampled on a grid of 4 × 4 points, which smooths the edges
// of the round shapes even at the smallest knitted cell size.
constexpr int kSamplesPerSide = 4;

// Shapes in cell units: (0, 0) the cell's top-left corner, (1, 1) its
// bottom-right one.
struct Point2 {
    double x;
    double y;
};

// A round strand between two points: where a sample lies across it (0 on
// its middle line, 1 at its edge) and along it (0 at `from`, 1 at `to`).
struct Strand {
    Point2 from;
    Point2 to;
    double radius;
};

struct StrandHit {
    double across;
    double along;
};

std::optional<StrandHit> hit(const Strand& s, Point2 p) {
    double dx = s.to.x - s.from.x;
    double dy = s.to.y - s.from.y;
    double lengthSquared = dx * dx + dy * dy;
    double t =
        lengthSquared > 0 ? ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = p.x - (s.from.x + t * dx);
    double ey = p.y - (s.from.y + t * dy);
    double distance = std::sqrt(ex * ex + ey * ey);
    if (distance >= s.radius) return std::nullopt;
    return StrandHit{distance / s.radius, t};
}

// A yarn is round: brightest along its middle, darker towards its edges.
struct Lit {
    double shade;
    double highlight;
};

Lit roundYarn(double across, double alongLight) {
    double height = std::sqrt(1 - across * across);
    constexpr double kEdgeShade = 0.45;
    constexpr double kRoundShade = 0.6;
    constexpr double kShineStart = 0.75;
    constexpr double kShine = 70;
    double shine = std::max(0.0, height - kShineStart) / (1 - kShineStart);
    return {(kEdgeShade + kRoundShade * height) * alongLight, kShine * shine * alongLight};
}

// A leg dives under the loop above at its top and under its neighbour at the
// bottom: lit most in its middle.
double legLight(double along) {
    constexpr double kEndLight = 0.7;
    return kEndLight + (1 - kEndLight) * std::sin(std::numbers::pi * along);
}

// The shadow between loops, where the fabric's back shows through.
constexpr double kGapShade = 0.22;

// The two legs of the V, the right one over the left where they meet.
const Strand kLeftLeg{{0.16, 0.04}, {0.5, 0.9}, 0.17};
const Strand kRightLeg{{0.84, 0.04}, {0.5, 0.9}, 0.17};
const Strand kTuckLoop{{0.14, 0.3}, {0.86, 0.3}, 0.12};
const Point2 kComboCentre{0.5, 0.4};
constexpr double kComboRadius = 0.16;
constexpr double kRubberHeight = 0.7;
constexpr double kRubberRadius = 0.1;
// The rubber strand's shadow on the loops it lies over, and how dark it is.
constexpr double kRubberShadowRadius = 0.17;
constexpr double kRubberShadowOpacity = 0.6;
// The strand is twisted: it turns this many times across a cell.
constexpr double kRubberTwists = 2;
// The rubber strand is at least this many pixels thick, so it shows at the
// smallest knitted cell size.
constexpr double kRubberMinPixels = 1.2;

// What one sample of a shape gives: nothing, or its lighting there.
using Sampler = std::optional<Lit> (*)(Point2 p, int cellHeight);

std::optional<Lit> sampleLegs(Point2 p) {
    if (auto right = hit(kRightLeg, p)) return roundYarn(right->across, legLight(right->along));
    if (auto left = hit(kLeftLeg, p)) return roundYarn(left->across, legLight(left->along));
    return std::nullopt;
}

// The V covers the whole cell: where no leg lies, the gap's shadow.
std::optional<Lit> sampleStitch(Point2 p, int) {
    return sampleLegs(p).value_or(Lit{kGapShade, 0});
}

std::optional<Lit> sampleTuck(Point2 p, int cellHeight) {
    if (auto loop = hit(kTuckLoop, p)) return roundYarn(loop->across, 1);
    return sampleStitch(p, cellHeight);
}

// Reaching past the cell's sides: the strand runs on into the next cell.
Strand rubberStrand(double radius, int cellHeight) {
    return {{-1, kRubberHeight},
            {2, kRubberHeight},
            std::max(radius, kRubberMinPixels / 2 / cellHeight)};
}

std::optional<Lit> sampleRubber(Point2 p, int cellHeight) {
    auto h = hit(rubberStrand(kRubberRadius, cellHeight), p);
    if (!h) return std::nullopt;
    constexpr double kTwistDepth = 0.3;
    double twist =
        1 - kTwistDepth + kTwistDepth * std::cos(2 * std::numbers::pi * kRubberTwists * p.x);
    return roundYarn(h->across, twist);
}

std::optional<Lit> sampleRubberShadow(Point2 p, int cellHeight) {
    if (hit(rubberStrand(kRubberShadowRadius, cellHeight), p)) return Lit{0, 0};
    return std::nullopt;
}

std::optional<Lit> sampleCombo(Point2 p, int) {
    Strand spot{kComboCentre, kComboCentre, kComboRadius};
    if (auto h = hit(spot, p)) return roundYarn(h->across, 1);
    return std::nullopt;
}

// A cell's size in pixels.
struct CellPixels {
    int width;
    int height;
};

std::vector<ShadedPixel> shapeOf(Sampler sample, CellPixels cell, double opacity = 1) {
    std::vector<ShadedPixel> pixels(static_cast<std::size_t>(cell.width) *
                                    static_cast<std::size_t>(cell.height));
    constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
    for (int py = 0; py < cell.height; ++py) {
        for (int px = 0; px < cell.width; ++px) {
            int covered = 0;
            double shade = 0;
            double highlight = 0;
            for (int sy = 0; sy < kSamplesPerSide; ++sy) {
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    Point2 p{(px + (sx + 0.5) / kSamplesPerSide) / cell.width,
                             (py + (sy + 0.5) / kSamplesPerSide) / cell.height};
                    if (auto lit = sample(p, cell.height)) {
                        ++covered;
                        shade += lit->shade;
                        highlight += lit->highlight;
                    }
                }
            }
            ShadedPixel& out = pixels[static_cast<std::size_t>(py * cell.width + px)];
            if (covered == 0) continue;
            out.cover =
                static_cast<std::uint16_t>(std::lround(opacity * covered * kFullCover / kSamples));
            out.shade = static_cast<std::uint16_t>(std::lround(shade / covered * kUnitShade));
            out.highlight = static_cast<std::uint8_t>(std::lround(highlight / covered));
        }
    }
    return pixels;
}

std::uint32_t channel(view::Pixel p, int shift) {
    return (p >> shift) & 0xFFu;
}

}  // namespace

StitchShapes makeStitchShapes(int cellSize) {
    return makeStitchShapes(cellSize, cellSize);
}

StitchShapes makeStitchShapes(int width, int height) {
    const CellPixels cell{width, height};
    return {width,
            height,
            shapeOf(sampleStitch, cell),
            shapeOf(sampleTuck, cell),
            shapeOf(sampleRubberShadow, cell, kRubberShadowOpacity),
            shapeOf(sampleRubber, cell),
            shapeOf(sampleCombo, cell)};
}

view::Pixel shadedPixel(view::Pixel yarn, const ShadedPixel& shape, view::Pixel under) {
    if (shape.cover == 0) return under;
    view::Pixel out = view::kOpaque;
    for (int shift : {16, 8, 0}) {
        std::uint32_t lit = std::min<std::uint32_t>(
            255, channel(yarn, shift) * shape.shade / kUnitShade + shape.highlight);
        std::uint32_t mixed =
            (lit * shape.cover + channel(under, shift) * (kFullCover - shape.cover)) / kFullCover;
        out |= mixed << shift;
    }
    return out;
}

}  // namespace knitgrid::picture
