#pragma once

#include <string>
#include <vector>

#include "chain/model/jac_editor.h"
#include "chain/model/name_tables.h"

namespace chain {

// Everything the needle-selection editor paints, in painting order within
// each kind: rectangles (filled, with a one-pixel outline), lines (their end
// point not drawn), single pixels, closed outlines and texts (their top left
// corner given, transparent background).
struct SceneRect {
    PixelRect rect;
    Colour outline;
    Colour fill;
};
struct SceneLine {
    PixelPoint from;
    PixelPoint to;
    Colour colour;
};
struct ScenePixel {
    PixelPoint at;
    Colour colour;
};
struct SceneOutline {
    std::vector<PixelPoint> corners;
    Colour colour;
};
struct SceneText {
    PixelPoint topLeft;
    std::string text;
    Colour colour;
};

struct JacScene {
    std::vector<SceneRect> rects;
    std::vector<SceneLine> lines;
    std::vector<ScenePixel> pixels;
    std::vector<SceneOutline> outlines;
    std::vector<SceneText> texts;
};

// The overview with its ruler, the strip with its cursor and ruler, and the
// frame around the current track.
JacScene jacScene(const JacEditor& editor);

// The parts of the scene, for the tests that look at one of them.
void addOverviewRuler(JacScene& scene, int needleCount);
void addOverviewTracks(JacScene& scene, const NeedleSelection& data, int needleCount);
void addStrip(JacScene& scene, const JacEditor& editor);
void addStripRuler(JacScene& scene, int scrollOffset);

}  // namespace chain
