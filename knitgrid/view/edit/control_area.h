#pragma once

#include <array>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/view_geometry.h"
#include "knitgrid/view/frame/view_types.h"

namespace knitgrid::view {

// The per-row control flags chosen in the control-area dialog, in control
// column order: R1 .. R8, rubber, PH1 .. PH3, blow, slow 1 .. 3. At most one
// of the slow speeds is chosen: ticking one clears the other two.
class ControlAreaFlags {
  public:
    bool isSet(int column) const { return m_flags.at(static_cast<std::size_t>(column)); }
    void set(int column, bool on);
    bool operator==(const ControlAreaFlags&) const = default;

  private:
    std::array<bool, kControlColumns> m_flags{};
};

// The value a control cell holds: 0 (on) when its flag is set, else the base
// index (off).
std::uint8_t controlValue(const ControlAreaFlags& flags, int column);

// The control-area tool's shape for a drag from view row y0 to view row y1:
// the 16 control cells of every picture row between them, both included.
// Nothing when y0 = y1: a single row is not set by a click.
void appendControlRows(CellList& out, const ControlAreaFlags& flags, int y0, int y1, int firstRow,
                       PictureSize picture);

// The preview of the control-area tool writes all three layers: `saved` is
// first written back into all three, then every pending entry is applied to
// all three, `saved` keeping the pattern layer's previous value. `pending` is
// emptied.
void applyControlPreview(CKnitgridDoc& doc, CellList& pending, CellList& saved);

// The two guide lines shown while dragging, in pixels: at the top edge of the
// press row and at the pointer's y rounded up to a cell edge, from x = 0 to
// `right`, the end of the picture columns on screen.
struct ControlGuideLines {
    int topY = 0;
    int bottomY = 0;
    int right = 0;
    bool operator==(const ControlGuideLines&) const = default;
};
ControlGuideLines controlGuideLines(Point press, Point pointer, const ViewGeometry& geometry,
                                    PictureSize picture);

}  // namespace knitgrid::view
