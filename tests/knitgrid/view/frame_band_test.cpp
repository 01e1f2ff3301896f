/*
 * Checks that composing a band of pixel rows gives the same pixels as composing the whole frame.
 * For each case the same document, geometry and overlay are drawn twice, once in full and once as
 * a band into a buffer prefilled with a marker pixel. Comparing the two buffers shows wrong pixels
 * inside the reported rows as well as writes outside them.
 */
#include "knitgrid/view/frame/frame_band.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/document_check.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {
namespace {

// Fills the band buffer beforehand; a pixel that still has this value was not written.
constexpr Pixel kStale = 0x12345678;

// A picture of stripes with problems on several rows, composed into a frame
// that shows its bottom edge and the grey below it.
struct BandFrame {
    AppState app;
    CKnitgridDoc doc{app};
    DocumentCheck check;

    BandFrame() {
        doc.NewFile(60, 40);
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 60; ++c)
                doc.m_pattern[doc.cellIndex(r, c)] = static_cast<std::uint8_t>(3 + (c + r) % 9);
        }
        doc.m_rubber[doc.cellIndex(31, 4)] = 0;
        doc.m_combo[doc.cellIndex(32, 5)] = 2;  // an ill-formed mark
        // Runs after the cells are set, so that the check covers the stripes and both altered
        // cells.
        check.checkAll(doc);
    }
};

// A zoom and scroll position with the pixel rows asked for, y0 included and y1 not. With size 10
// and first row 10, for instance, y 290 to 300 is picture row 39, the last of the 40.
struct BandCase {
    std::string name;
    int cellSize;
    int firstRow;
    int y0;
    int y1;
};

// The rows composed alone hold exactly what the whole frame holds there, and
// no row outside the rows it reports is written.
TEST(FrameRows, HoldWhatTheWholeFrameHoldsThere) {
    BandFrame f;
    ASSERT_GT(f.check.totalCount(), 0);
    const int width = 500;
    // Not a multiple of 10: in the cases scrolled to row 10, the 30 remaining rows end at y 300
    // and leave three pixel rows below the picture.
    const int height = 303;
    const std::vector<BandCase> cases = {
        {"one cell row at size 10", 10, 5, 100, 110},
        {"rows not on cell edges", 10, 5, 97, 123},
        {"first row", 12, 0, 0, 5},
        {"the picture's last row and the closing line", 10, 10, 290, 300},
        {"below the picture only", 10, 10, 301, 303},
        {"size 1, outlines reaching over the edge", 1, 0, 30, 32},
        {"layered size 16", 16, 20, 160, 170},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewGeometry geometry;
        geometry.setCellSize(c.cellSize);
        geometry.setOffscreenClient(width, height);
        geometry.setScrollPosition(3, c.firstRow);
        FrameOverlay overlay;
        overlay.problems = &f.check;
        // Taking the first spacing problem requires that the picture has at least one.
        overlay.chosenProblem = f.check.problems(CheckKind::Spacing).front();

        std::vector<Pixel> whole(static_cast<std::size_t>(width) * height);
        composeFrame(f.doc, geometry, overlay, {whole.data(), width, height, width});
        std::vector<Pixel> band(whole.size(), kStale);
        const PixelRows rows = composeFrameRows(f.doc, geometry, overlay,
                                                {band.data(), width, height, width}, c.y0, c.y1);
        // The rows composed may reach beyond those asked for, but must cover them. They must also
        // be fewer than the full height, or the band would be no different from a whole frame.
        EXPECT_LE(rows.first, c.y0);
        EXPECT_GE(rows.last, std::min(c.y1, height));
        EXPECT_LT(rows.last - rows.first, height);
        for (int y = 0; y < height; ++y) {
            const bool composed = y >= rows.first && y < rows.last;
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                // Inside the reported rows the pixel must match the whole frame, and outside them
                // the marker must have survived.
                ASSERT_EQ(band[i], composed ? whole[i] : kStale) << "x " << x << ", y " << y;
            }
        }
    }
}

}  // namespace
}  // namespace knitgrid::view
