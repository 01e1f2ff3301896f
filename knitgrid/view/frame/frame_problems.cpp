#include "knitgrid/view/frame/frame_problems.h"

#include <algorithm>
#include <array>

namespace knitgrid::view {
namespace {

// Orange, rose, spring green, violet: none of the default colours.
constexpr std::array kMarkCandidates = {pixelRgb(255, 128, 0), pixelRgb(255, 0, 128),
                                        pixelRgb(0, 255, 128), pixelRgb(128, 0, 255)};
// Outlines are this thick from this cell size on.
constexpr int kThickOutlineCellSize = 6;
constexpr int kThickOutline = 2;

struct PixelRect {
    int left, top, right, bottom;  // inclusive
};

void fillClipped(const FrameBuffer& frame, DrawnArea drawn, int x0, int y0, int x1, int y1,
                 Pixel colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, drawn.width - 1);
    y1 = std::min(y1, drawn.height - 1);
    for (int y = y0; y <= y1; ++y)
        std::fill(frame.row(y) + x0, frame.row(y) + std::max(x0, x1 + 1), colour);
}

void outline(const FrameBuffer& frame, DrawnArea drawn, PixelRect r, int thickness, Pixel colour) {
    const int t = thickness - 1;
    fillClipped(frame, drawn, r.left, r.top, r.right, r.top + t, colour);
    fillClipped(frame, drawn, r.left, r.bottom - t, r.right, r.bottom, colour);
    fillClipped(frame, drawn, r.left, r.top, r.left + t, r.bottom, colour);
    fillClipped(frame, drawn, r.right - t, r.top, r.right, r.bottom, colour);
}

}  // namespace

Pixel problemMarkPixel(const ColorTable& colors) {
    for (Pixel candidate : kMarkCandidates) {
        bool used = std::any_of(colors.begin(), colors.end(),
                                [&](Color c) { return toPixel(c) == candidate; });
        if (!used) return candidate;
    }
    return kMarkCandidates.front();
}

namespace {

// Where the visible part of the picture starts and how large its cells are.
struct MarkPlace {
    const FrameBuffer& frame;
    DrawnArea drawn;
    int firstColumn;
    int firstRow;
    int cellSize;
};

// A rectangle on the grid lines round cells from .. to of a row, `thickness`
// pixels wide inwards; at cell size 1 it runs `outside` pixels outside them.
void outlineCells(const MarkPlace& at, int row, int from, int to, int thickness, int outside,
                  Pixel colour) {
    const int s = at.cellSize;
    const int out = s == 1 ? outside : 0;
    const int left = (from - at.firstColumn) * s - out;
    const int right = (to - at.firstColumn + 1) * s + (s == 1 ? out - 1 : 0);
    const int top = (row - at.firstRow) * s - out;
    const int bottom = (row - at.firstRow + 1) * s + (s == 1 ? out - 1 : 0);
    if (right < 0 || left >= at.drawn.width || bottom < 0 || top >= at.drawn.height) return;
    outline(at.frame, at.drawn, {left, top, right, bottom}, thickness, colour);
}

void outlineProblem(const MarkPlace& at, const Problem& p, int thickness, int outside,
                    Pixel colour) {
    if (!isRowKind(p.kind)) return;
    if (p.kind == CheckKind::Spacing) {
        outlineCells(at, p.row, p.from, p.from, thickness, outside, colour);
        outlineCells(at, p.row, p.to, p.to, thickness, outside, colour);
    } else {
        outlineCells(at, p.row, p.from, p.to, thickness, outside, colour);
    }
}

}  // namespace

void drawProblemMarks(const FrameBuffer& frame, DrawnArea drawn, int firstColumn, int firstRow,
                      int cellSize, const DocumentCheck& check, Pixel colour) {
    const int s = cellSize;
    if (s <= 0 || drawn.width <= 0 || drawn.height <= 0) return;
    const MarkPlace at{frame, drawn, firstColumn, firstRow, s};
    const int thickness = s >= kThickOutlineCellSize ? kThickOutline : 1;
    const int rows = (drawn.height + s - 1) / s;
    // The row above the view can have an outline reaching into it.
    for (int v = -1; v <= rows; ++v) {
        for (const Problem& p : check.rowProblems(firstRow + v))
            outlineProblem(at, p, thickness, 1, colour);
    }
}

void drawChosenProblem(const FrameBuffer& frame, DrawnArea drawn, int firstColumn, int firstRow,
                       int cellSize, const Problem& problem, Pixel colour) {
    if (cellSize <= 0 || drawn.width <= 0 || drawn.height <= 0) return;
    const MarkPlace at{frame, drawn, firstColumn, firstRow, cellSize};
    outlineProblem(at, problem, kThickOutline, kThickOutline, colour);
}

}  // namespace knitgrid::view
