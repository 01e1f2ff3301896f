#pragma once

#include <cstdint>
#include <vector>

#include "knitgrid/view/frame/frame_buffer.h"

namespace knitgrid::picture {

// How one shape lies on one pixel of a cell: the share of the pixel it covers
// (0 .. kFullCover), its brightness there (kUnitShade is the yarn's own
// colour) and a highlight added on top, so a black yarn still shows its form.
struct ShadedPixel {
    std::uint16_t cover = 0;
    std::uint16_t shade = 0;
    std::uint8_t highlight = 0;
};

constexpr int kFullCover = 256;
constexpr int kUnitShade = 256;

// The shapes of one stitch in a cell of width × height pixels, each a cell
// of shaded pixels, rows from the top. A cell wider than tall gives the
// flatter stitch of real knitting; the shapes stretch with the cell.
//  - stitch: a knitted loop seen from the face, a V of two round legs meeting
//    at the bottom, over the shadow between loops. Covers the whole cell, so
//    rows of cells read as courses of knitting.
//  - tuck: the same V with the tucked loop lying across its upper part.
//  - rubberShadow: the shadow the rubber thread casts, drawn in black first.
//  - rubber: the inlaid rubber thread, a thin twisted strand across the cell.
//  - combo: the plated combo yarn, a round spot at the middle of the V.
struct StitchShapes {
    int width = 0;
    int height = 0;
    std::vector<ShadedPixel> stitch;
    std::vector<ShadedPixel> tuck;
    std::vector<ShadedPixel> rubberShadow;
    std::vector<ShadedPixel> rubber;
    std::vector<ShadedPixel> combo;
};

StitchShapes makeStitchShapes(int cellSize);
StitchShapes makeStitchShapes(int width, int height);

// A pixel of `yarn` shaded as the shape has it at this pixel, laid over
// `under` by its cover.
view::Pixel shadedPixel(view::Pixel yarn, const ShadedPixel& shape, view::Pixel under);

}  // namespace knitgrid::picture
