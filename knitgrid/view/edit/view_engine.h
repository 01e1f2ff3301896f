#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/edit/block.h"
#include "knitgrid/view/frame/frame_band.h"
#include "knitgrid/view/frame/frame_buffer.h"
#include "knitgrid/view/frame/frame_composer.h"
#include "knitgrid/view/frame/status_texts.h"
#include "knitgrid/view/frame/view_geometry.h"
#include "knitgrid/view/frame/view_types.h"
#include "knitgrid/view/tools/preview_lists.h"
#include "knitgrid/view/tools/raster.h"
#include "knitgrid/view/tools/tools.h"

namespace knitgrid::view {

class ViewEngine;

// The gestures of a tool whose rules live elsewhere (selection, molds, the
// control area, rows). The engine decides the active tool, does the common
// steps of a press (first click, committing a block, the button-held state,
// undo at release) and hands the tool its own part.
class ToolGestures {
  public:
    virtual ~ToolGestures() = default;
    virtual void press(ViewEngine& engine, Point p) = 0;
    virtual void drag(ViewEngine& engine, Point p) = 0;
    virtual void release(ViewEngine& engine, Point p) = 0;
    virtual void rightPress(ViewEngine&, Point) {}
};

// A block of cells floating over the picture (selection, paste, text).
using FloatingBlock = Block;

// What the engine tells the window around it. Every member may be left empty.
struct ViewEvents {
    std::function<void()> repaint;
    // Only the view's pixel rows y0 .. y1 − 1 changed (a few cells were
    // written); without it the whole frame is repainted.
    std::function<void(int y0, int y1)> repaintRows;
    std::function<void()> documentChanged;  // the main window's saved flag is cleared
    std::function<void()> colorBarChanged;  // the colour bar's feeder was written: repaint it
    std::function<void(const StatusPanes&)> status;
    std::function<void(int cursorId)> pointerShape;
    std::function<void(Point)> movePointer;  // keyboard drawing moved the pointer here
    std::function<void(bool)> capture;       // capture (true) or release the pointer
    std::function<void()> zoomChanged;       // the cell size changed
};

// The editing engine of the pattern view: geometry and frame, the tool state
// machine, the preview lists and undo. It edits the document's active layer
// and reads the colour bar's state; a widget forwards its events here and
// shows the frames it composes.
class ViewEngine {
  public:
    ViewEngine(CKnitgridDoc& doc, ColorBarState& colorBar, ViewEvents events = {});
    // The window that shows an engine made elsewhere installs its events.
    void setEvents(ViewEvents events) { m_events = std::move(events); }

    // Input, in view pixels.
    void leftPress(Point p, Modifiers modifiers = {});
    void pointerMove(Point p, Modifiers modifiers = {});
    void leftRelease(Point p, Modifiers modifiers = {});
    void rightPress(Point p, Modifiers modifiers = {});
    void rightRelease(Point p, Modifiers modifiers = {});
    // `pointer` is where the pointer is in the view, none when it is outside:
    // keyboard drawing continues from there.
    void keyPress(Key key, std::optional<Point> pointer);
    void keyRelease(Key key);
    void wheel(int delta);
    // The horizontal wheel, or Shift with the wheel: columns instead of rows.
    void wheelSideways(int delta);
    // Zoom to a zoom level keeping the picture cell under `anchor` (the
    // pointer) where it is; without an anchor, about the view's centre.
    void zoomTo(int cellSize, std::optional<Point> anchor = std::nullopt);
    void zoomIn(std::optional<Point> anchor = std::nullopt);
    void zoomOut(std::optional<Point> anchor = std::nullopt);
    // The largest cell size, at most kFitLargestCellSize, at which the whole
    // picture shows, scrolled to its top-left corner.
    void fitToWindow();
    // Panning by hand (middle button, or Space with the left button).
    void startPan(Point pointer) { m_pan = m_geometry.panStart(pointer); }
    void panTo(Point pointer);
    void scrollHorizontally(ScrollRequest request, int thumb = 0);
    void scrollVertically(ScrollRequest request, int thumb = 0);
    void resize(int width, int height);
    // A colour of the colour table was changed: the frame shows it.
    void colorTableChanged() const { requestRepaint(); }
    // The colour bar chose a swatch; its state already holds the new mode and
    // feeder.
    void colorBarSelected();

    // Commands: returns whether the id is one of the view's.
    bool command(int id);
    bool isChecked(int id) const;

    // Composes the whole frame into a caller-owned buffer of the client size,
    // with the plain composer or another one drawing the same geometry (the
    // knitted look).
    using FrameComposer = DrawnArea (*)(const CKnitgridDoc&, const ViewGeometry&,
                                        const FrameOverlay&, const FrameBuffer&);
    DrawnArea compose(const FrameBuffer& frame, FrameComposer composer = &composeFrame);
    // Composes the frame's pixel rows y0 .. y1 − 1 again (widened to whole
    // cell rows; the whole frame while a block floats) with the plain
    // composer; returns the rows composed.
    PixelRows composeRows(const FrameBuffer& frame, int y0, int y1);
    ScrollBarInfo horizontalBar() const { return m_geometry.horizontalBar(picture()); }
    ScrollBarInfo verticalBar() const { return m_geometry.verticalBar(picture()); }
    DrawnArea drawnArea() const;
    // The pointer shape over a position while no drag is in progress; none
    // where the pointer keeps its shape.
    std::optional<int> pointerShapeAt(Point p) const;
    StatusPanes statusAt(Point p) const;

    // State.
    CKnitgridDoc& document() { return m_doc; }
    const CKnitgridDoc& document() const { return m_doc; }
    ColorBarState& colorBar() { return m_colorBar; }
    ViewGeometry& geometry() { return m_geometry; }
    const ViewGeometry& geometry() const { return m_geometry; }
    Tool chosenTool() const { return m_chosenTool; }
    Tool activeTool() const { return m_activeTool; }
    void setActiveTool(Tool tool) { m_activeTool = tool; }
    void setChosenTool(Tool tool) { m_chosenTool = tool; }
    bool buttonHeld() const { return m_buttonHeld; }
    void setButtonHeld(bool held) { m_buttonHeld = held; }
    // Whether the current press committed a floating block (and so stamped a
    // multi-copy).
    bool pressCommitted() const { return m_pressCommitted; }
    std::uint8_t currentColour() const { return m_currentColour; }
    void setCurrentColour(std::uint8_t colour) { m_currentColour = colour; }
    bool filledMode() const { return m_filled; }
    bool transparentMode() const { return m_transparent; }
    EraserKind eraserKind() const { return m_eraserKind; }
    bool penUp() const { return m_penUp; }
    Point dragStart() const { return m_dragStart; }
    void setDragStart(Point p) { m_dragStart = p; }
    Point secondPoint() const { return m_secondPoint; }
    Point lastPointer() const { return m_lastPointer; }
    PreviewLists& previewLists() { return m_lists; }
    // Applies the pending list as a preview into the active layer, repaints.
    void showPreview();

    // The floating block and its selection rectangle (view cells).
    CellRect& selection() { return m_selection; }
    const CellRect& selection() const { return m_selection; }
    FloatingBlock& floatingBlock() { return m_block; }
    bool blockResized() const { return m_blockResized; }
    void setBlockResized(bool resized) { m_blockResized = resized; }
    // Writes the floating block into the active layer (base-index cells
    // skipped in transparent mode); cells outside the picture are lost.
    void commitFloatingBlock();
    void moveFloatingBlock(int columns, int rows);
    // Writes a floating block into the layer it floats over, records the
    // step and ends the selection: before the active layer changes, so that
    // the block lands where it was lifted from, and before the document is
    // saved or replaced, which would otherwise miss the lifted cells.
    void commitSelection();

    // Hooks for the tools of other parts.
    void setGestures(Tool tool, ToolGestures* gestures);
    void setBlockPainter(std::function<void(const FrameBuffer&, DrawnArea)> painter) {
        m_blockPainter = std::move(painter);
    }
    // The problems whose cells every frame outlines (none when null) and the
    // one chosen among them.
    void setProblemMarks(const DocumentCheck* problems, std::optional<Problem> chosen = {}) {
        m_problemMarks = problems;
        m_chosenProblem = chosen;
    }

    // Records the rows the edit under way changed as one undo step, named
    // after the active tool or by `nameId`; undo and redo with a repaint.
    void recordUndo(int nameId = 0);
    void undo();
    void redo();
    // Before cells of these rows are written: the undo step keeps them.
    void captureRows(int first, int last);
    void captureAllRows();
    // The name a commit of the floating block records (paste, text ...).
    void setBlockStepName(int nameId) { m_blockStepName = nameId; }
    int blockStepName() const { return m_blockStepName; }
    // The value the pen, shapes, fill, text and molds write for the colour
    // bar's feeder: the marks layers hold only their mark or none.
    std::uint8_t paintValue(std::uint8_t feeder) const;
    // The value a drawing tool writes for `colour` into a picture cell of the
    // active layer: the marks layers hold only their mark or none, whatever
    // colour a stroke started with; the pattern layer never holds a mark, so
    // for a mark there nothing is written.
    std::optional<std::uint8_t> layerValue(std::uint8_t colour) const;
    // Ends a gesture still under way as its release would: before a command,
    // a colour-bar choice or an eraser changes the layer or the picture under
    // it. A multi-copy keeps following the pointer.
    void endGesture();
    void finishWaitingSLine(std::optional<Point> leftAt);

    void requestRepaint() const;
    // Only the cells of picture rows first .. last changed.
    void requestRepaintRows(int first, int last) const;
    // The layers changed: the main window's saved flag is cleared.
    void markChanged() const;
    // Capture (true) or release the pointer.
    void capturePointer(bool capture) const;
    PictureSize picture() const { return {m_doc.m_width, m_doc.m_height}; }
    // The active layer as a writable view; no cells without a picture.
    LayerView activeLayer();

  private:
    Tool decideActiveTool(Point p) const;
    void setPointerShapeFor(Tool tool) const;
    void commitOnPress();
    void pressByTool(Point p);
    void releaseByTool(Point p);
    void dragByTool(Point p);
    Point constrainShift(Point p);
    void refreshStatus(Point p) const;
    void cancelDrag();
    // After the scroll position or the cell size changed by hand: the status
    // bar, a drag and a following multi-copy block as after wheel scrolling.
    void afterScroll();
    ToolGestures* gesturesOf(Tool tool) const;

    // Painting tools.
    void penPress(Point p);
    void penSegment(Point p);
    void eraserPress(Point p);
    void eraserSegment(Point p);
    void eraseBlock(int column, int row);
    void fillAt(Point p);
    void pickColour(Point p);
    void previewShape(Point p);
    void setEraser(EraserKind kind);
    // Keeps the rows of the pending list's cells for the undo step; returns them.
    RowSpan capturePending();
    // The pending cells as the active layer can hold them (control columns
    // hold any value and are left alone).
    void fitPendingToLayer();
    int stepNameOf(Tool tool) const;
    void writeColorBar(std::uint8_t feeder);
    // Makes the layer of the colour drawn with the active one, so that a
    // colour never lands in another colour's layer.
    void drawOnColourLayer();
    RasterTarget rasterTarget() const;
    void settleLiftedBlock();

    bool insideDrawn(Point p) const { return drawnArea().contains(p); }
    ViewCell cellOf(Point p) const { return m_geometry.viewCellAt(p); }
    ViewCell pictureCellOf(Point p) const { return m_geometry.pictureCellAt(p); }

    CKnitgridDoc& m_doc;
    ColorBarState& m_colorBar;
    ViewEvents m_events;
    ViewGeometry m_geometry;

    Tool m_chosenTool = Tool::Pen;
    Tool m_activeTool = Tool::None;
    bool m_buttonHeld = false;
    bool m_pressCommitted = false;
    // The gesture under way was started by the right button.
    bool m_rightGesture = false;
    std::uint8_t m_currentColour = kBaseIndex + 1;
    Point m_dragStart;
    Point m_secondPoint;
    Point m_lastPointer;
    bool m_filled = false;
    bool m_transparent = false;
    EraserKind m_eraserKind = EraserKind::Pattern;
    bool m_leftArea = false;
    bool m_penUp = false;
    int m_shiftAxis = 0;  // 0 undecided, 1 vertical, 2 horizontal
    bool m_keyboardDrew = false;
    PreviewLists m_lists;

    ViewGeometry::PanStart m_pan;

    CellRect m_selection;
    FloatingBlock m_block;
    bool m_blockResized = false;
    int m_blockStepName = text::kStepBlock;
    std::function<void(const FrameBuffer&, DrawnArea)> m_blockPainter;
    const DocumentCheck* m_problemMarks = nullptr;
    std::optional<Problem> m_chosenProblem;
    std::array<ToolGestures*, static_cast<std::size_t>(Tool::ResizeSelection) + 1> m_gestures{};
};

}  // namespace knitgrid::view
