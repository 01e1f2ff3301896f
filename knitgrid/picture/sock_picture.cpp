#include "knitgrid/picture/sock_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "knitgrid/document/knitting_order.h"
#include "knitgrid/picture/pattern_picture.h"
#include "knitgrid/preview/sock_render.h"

namespace knitgrid::picture {
namespace {

using preview::Pixel;
using preview::StitchSize;

bool hasGrid(const CKnitgridDoc& doc) {
    return doc.m_width > 0 && doc.m_height > 0 && doc.m_pattern.size() >= doc.layerSize();
}

bool fitsInMemory(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide * std::int64_t{16} &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <=
               kMaxPatternPicturePixels;
}

// A tube stitch is drawn at least this wide before it is averaged down:
// narrower stitches lose their V and their shading.
constexpr double kMinDrawnStitch = 8;
// ... but the picture is drawn at most this many times larger each way.
constexpr int kMaxOversample = 16;
// The sock keeps a margin of this share of the picture around it.
constexpr double kTubeMargin = 0.04;

// How the tube is drawn for a picture: `oversample` times larger each way,
// stitches of `stitch` pixels at that size, and the fabric lines read
// `stretch` apart when even the smallest stitch is too tall for a long sock.
struct TubeScale {
    int oversample = 1;
    StitchSize stitch;
    double stretch = 1;
};

TubeScale tubeScale(int needles, std::size_t courses, int width, int height, double ratio) {
    const double room = 1 - 2 * kTubeMargin;
    // The stitch width in picture pixels that shows the whole sock.
    const double fit = std::min(width * room * std::numbers::pi / needles,
                                height * room / (ratio * static_cast<double>(courses)));
    TubeScale scale;
    scale.oversample =
        std::clamp(static_cast<int>(std::ceil(kMinDrawnStitch / fit)), 1, kMaxOversample);
    const double drawn = fit * scale.oversample;
    scale.stitch = preview::stitchSizeFor(std::max(1, static_cast<int>(drawn)), ratio);
    const double drawnHeight = static_cast<double>(courses) * scale.stitch.height;
    scale.stretch = std::max(1.0, drawnHeight / (height * room * scale.oversample));
    return scale;
}

}  // namespace

SockPicture renderUnrolledSock(const CKnitgridDoc& doc, int cellSize) {
    if (cellSize != 6 && cellSize != 8 && cellSize != 10)
        return {{}, SockPictureRefusal::BadCellSize};
    return renderUnrolledSock(doc, StitchSize{cellSize, cellSize});
}

SockPicture renderUnrolledSock(const CKnitgridDoc& doc, StitchSize stitch) {
    if (stitch.width < 1 || stitch.height < 1) return {{}, SockPictureRefusal::BadCellSize};
    if (!hasGrid(doc)) return {{}, SockPictureRefusal::NoPicture};
    const KnittingOrder order = knittingOrder(doc);
    if (order.courseCount() == 0) return {{}, SockPictureRefusal::NothingKnitted};
    const preview::SockSource sock{doc, order};
    const preview::FabricSize size = preview::unrolledSize(sock, stitch);
    if (!fitsInMemory(size.width, size.height)) return {{}, SockPictureRefusal::TooLarge};
    SockPicture result;
    result.image = PixelImage(static_cast<int>(size.width), static_cast<int>(size.height));
    preview::StitchTiles tiles(stitch);
    preview::drawUnrolled(sock, tiles, {}, result.image.frame());
    return result;
}

SockPicture renderTubeSock(const CKnitgridDoc& doc, int width, int height, double angleDegrees,
                           double ratio) {
    if (width < 1 || height < 1) return {{}, SockPictureRefusal::BadCellSize};
    if (!fitsInMemory(width, height)) return {{}, SockPictureRefusal::TooLarge};
    if (!hasGrid(doc)) return {{}, SockPictureRefusal::NoPicture};
    const KnittingOrder order = knittingOrder(doc);
    if (order.courseCount() == 0) return {{}, SockPictureRefusal::NothingKnitted};
    const preview::SockSource sock{doc, order};
    const TubeScale scale = tubeScale(doc.m_width, order.courseCount(), width, height, ratio);
    const int f = scale.oversample;

    preview::StitchTiles tiles(scale.stitch);
    const double turn = angleDegrees * std::numbers::pi / 180;
    preview::TubePainter painter(sock, tiles, turn, width * f);
    // The sock centred: its top this many oversampled lines below the picture's.
    const double sockLines =
        static_cast<double>(preview::tubeHeight(sock, scale.stitch)) / scale.stretch;
    const double top = (static_cast<double>(height) * f - sockLines) / 2;

    SockPicture result;
    result.image = PixelImage(width, height);
    std::vector<Pixel> line(static_cast<std::size_t>(width) * static_cast<std::size_t>(f));
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(width) * 3);
    const auto samples = static_cast<std::uint32_t>(f * f);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int j = 0; j < f; ++j) {
            const double drawnLine = (std::int64_t{y} * f + j + 0.5 - top) * scale.stretch;
            painter.drawLine(line.data(), static_cast<std::int64_t>(std::floor(drawnLine)));
            for (std::size_t i = 0; i < line.size(); ++i) {
                std::uint32_t* sum = &sums[i / static_cast<std::size_t>(f) * 3];
                sum[0] += (line[i] >> 16) & 0xFFu;
                sum[1] += (line[i] >> 8) & 0xFFu;
                sum[2] += line[i] & 0xFFu;
            }
        }
        Pixel* out = result.image.frame().row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * 3];
            out[x] = view::kOpaque | ((sum[0] + samples / 2) / samples) << 16 |
                     ((sum[1] + samples / 2) / samples) << 8 | ((sum[2] + samples / 2) / samples);
        }
    }
    return result;
}

}  // namespace knitgrid::picture
