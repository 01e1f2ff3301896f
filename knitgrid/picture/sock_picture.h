#pragma once

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/pixel_image.h"
#include "knitgrid/preview/stitch_tiles.h"

namespace knitgrid::picture {

enum class SockPictureRefusal {
    None,
    BadCellSize,     // unrolled: not 6, 8 or 10; tube: no room for a picture
    NoPicture,       // no grid
    NothingKnitted,  // the cycle table knits no course
    TooLarge,        // beyond kMaxPatternPicturePixels
};

struct SockPicture {
    PixelImage image;  // valid only when refusal is None
    SockPictureRefusal refusal = SockPictureRefusal::None;
    bool ok() const { return refusal == SockPictureRefusal::None; }
};

// The whole unrolled fabric in the knitting order, W × width by C × height
// pixels: course k's band is the band of its row in the knitted render.
// renderUnrolledSock(doc, S) keeps square cells of S = 6, 8 or 10 pixels.
SockPicture renderUnrolledSock(const CKnitgridDoc& doc, int cellSize);
SockPicture renderUnrolledSock(const CKnitgridDoc& doc, preview::StitchSize stitch);

// The whole sock on its tube, seen with the needle at `angleDegrees` facing
// the viewer, scaled to fit a picture of width × height pixels and centred
// in it; stitches are `ratio` times as tall as wide. Small stitches are
// drawn larger and averaged down, so that a long sock still shows its
// stripes.
SockPicture renderTubeSock(const CKnitgridDoc& doc, int width, int height, double angleDegrees,
                           double ratio = preview::kDefaultStitchRatio);

}  // namespace knitgrid::picture
