#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/knitting_order.h"
#include "knitgrid/preview/stitch_tiles.h"
#include "knitgrid/view/frame/frame_buffer.h"

namespace knitgrid::preview {

// Behind the fabric.
constexpr Pixel kPreviewBackground = view::pixelRgb(0x3A, 0x3D, 0x42);

// The rows to draw again after an edit: a flag per pattern row. An empty
// filter draws every row.
using RowFilter = std::vector<bool>;

// What the preview knits: the document and its knitting order.
struct SockSource {
    const CKnitgridDoc& doc;
    const KnittingOrder& order;
};

// The unrolled fabric, course by course in the knitting order: course k is
// the band of stitch-height pixel rows from k × height, drawn as its row
// r(k) is knitted. The frame shows the fabric from (scrollX, scrollY).
struct UnrolledView {
    int scrollX = 0;
    int scrollY = 0;
};
// The whole fabric's size in pixels.
struct FabricSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
FabricSize unrolledSize(const SockSource& sock, StitchSize stitch);

// Draws the visible part: stitches where the fabric is, the background
// elsewhere. With a filter, only the courses of flagged rows are drawn.
void drawUnrolled(const SockSource& sock, StitchTiles& tiles, const UnrolledView& view,
                  const view::FrameBuffer& frame, const RowFilter& redraw = {});

// The fabric wrapped on a tube of W needles seen from the front: needle n
// stands at angle 2πn/W − turn from the viewer, so `turn` is the angle of
// the needle that faces the viewer; the tube's circumference is W stitch
// widths, its axis the frame's middle column. A stitch shows as wide as the
// cosine of its angle, shaded by that angle; the back half is hidden.
// Course 0's top edge lies at y = −scrollY.
struct TubeView {
    double turn = 0;  // radians
    int scrollY = 0;
};
// The tube's diameter in pixels.
double tubeDiameter(int needles, StitchSize stitch);
// The tube's height in pixels: every course.
std::int64_t tubeHeight(const SockSource& sock, StitchSize stitch);

void drawTube(const SockSource& sock, StitchTiles& tiles, const TubeView& view,
              const view::FrameBuffer& frame, const RowFilter& redraw = {});

// The tube line by line, for pictures that pick their own lines: the
// columns of each needle are found once for a frame width and a turn.
class TubePainter {
  public:
    TubePainter(const SockSource& sock, StitchTiles& tiles, double turn, int frameWidth);
    ~TubePainter();
    TubePainter(const TubePainter&) = delete;
    TubePainter& operator=(const TubePainter&) = delete;

    // One frame row showing the fabric line `fabricY` (pixels down from
    // course 0's top edge); the background where there is no fabric.
    // Nothing is written when `redraw` does not flag the line's row.
    void drawLine(Pixel* out, std::int64_t fabricY, const RowFilter& redraw = {});

    // Where the needles lie on the frame's columns.
    struct Columns;

  private:
    const SockSource& m_sock;
    StitchTiles& m_tiles;
    int m_width;
    bool m_canDraw;
    std::unique_ptr<Columns> m_columns;
    std::vector<std::uint32_t> m_looks;
    std::vector<const Pixel*> m_needleTiles;
    std::int64_t m_course = -1;
};

}  // namespace knitgrid::preview
