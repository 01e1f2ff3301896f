#pragma once

#include <optional>

#include "knitgrid/view/edit/control_area.h"
#include "knitgrid/view/edit/selection.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/molds/mold.h"

namespace knitgrid::view {

// The gestures of the selection tools, the mold tools, the control-area tool
// and add/delete line. The engine decides which one is active, does the
// common steps of every press and release (committing a block, the
// button-held state, undo) and calls these for the rest.

// Select: press, drag an outline snapped to cell corners, release lifts.
class SelectGesture : public ToolGestures {
  public:
    explicit SelectGesture(Selection& selection) : m_selection(selection) {}
    void press(ViewEngine& engine, Point p) override;
    void drag(ViewEngine& engine, Point p) override;
    void release(ViewEngine& engine, Point p) override;
    // The outline shown while dragging (opposite corners in pixels); the
    // window draws it over the frame.
    struct Outline {
        Point from;
        Point to;
    };
    const std::optional<Outline>& outline() const { return m_outline; }

  private:
    Selection& m_selection;
    std::optional<Outline> m_outline;
};

// Move selection: the block follows the pointer cell by cell, without limit.
class MoveGesture : public ToolGestures {
  public:
    void press(ViewEngine&, Point) override {}
    void drag(ViewEngine& engine, Point p) override;
    void release(ViewEngine&, Point) override {}
};

// Resize selection: the block is scaled from its unscaled source.
class ResizeGesture : public ToolGestures {
  public:
    explicit ResizeGesture(Selection& selection) : m_selection(selection) {}
    void press(ViewEngine&, Point) override {}
    void drag(ViewEngine& engine, Point p) override;
    void release(ViewEngine&, Point) override {}

  private:
    Selection& m_selection;
};

// Multi-copy: a press puts the copy at the press cell, moves carry it along
// (the engine keeps the button held after the release), the right press
// drops it.
class MultiCopyGesture : public ToolGestures {
  public:
    explicit MultiCopyGesture(Selection& selection) : m_selection(selection) {}
    void press(ViewEngine& engine, Point p) override;
    void drag(ViewEngine& engine, Point p) override;
    void release(ViewEngine&, Point) override {}

  private:
    Selection& m_selection;
};

// The mold tool: the mode tiled over the dragged rectangle as a preview.
class MoldGesture : public ToolGestures {
  public:
    explicit MoldGesture(const Mode& mode) : m_mode(mode) {}
    void press(ViewEngine&, Point) override {}
    void drag(ViewEngine& engine, Point p) override;
    void release(ViewEngine&, Point) override {}

  private:
    const Mode& m_mode;
};

// Mold fill: floods the area under the press with the mode.
class MoldFillGesture : public ToolGestures {
  public:
    explicit MoldFillGesture(const Mode& mode) : m_mode(mode) {}
    void press(ViewEngine& engine, Point p) override;
    void drag(ViewEngine&, Point) override {}
    void release(ViewEngine&, Point) override {}

  private:
    const Mode& m_mode;
};

// The control-area tool: the chosen flags into the control cells of the
// dragged rows, in all three layers, previewed with its own lists.
class ControlAreaGesture : public ToolGestures {
  public:
    explicit ControlAreaGesture(const ControlAreaFlags& flags) : m_flags(flags) {}
    void press(ViewEngine& engine, Point p) override;
    void drag(ViewEngine& engine, Point p) override;
    void release(ViewEngine& engine, Point p) override;
    // The two guide lines shown while dragging; the window draws them.
    const std::optional<ControlGuideLines>& guideLines() const { return m_guides; }

  private:
    const ControlAreaFlags& m_flags;
    CellList m_pending;
    CellList m_saved;
    std::optional<ControlGuideLines> m_guides;
};

// Add/delete line: the left press inserts a row, the right press deletes one.
class RowGesture : public ToolGestures {
  public:
    void press(ViewEngine& engine, Point p) override;
    void drag(ViewEngine&, Point) override {}
    void release(ViewEngine&, Point) override {}
    void rightPress(ViewEngine& engine, Point p) override;
};

}  // namespace knitgrid::view
