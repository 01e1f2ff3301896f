#pragma once

#include <cstddef>
#include <optional>

#include "knitgrid/document/document_check.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/pixel_image.h"

namespace knitgrid::picture {

// A picture of a pattern is held whole in memory: at most this many pixels
// (512 MiB of frame).
constexpr std::size_t kMaxPatternPicturePixels = std::size_t{1} << 27;

enum class PatternPictureRefusal {
    None,
    BadCellSize,  // not a zoom level, or below the knitted look's smallest
    NoPicture,    // no grid, or no active layer
    TooLarge,     // beyond kMaxPatternPicturePixels
};

struct PatternPicture {
    PixelImage image;  // valid only when refusal is None
    PatternPictureRefusal refusal = PatternPictureRefusal::None;
    bool ok() const { return refusal == PatternPictureRefusal::None; }
};

// The pixel size of the view's frame of a whole pattern: (W + 16) × S + c by
// H × S + c, S the cell size, c = 1 above cell size 1 so that the closing
// grid lines at the drawn width and height fall inside the picture.
struct FrameSize {
    int width = 0;
    int height = 0;
};
FrameSize patternFrameSize(int pictureWidth, int pictureHeight, int cellSize);

// The pattern as the view draws it: the frame composed with the document's
// active layer, the given cell size (a zoom level), first visible column and
// row 0, no selection, and a client area of patternFrameSize; with
// `problems`, their cells outlined as the view outlines them.
PatternPicture renderPatternView(const CKnitgridDoc& doc, int cellSize,
                                 const DocumentCheck* problems = nullptr);

// The knitted look of the picture columns (W × S by H × S pixels, no control
// area, no grid) at a cell size of kMinKnittedCellSize or more.
PatternPicture renderKnittedPattern(const CKnitgridDoc& doc, int cellSize,
                                    const DocumentCheck* problems = nullptr);

}  // namespace knitgrid::picture
