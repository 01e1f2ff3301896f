#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "knitgrid/view/tools/raster.h"
#include "knitgrid/view/tools/raster_line.h"

namespace knitgrid::view {
namespace {

struct PointF {
    double x;
    double y;
};

// A pixel canvas in view cells, already cut to the part that lies in the
// picture: drawing outside it drops the pixel, as the clipped canvas would.
class Canvas {
  public:
    Canvas(int left, int top, int right, int bottom)
        : m_left(left),
          m_top(top),
          m_width(std::max(0, right - left + 1)),
          m_height(std::max(0, bottom - top + 1)),
          m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {}

    bool empty() const { return m_pixels.empty(); }
    void plot(int x, int y) {
        int cx = x - m_left;
        int cy = y - m_top;
        if (cx < 0 || cy < 0 || cx >= m_width || cy >= m_height) return;
        m_pixels[static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_width) +
                 static_cast<std::size_t>(cx)] = 1;
    }
    // Visits the drawn pixels row by row from the top, each row from the left.
    template <typename Visit>
    void scan(Visit&& visit) const {
        for (int cy = 0; cy < m_height; ++cy) {
            for (int cx = 0; cx < m_width; ++cx) {
                if (m_pixels[static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_width) +
                             static_cast<std::size_t>(cx)]) {
                    visit(m_left + cx, m_top + cy);
                }
            }
        }
    }

  private:
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

// Segments a cubic curve is flattened into: about one per two cells of its
// control polygon, enough for every step to stay within a cell of the curve.
constexpr double kCellsPerSegment = 2.0;
constexpr int kMaxSegments = 1 << 14;

int segmentsFor(const PointF (&p)[4]) {
    double length = 0;
    for (int i = 0; i < 3; ++i)
        length += std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
    return std::clamp(static_cast<int>(std::ceil(length / kCellsPerSegment)), 1, kMaxSegments);
}

PointF bezierAt(const PointF (&p)[4], double t) {
    double u = 1 - t;
    double a = u * u * u;
    double b = 3 * u * u * t;
    double c = 3 * u * t * t;
    double d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// Draws a cubic curve with a one-pixel pen: short straight segments between
// points of the curve rounded to cells, joined by the line rule.
void drawCubic(Canvas& canvas, const PointF (&p)[4]) {
    int segments = segmentsFor(p);
    int x = static_cast<int>(std::lround(p[0].x));
    int y = static_cast<int>(std::lround(p[0].y));
    canvas.plot(x, y);
    for (int i = 1; i <= segments; ++i) {
        PointF q = bezierAt(p, static_cast<double>(i) / segments);
        int nx = static_cast<int>(std::lround(q.x));
        int ny = static_cast<int>(std::lround(q.y));
        forEachLineCell(x, y, nx, ny, [&](int cx, int cy) { canvas.plot(cx, cy); });
        x = nx;
        y = ny;
    }
}

PointF toF(int x, int y) {
    return {static_cast<double>(x), static_cast<double>(y)};
}

}  // namespace

void appendSCurve(CellList& out, const RasterTarget& target, ViewCell start, ViewCell end,
                  ViewCell pointer) {
    ViewCell mid{(start.x + end.x) / 2, (start.y + end.y) / 2};
    ViewCell mirror{2 * mid.x - pointer.x, 2 * mid.y - pointer.y};
    int left = std::min({start.x, end.x, pointer.x, mirror.x});
    int right = std::max({start.x, end.x, pointer.x, mirror.x});
    int top = std::min({start.y, end.y, pointer.y, mirror.y});
    int bottom = std::max({start.y, end.y, pointer.y, mirror.y});
    // Pixels outside the picture would be dropped anyway: the canvas covers
    // only the part of the bounding box that lies in the picture.
    Canvas canvas(std::max(left, -target.firstColumn), std::max(top, -target.firstRow),
                  std::min(right, target.picture.width - 1 - target.firstColumn),
                  std::min(bottom, target.picture.height - 1 - target.firstRow));
    if (canvas.empty()) return;
    const PointF first[4] = {toF(start.x, start.y), toF(mirror.x, mirror.y),
                             toF(mirror.x + 1, mirror.y + 1), toF(mid.x, mid.y)};
    const PointF second[4] = {toF(mid.x, mid.y), toF(pointer.x - 1, pointer.y - 1),
                              toF(pointer.x, pointer.y), toF(end.x, end.y)};
    drawCubic(canvas, first);
    drawCubic(canvas, second);
    canvas.scan([&](int x, int y) {
        out.push_back({x + target.firstColumn, y + target.firstRow, target.colour});
    });
}

}  // namespace knitgrid::view
