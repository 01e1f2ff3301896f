#pragma once

#include "knitgrid/view/frame/view_types.h"

namespace knitgrid::view {

// Cell sizes of the zoom levels, smallest first; the sizes beyond 10 are for
// large screens.
constexpr int kZoomLevels[] = {1, 4, 6, 8, 10, 12, 16, 20, 24, 32};
constexpr int kSmallestCellSize = 1;
constexpr int kLargestCellSize = 32;
// A picture shown fitted to the window is drawn at most this large: the
// size at which every layer shows, and which still leaves room to zoom in.
constexpr int kFitLargestCellSize = 10;
// The zoom level after (or before) a cell size; the ends stay.
int nextLargerCellSize(int cellSize);
int nextSmallerCellSize(int cellSize);
// From this cell size on, a cell shows all three layers at once.
constexpr int kLayeredCellSize = 9;

// A window size change below this height (or with no width) is ignored.
constexpr int kMinClientHeight = 46;

// Scroll steps.
constexpr int kScrollLineCells = 8;
constexpr int kWheelDeltaPerNotch = 120;
constexpr int kWheelRowsPerNotch = 10;

enum class ScrollRequest { LineBack, LineForward, PageBack, PageForward, Thumb };

// What a scroll bar shows: range 0 .. maximum, page size and position.
struct ScrollBarInfo {
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool operator==(const ScrollBarInfo&) const = default;
};

// The size of the drawn area in pixels: the part of the client area that
// shows cells.
struct DrawnArea {
    int width = 0;
    int height = 0;
    bool contains(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
    bool operator==(const DrawnArea&) const = default;
};

// How the picture is mapped onto the view: the cell size, the first visible
// column and row, and the client area rounded down to whole cells. Every
// operation that depends on the picture takes its current size, so a picture
// that replaces another needs no notification.
class ViewGeometry {
  public:
    int cellSize() const { return m_cellSize; }
    int firstColumn() const { return m_firstColumn; }
    int firstRow() const { return m_firstRow; }
    int clientWidth() const { return m_clientWidth; }
    int clientHeight() const { return m_clientHeight; }
    // The size of the window last reported, before rounding.
    int windowWidth() const { return m_windowWidth; }
    int windowHeight() const { return m_windowHeight; }

    // The view cell and the picture cell (column, row) of a pixel.
    ViewCell viewCellAt(Point p) const;
    ViewCell pictureCellAt(Point p) const;

    // Zoom: 1 → 4 → 6 → 8 → 10 → 12 → … → 32 and back. Zooming out pulls the
    // scroll position back so that the picture fills the view where it can.
    void zoomIn();
    void zoomOut(PictureSize picture);
    // Zooms to `cellSize` (a zoom level) keeping the picture cell under
    // `anchor` (view pixels) under it, as far as the scroll range allows: the
    // first visible column and row stay within 0 .. cells − page.
    void zoomAbout(int cellSize, Point anchor, PictureSize picture);
    // The middle of the client area, the anchor of the zoom commands.
    Point centre() const { return {m_clientWidth / 2, m_clientHeight / 2}; }
    // The largest zoom level, at most `largest`, at which the whole picture
    // with its control columns fits the window; 1 when none does.
    int fitCellSize(PictureSize picture, int largest = kFitLargestCellSize) const;
    // A new window size; ignored without a width or below kMinClientHeight.
    // Returns whether it was taken.
    bool resize(int width, int height, PictureSize picture);

    DrawnArea drawnArea(PictureSize picture) const;
    ScrollBarInfo horizontalBar(PictureSize picture) const;
    ScrollBarInfo verticalBar(PictureSize picture) const;
    // A scroll bar request; returns whether the first visible column (or row)
    // changed.
    bool scrollHorizontally(ScrollRequest request, int thumb, PictureSize picture);
    bool scrollVertically(ScrollRequest request, int thumb, PictureSize picture);
    // The mouse wheel: one notch of 120 scrolls 10 rows, clamped.
    void wheel(int delta, PictureSize picture);
    // The horizontal wheel (or Shift with the wheel): one notch scrolls 10
    // columns, clamped like the horizontal bar.
    void wheelSideways(int delta, PictureSize picture);

    // Panning by hand: the picture follows the pointer from where the drag
    // started, whole cells at a time, clamped like the scroll bars.
    struct PanStart {
        Point pointer;
        int firstColumn = 0;
        int firstRow = 0;
    };
    PanStart panStart(Point pointer) const { return {pointer, m_firstColumn, m_firstRow}; }
    // Returns whether the scroll position changed.
    bool panTo(const PanStart& start, Point pointer, PictureSize picture);

    // Brings a scroll position left behind by a larger picture back inside
    // the current one; returns whether it moved.
    bool keepInside(PictureSize picture);

    void setCellSize(int size);
    void setScrollPosition(int firstColumn, int firstRow);
    // The client size of a frame composed off screen, such as a picture file
    // of the pattern: taken as it is (no minimum height, as a window's size
    // change has), rounded down to whole cells; the scroll position stays.
    void setOffscreenClient(int width, int height);

  private:
    void roundClient();
    void pullBack(PictureSize picture);

    int m_cellSize = kSmallestCellSize;
    int m_firstColumn = 0;
    int m_firstRow = 0;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
};

// The row length of a picture: its columns plus the control columns.
int strideOf(PictureSize picture);

}  // namespace knitgrid::view
