#pragma once

#include <optional>

#include "knitgrid/view/edit/control_area.h"
#include "knitgrid/view/edit/edit_gestures.h"
#include "knitgrid/view/edit/selection.h"
#include "knitgrid/view/edit/text_block.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/molds/mode_library.h"
#include "knitgrid/view/molds/mold.h"

namespace knitgrid::view {

// The selection and clipboard, the molds, the control area, add/delete line,
// text and the colour commands, plugged into a view engine: the constructor
// hands the engine the gestures of these tools and the painter of the
// floating block. The window routes a command here when the engine does not
// take it, and calls the dialog entry points after a dialog's OK.
class EditTools {
  public:
    explicit EditTools(ViewEngine& engine);
    EditTools(const EditTools&) = delete;
    EditTools& operator=(const EditTools&) = delete;
    ~EditTools();

    // Copy, cut, paste, the flips, transpose and multi-copy; returns whether
    // the id is one of these.
    bool command(int id);

    // After the mode dialog's OK (mold or mold fill): its mode, if it has one
    // (else the previous mode stays), and the tool becomes the chosen one.
    // Commands 32789 and 32792 open the dialog first and come here on OK, not
    // to the engine's command(), which would change the tool on Cancel too.
    void takeMode(const std::optional<TakenMode>& taken, Tool tool);
    const Mode& mode() const { return m_mode; }
    // The list position the mode dialog opens on; −1 for none.
    int modeListPosition() const { return m_modeListPosition; }

    // After the control-area dialog's OK: its flags, and the control-area tool.
    void takeControlFlags(const ControlAreaFlags& flags);
    const ControlAreaFlags& controlFlags() const { return m_controlFlags; }

    // After the text dialog's OK, with the text drawn by the window layer:
    // the text floats as a block at the view's top-left, in the current colour.
    void placeText(const GlyphMask& mask);

    // After the colour conversion dialog's OK, with its two list positions:
    // the change, an undo snapshot and a repaint. False when nothing ran.
    bool swapColours(int a, int b);
    bool replaceColour(int a, int b);

    // Where the pointer is over the view, when it is: a multi-copy started by
    // a key or a menu shows its copy there at once.
    void setPointer(std::optional<Point> pointer) { m_pointer = pointer; }
    // A click outside the view ends a running multi-copy: the following copy
    // is dropped, as with the right button.
    void endMultiCopy();

    Selection& selection() { return m_selection; }
    const Selection& selection() const { return m_selection; }
    // What the window draws over the frame while a drag is in progress (a
    // drag that scrolling cancelled shows nothing).
    std::optional<SelectGesture::Outline> selectOutline() const;
    std::optional<ControlGuideLines> controlGuideLines() const;

  private:
    void startMultiCopy();

    ViewEngine& m_engine;
    Selection m_selection;
    Mode m_mode;
    int m_modeListPosition = -1;
    ControlAreaFlags m_controlFlags;
    std::optional<Point> m_pointer;

    SelectGesture m_select{m_selection};
    MoveGesture m_move;
    ResizeGesture m_resize{m_selection};
    MultiCopyGesture m_multiCopy{m_selection};
    MoldGesture m_mold{m_mode};
    MoldFillGesture m_moldFill{m_mode};
    ControlAreaGesture m_controlArea{m_controlFlags};
    RowGesture m_rows;
};

}  // namespace knitgrid::view
