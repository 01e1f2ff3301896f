#pragma once

#include <string>
#include <vector>

#include "knitgrid/document/document_check.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/status_texts.h"
#include "knitgrid/view/frame/view_geometry.h"

namespace knitgrid::view {

// A mark on a ruler at a pixel offset along it (from the top of the drawn
// area for the row ruler, from its left for the needle ruler): a tick, and a
// number where `labelled`.
struct RulerTick {
    int offset = 0;
    int number = 0;
    bool labelled = false;
    bool operator==(const RulerTick&) const = default;
};

// The ticks of the visible rows (or picture columns): a number on every
// `labelStep`-th one, the step the first of 10, 20, 50, 100 … whose numbers
// stand `minLabelSpacing` pixels apart; a tick at every row from cell size 4
// on, else at every tenth.
std::vector<RulerTick> rowRulerTicks(const ViewGeometry& geometry, int pictureHeight,
                                     int drawnHeight, int minLabelSpacing);
std::vector<RulerTick> needleRulerTicks(const ViewGeometry& geometry, int pictureWidth,
                                        int drawnWidth, int minLabelSpacing);

// A control column in view: its name and the pixels it spans.
struct ControlColumnPlace {
    int control = 0;  // 0 .. 15
    int left = 0;
    int width = 0;
    TextRef name;
};
std::vector<ControlColumnPlace> visibleControlColumns(const ViewGeometry& geometry,
                                                      int pictureWidth, int drawnWidth);

// A cycle record drawn beside the row ruler: the rows it names (a reversed
// record from its end to its start), clamped to the picture, in one of two
// lanes so that overlapping records stay apart. `faulty` when the check
// finds it reversed, beyond the picture or overlapping.
struct CycleBand {
    int record = 0;
    int firstRow = 0;
    int lastRow = 0;
    int lane = 0;
    bool faulty = false;
    int courses = 0;      // the record's cycles: courses knitted
    std::string repeats;  // how often its rows are knitted: "3", "2.5"; "0" for none
};
std::vector<CycleBand> cycleBands(const CKnitgridDoc& doc, const DocumentCheck* check);
constexpr int kCycleBandLanes = 2;

}  // namespace knitgrid::view
