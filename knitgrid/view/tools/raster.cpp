#include "knitgrid/view/tools/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "knitgrid/view/tools/raster_line.h"

namespace knitgrid::view {
namespace {

// Appends the picture cell of view cell (x, y) when it lies in the picture.
class Appender {
  public:
    Appender(CellList& out, const RasterTarget& target) : m_out(out), m_target(target) {}

    void put(int x, int y, std::uint8_t colour) {
        int column = x + m_target.firstColumn;
        int row = y + m_target.firstRow;
        if (column < 0 || column >= m_target.picture.width) return;
        if (row < 0 || row >= m_target.picture.height) return;
        m_out.push_back({column, row, colour});
    }
    void put(int x, int y) { put(x, y, m_target.colour); }

  private:
    CellList& m_out;
    const RasterTarget& m_target;
};

// Bounding box of two opposite corners in view cells.
struct Box {
    int left;
    int top;
    int columns;
    int rows;
};

Box boxOf(ViewCell a, ViewCell b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1,
            std::abs(a.y - b.y) + 1};
}

// Half-height of column i of an ellipse n columns wide and m rows high.
int ellipseHalfHeight(int i, int n, int m) {
    std::int64_t g = n / 2;
    std::int64_t offset = i - g;
    std::int64_t diff = std::int64_t{n} * n - 4 * offset * offset;
    if (diff < 0) return 0;
    double mm = static_cast<double>(m) * m;
    double nn = static_cast<double>(n) * n;
    return static_cast<int>(std::sqrt(mm * static_cast<double>(diff) / (4.0 * nn)));
}

// Outline and inside of one ellipse column whose extent is e, joined to the
// previous column's extent prev (−1 before the first column).
void ellipseOutlineColumn(Appender& put, const RasterTarget& target, int x, int centre, int e,
                          int prev, bool transparent) {
    put.put(x, centre + e);
    if (e != 0) put.put(x, centre - e);
    for (int k = std::min(prev, e) + 1; k <= std::max(prev, e) - 1; ++k) {
        put.put(x, centre + k);
        if (k != 0) put.put(x, centre - k);
    }
    if (transparent) return;
    int insideEnd = std::min(std::min(prev, e) + 1, e);
    for (int k = 0; k < insideEnd; ++k) {
        put.put(x, centre + k, target.base);
        if (k != 0) put.put(x, centre - k, target.base);
    }
}

}  // namespace

void appendLine(CellList& out, const RasterTarget& target, ViewCell a, ViewCell b) {
    Appender put(out, target);
    forEachLineCell(a.x, a.y, b.x, b.y, [&](int x, int y) { put.put(x, y); });
}

void appendRectangle(CellList& out, const RasterTarget& target, ViewCell a, ViewCell b,
                     ShapeMode mode) {
    Appender put(out, target);
    Box box = boxOf(a, b);
    // Only the rows and columns that can land in the picture are visited; the
    // order of the cells that do is unchanged.
    int firstI = std::max(0, -(box.top + target.firstRow));
    int endI = std::min(box.rows, target.picture.height - (box.top + target.firstRow));
    int firstJ = std::max(0, -(box.left + target.firstColumn));
    int endJ = std::min(box.columns, target.picture.width - (box.left + target.firstColumn));
    for (int i = firstI; i < endI; ++i) {
        for (int j = firstJ; j < endJ; ++j) {
            bool border = i == 0 || j == 0 || i == box.rows - 1 || j == box.columns - 1;
            if (mode.filled || border) {
                put.put(box.left + j, box.top + i);
            } else if (!mode.transparent) {
                put.put(box.left + j, box.top + i, target.base);
            }
        }
    }
}

void appendEllipse(CellList& out, const RasterTarget& target, ViewCell a, ViewCell b,
                   ShapeMode mode) {
    Appender put(out, target);
    Box box = boxOf(a, b);
    int n = box.columns;
    int m = box.rows;
    int centre = box.top + m / 2;
    if (mode.filled) {
        for (int i = 0; i < n; ++i) {
            int e = ellipseHalfHeight(i, n, m);
            for (int y = centre - e; y <= centre + e; ++y)
                put.put(box.left + i, y);
        }
        return;
    }
    int prev = -1;
    for (int i = 0; i <= n; ++i) {
        int e = ellipseHalfHeight(i, n, m);
        ellipseOutlineColumn(put, target, box.left + i, centre, e, prev, mode.transparent);
        prev = e;
    }
}

}  // namespace knitgrid::view
