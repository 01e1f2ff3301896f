/*
 * Turns pattern rows into frame pixels, either as flat fabric or wrapped round a tube. For each
 * frame line, courseAt finds the course and the line inside it, the knitting order gives the
 * pattern row, and StitchTiles gives one look per needle whose tile pixels are copied. Both ways
 * set the colours before asking for looks. With a filter, lines left out keep their pixels, so the
 * frame must still hold the earlier picture of the same view.
 */
#include "knitgrid/preview/sock_render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace knitgrid::preview {
namespace {

// The course and the pixel row inside its band of a fabric row, or none.
struct CourseLine {
    // −1 means no fabric here; the drawing code tests for it before indexing the order.
    std::int64_t course = -1;
    int line = 0;
};

CourseLine courseAt(std::int64_t fabricY, const SockSource& sock, int stitchHeight) {
    if (fabricY < 0) return {};
    std::int64_t course = fabricY / stitchHeight;
    if (course >= static_cast<std::int64_t>(sock.order.courseCount())) return {};
    // An order made before the pattern shrank: its rows beyond it show nothing.
    if (sock.order.rows[static_cast<std::size_t>(course)] >= sock.doc.m_height) return {};
    return {course, static_cast<int>(fabricY % stitchHeight)};
}

// A filter that is not empty needs an entry for every pattern row, as the row indexes it
// unchecked.
bool wanted(const RowFilter& redraw, std::int32_t row) {
    return redraw.empty() || redraw[static_cast<std::size_t>(row)];
}

// StitchTiles::rowLooks reads the three layers through raw pointers, so each must hold a full
// picture before a row is drawn.
bool drawable(const SockSource& sock) {
    const CKnitgridDoc& doc = sock.doc;
    return doc.hasPicture() && doc.m_width > 0 && doc.m_height > 0 &&
           doc.m_pattern.size() >= doc.layerSize() && doc.m_rubber.size() >= doc.layerSize() &&
           doc.m_combo.size() >= doc.layerSize();
}

void fillLine(Pixel* line, int from, int to, Pixel colour) {
    if (from < to) std::fill(line + from, line + to, colour);
}

}  // namespace

FabricSize unrolledSize(const SockSource& sock, StitchSize stitch) {
    if (!drawable(sock)) return {};
    return {std::int64_t{sock.doc.m_width} * stitch.width,
            static_cast<std::int64_t>(sock.order.courseCount()) * stitch.height};
}

void drawUnrolled(const SockSource& sock, StitchTiles& tiles, const UnrolledView& view,
                  const view::FrameBuffer& frame, const RowFilter& redraw) {
    const StitchSize stitch = tiles.size();
    const bool canDraw = drawable(sock);
    if (canDraw) tiles.setColours(sock.doc.app().colorTable());
    const std::int64_t fabricWidth = canDraw ? std::int64_t{sock.doc.m_width} * stitch.width : 0;
    // The frame columns the fabric covers.
    const int left = static_cast<int>(std::clamp<std::int64_t>(-view.scrollX, 0, frame.width));
    // The lower bound is left, so the range cannot turn round. A fabric 300 wide scrolled by 250
    // ends at column 50.
    const int right =
        static_cast<int>(std::clamp<std::int64_t>(fabricWidth - view.scrollX, left, frame.width));
    std::vector<std::uint32_t> looks;
    std::int64_t lastCourse = -1;
    for (int y = 0; y < frame.height; ++y) {
        Pixel* out = frame.row(y);
        CourseLine at =
            canDraw ? courseAt(std::int64_t{y} + view.scrollY, sock, stitch.height) : CourseLine{};
        if (at.course < 0) {
            // A filtered redraw leaves these lines alone: they hold background from the full
            // drawing, and a row edit does not move the fabric's edge.
            if (redraw.empty()) fillLine(out, 0, frame.width, kPreviewBackground);
            continue;
        }
        const std::int32_t row = sock.order.rows[static_cast<std::size_t>(at.course)];
        if (!wanted(redraw, row)) continue;
        // The lines of one course share their looks, so they are looked up once per band and not
        // once per pixel line.
        if (at.course != lastCourse) {
            tiles.rowLooks(sock.doc, row, looks);
            lastCourse = at.course;
        }
        fillLine(out, 0, left, kPreviewBackground);
        fillLine(out, right, frame.width, kPreviewBackground);
        const std::size_t lineOffset = static_cast<std::size_t>(at.line) * stitch.width;
        // Copies one stitch's run at a time, the first and last possibly cut. With stitches 10
        // wide and scrollX 7, column 0 starts at pixel 7 of needle 0 and copies 3 pixels; the next
        // run starts needle 1 at its left edge.
        for (int x = left; x < right;) {
            const std::int64_t fx = std::int64_t{x} + view.scrollX;
            const auto needle = static_cast<std::size_t>(fx / stitch.width);
            const int from = static_cast<int>(fx % stitch.width);
            const int count = std::min(stitch.width - from, right - x);
            // The tile address is asked for afresh each time, since rowLooks may add tiles and
            // move the storage behind flat().
            std::memcpy(out + x, tiles.flat(looks[needle]) + lineOffset + from,
                        static_cast<std::size_t>(count) * sizeof(Pixel));
            x += count;
        }
    }
}

double tubeDiameter(int needles, StitchSize stitch) {
    return needles * stitch.width / std::numbers::pi;
}

std::int64_t tubeHeight(const SockSource& sock, StitchSize stitch) {
    return static_cast<std::int64_t>(sock.order.courseCount()) * stitch.height;
}

// The frame columns of each needle on the tube, and where each column reads
// its tiles: shading level and column inside the stitch, as one offset.
struct TubePainter::Columns {
    struct NeedleSpan {
        int needle;
        int from;
        int to;
    };
    int left = 0;   // first column of the tube
    int right = 0;  // past its last column
    std::vector<NeedleSpan> spans;
    std::vector<std::uint32_t> tileOffset;  // per frame column
};

namespace {

// Works backwards from the frame: each column's distance from the axis gives the angle seen there,
// and angle plus turn gives the needle. Going by column leaves no gaps where stitches get narrow
// near the edges.
TubePainter::Columns tubeColumns(int needles, StitchSize stitch, double turn, int frameWidth) {
    TubePainter::Columns columns;
    columns.tileOffset.assign(static_cast<std::size_t>(frameWidth), 0);
    const double radius = tubeDiameter(needles, stitch) / 2;
    const double centre = frameWidth / 2.0;
    const double needlesPerRadian = needles / (2 * std::numbers::pi);
    const std::size_t levelPixels =
        static_cast<std::size_t>(stitch.width) * static_cast<std::size_t>(stitch.height);
    columns.left = frameWidth;
    for (int x = 0; x < frameWidth; ++x) {
        const double s = (x + 0.5 - centre) / radius;
        if (s <= -1 || s >= 1) continue;
        const double phi = std::asin(s);
        // Needle n's stitch is centred on its angle: it spans n − ½ .. n + ½.
        double u = std::fmod((phi + turn) * needlesPerRadian + 0.5, needles);
        // fmod keeps the sign of its first operand, so angles left of needle 0 come out negative
        // and wrap to the last needles.
        if (u < 0) u += needles;
        // Adding needles to a tiny negative u can round to needles itself; this limit and the one
        // on the stitch column keep both indexes in range.
        const int needle = std::min(static_cast<int>(u), needles - 1);
        const int inside =
            std::min(static_cast<int>((u - needle) * stitch.width), stitch.width - 1);
        // Shading level and stitch column are fixed for a column, so drawLine only has to add the
        // offset of the line inside the stitch.
        columns.tileOffset[static_cast<std::size_t>(x)] =
            static_cast<std::uint32_t>(static_cast<std::size_t>(shadeLevelOf(phi)) * levelPixels +
                                       static_cast<std::size_t>(inside));
        if (columns.spans.empty() || columns.spans.back().needle != needle ||
            columns.spans.back().to != x) {
            columns.spans.push_back({needle, x, x + 1});
        } else {
            columns.spans.back().to = x + 1;
        }
        columns.left = std::min(columns.left, x);
        columns.right = x + 1;
    }
    // If no column meets the tube, an empty range at 0 makes drawLine fill the whole line with
    // background.
    if (columns.spans.empty()) columns.left = columns.right = 0;
    return columns;
}

}  // namespace

// Keeps references to the source and the tiles, so both must outlive the painter. When nothing can
// be drawn the columns stay empty, and drawLine returns before using them.
TubePainter::TubePainter(const SockSource& sock, StitchTiles& tiles, double turn, int frameWidth)
    : m_sock(sock),
      m_tiles(tiles),
      m_width(frameWidth),
      m_canDraw(drawable(sock)),
      m_columns(std::make_unique<Columns>()) {
    if (!m_canDraw) return;
    m_tiles.setColours(sock.doc.app().colorTable());
    *m_columns = tubeColumns(sock.doc.m_width, tiles.size(), turn, frameWidth);
}

// Defined here, where Columns is a complete type, as unique_ptr needs that to delete it.
TubePainter::~TubePainter() = default;

void TubePainter::drawLine(Pixel* out, std::int64_t fabricY, const RowFilter& redraw) {
    const StitchSize stitch = m_tiles.size();
    CourseLine at = m_canDraw ? courseAt(fabricY, m_sock, stitch.height) : CourseLine{};
    if (at.course < 0) {
        if (redraw.empty()) fillLine(out, 0, m_width, kPreviewBackground);
        return;
    }
    const std::int32_t row = m_sock.order.rows[static_cast<std::size_t>(at.course)];
    if (!wanted(redraw, row)) return;
    // Looks and tile addresses are kept for the following lines of the same course, so the picture
    // and colours must not change between calls on one painter.
    if (at.course != m_course) {
        m_tiles.rowLooks(m_sock.doc, row, m_looks);
        m_needleTiles.resize(m_looks.size());
        // Runs after rowLooks has met every look of the row. Each shaded tile set has its own
        // vector, so shading further looks leaves the addresses already stored valid.
        for (std::size_t n = 0; n < m_looks.size(); ++n)
            m_needleTiles[n] = m_tiles.shaded(m_looks[n]);
        m_course = at.course;
    }
    fillLine(out, 0, m_columns->left, kPreviewBackground);
    fillLine(out, m_columns->right, m_width, kPreviewBackground);
    const std::size_t lineOffset = static_cast<std::size_t>(at.line) * stitch.width;
    const std::uint32_t* offsets = m_columns->tileOffset.data();
    for (const Columns::NeedleSpan& span : m_columns->spans) {
        const Pixel* tile = m_needleTiles[static_cast<std::size_t>(span.needle)] + lineOffset;
        for (int x = span.from; x < span.to; ++x)
            out[x] = tile[offsets[x]];
    }
}

void drawTube(const SockSource& sock, StitchTiles& tiles, const TubeView& view,
              const view::FrameBuffer& frame, const RowFilter& redraw) {
    // A new painter for each call, so no looks are carried over from before an edit.
    TubePainter painter(sock, tiles, view.turn, frame.width);
    for (int y = 0; y < frame.height; ++y)
        painter.drawLine(frame.row(y), std::int64_t{y} + view.scrollY, redraw);
}

}  // namespace knitgrid::preview
