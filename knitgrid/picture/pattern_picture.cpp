/*
 * Renders a whole pattern into one in-memory image, either as the grid view draws it or in the
 * knitted look. Both renderers work out the frame size from the document and cell size, let
 * check() refuse the request, and allocate the image only once it has passed. They then draw
 * through a ViewGeometry scrolled to the origin whose client area is the full image, so that no
 * part of the pattern is scrolled out of view.
 */
#include "knitgrid/picture/pattern_picture.h"

#include <algorithm>
#include <iterator>

#include "knitgrid/view/frame/frame_composer.h"
#include "knitgrid/view/frame/knitted_look.h"
#include "knitgrid/view/frame/layer_priority.h"
#include "knitgrid/view/frame/view_geometry.h"

namespace knitgrid::picture {
namespace {

bool isZoomLevel(int cellSize) {
    return std::find(std::begin(view::kZoomLevels), std::end(view::kZoomLevels), cellSize) !=
           std::end(view::kZoomLevels);
}

bool fits(FrameSize size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) <=
           kMaxPatternPicturePixels;
}

// The refusal, if any, of a picture of this document at this cell size.
PatternPictureRefusal check(const CKnitgridDoc& doc, int cellSize, FrameSize size) {
    if (!isZoomLevel(cellSize)) return PatternPictureRefusal::BadCellSize;
    if (view::layerOrderOf(doc).first == nullptr) return PatternPictureRefusal::NoPicture;
    if (!fits(size)) return PatternPictureRefusal::TooLarge;
    return PatternPictureRefusal::None;
}

view::ViewGeometry wholePicture(int cellSize, FrameSize client) {
    view::ViewGeometry geometry;
    geometry.setCellSize(cellSize);
    geometry.setScrollPosition(0, 0);
    geometry.setOffscreenClient(client.width, client.height);
    return geometry;
}

}  // namespace

// A 100 by 50 pattern with 16 control columns gives 1161 by 501 at cell size 10, and 116 by 50 at
// cell size 1, where no closing line is added.
FrameSize patternFrameSize(int pictureWidth, int pictureHeight, int cellSize) {
    int closing = cellSize > 1 ? 1 : 0;
    return {(pictureWidth + kControlColumns) * cellSize + closing,
            pictureHeight * cellSize + closing};
}

PatternPicture renderPatternView(const CKnitgridDoc& doc, int cellSize,
                                 const DocumentCheck* problems) {
    PatternPicture result;
    FrameSize size = patternFrameSize(doc.m_width, doc.m_height, cellSize);
    result.refusal = check(doc, cellSize, size);
    if (!result.ok()) return result;
    result.image = PixelImage(size.width, size.height);
    view::FrameOverlay overlay;
    overlay.problems = problems;
    view::composeFrame(doc, wholePicture(cellSize, size), overlay, result.image.frame());
    return result;
}

PatternPicture renderKnittedPattern(const CKnitgridDoc& doc, int cellSize,
                                    const DocumentCheck* problems) {
    PatternPicture result;
    FrameSize size{doc.m_width * cellSize, doc.m_height * cellSize};
    // The knitted minimum comes on top of the zoom level test in check(), so a size must pass
    // both.
    result.refusal = cellSize < kMinKnittedCellSize ? PatternPictureRefusal::BadCellSize
                                                    : check(doc, cellSize, size);
    if (!result.ok()) return result;
    result.image = PixelImage(size.width, size.height);
    const view::ViewGeometry geometry = wholePicture(cellSize, size);
    // Cells go first, because the problem outlines are drawn into the same frame and would
    // otherwise be painted over.
    drawKnittedCells(doc, geometry, result.image.frame());
    view::FrameOverlay overlay;
    overlay.problems = problems;
    view::drawOverlayProblems(doc, geometry, overlay, result.image.frame(),
                              {size.width, size.height});
    return result;
}

}  // namespace knitgrid::picture
