#include "knitgrid/view/edit/view_engine.h"

#include <algorithm>
#include <cstdlib>

#include "knitgrid/document/document_state.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/view/frame/layer_priority.h"

namespace knitgrid::view {
namespace {

// The colours a layer's picture cells take: the pattern layer the feeder
// colours (tuck, 1F and the C feeders), the rubber and combo layers their
// own mark or 1F, which is no mark.
bool layerTakes(std::uint8_t layer, std::uint8_t colour) {
    switch (layer) {
        case kRubberLayer:
            return colour == kRubberIndex || colour == kBaseIndex;
        case kComboLayer:
            return colour == kComboIndex || colour == kBaseIndex;
        default:
            return colour >= kTuckIndex && colour < kColorIndexCount;
    }
}

}  // namespace

ViewEngine::ViewEngine(CKnitgridDoc& doc, ColorBarState& colorBar, ViewEvents events)
    : m_doc(doc), m_colorBar(colorBar), m_events(std::move(events)) {}

void ViewEngine::requestRepaint() const {
    if (m_events.repaint) m_events.repaint();
}

void ViewEngine::requestRepaintRows(int first, int last) const {
    if (!m_events.repaintRows || !m_selection.empty()) {
        requestRepaint();
        return;
    }
    const int s = m_geometry.cellSize();
    const int y0 = std::max(0, (first - m_geometry.firstRow()) * s);
    const int y1 = std::min(m_geometry.windowHeight(), (last + 1 - m_geometry.firstRow()) * s);
    if (y0 < y1) m_events.repaintRows(y0, y1);
}

void ViewEngine::markChanged() const {
    if (m_events.documentChanged) m_events.documentChanged();
}

void ViewEngine::capturePointer(bool capture) const {
    if (m_events.capture) m_events.capture(capture);
}

LayerView ViewEngine::activeLayer() {
    std::vector<std::uint8_t>* layer = m_doc.layer(m_doc.m_activeLayer);
    if (layer == nullptr || !layersComplete(m_doc)) return {};
    return {layer->data(), m_doc.m_width, m_doc.m_height, m_doc.m_stride};
}

DrawnArea ViewEngine::drawnArea() const {
    if (layerOrderOf(m_doc).first == nullptr) return {};
    return m_geometry.drawnArea(picture());
}

DrawnArea ViewEngine::compose(const FrameBuffer& frame, FrameComposer composer) {
    // A smaller picture may have replaced the one the scroll position was
    // made for.
    if (layersComplete(m_doc)) m_geometry.keepInside(picture());
    FrameOverlay overlay{m_selection, m_blockPainter, m_problemMarks, m_chosenProblem};
    return composer(m_doc, m_geometry, overlay, frame);
}

PixelRows ViewEngine::composeRows(const FrameBuffer& frame, int y0, int y1) {
    if (layersComplete(m_doc)) m_geometry.keepInside(picture());
    FrameOverlay overlay{m_selection, m_blockPainter, m_problemMarks, m_chosenProblem};
    return composeFrameRows(m_doc, m_geometry, overlay, frame, y0, y1);
}

void ViewEngine::setGestures(Tool tool, ToolGestures* gestures) {
    m_gestures[static_cast<std::size_t>(tool)] = gestures;
}

ToolGestures* ViewEngine::gesturesOf(Tool tool) const {
    return m_gestures[static_cast<std::size_t>(tool)];
}

int ViewEngine::stepNameOf(Tool tool) const {
    switch (tool) {
        case Tool::Pen:
            return text::kStepPen;
        case Tool::Eraser:
            return text::kStepEraser;
        case Tool::Fill:
            return text::kStepFill;
        case Tool::Line:
            return text::kStepLine;
        case Tool::SLineFirst:
        case Tool::SLineSecond:
            return text::kStepSLine;
        case Tool::Rectangle:
            return text::kStepRectangle;
        case Tool::Ellipse:
            return text::kStepEllipse;
        case Tool::Mold:
            return text::kStepMold;
        case Tool::MoldFill:
            return text::kStepMoldFill;
        case Tool::ControlArea:
            return text::kStepControlArea;
        default:
            return text::kStepEdit;
    }
}

void ViewEngine::recordUndo(int nameId) {
    m_doc.m_history.commitRows(m_doc, nameId != 0 ? nameId : stepNameOf(m_activeTool));
}

void ViewEngine::captureRows(int first, int last) {
    m_doc.m_history.captureRows(m_doc, first, last);
}

void ViewEngine::captureAllRows() {
    m_doc.m_history.captureAllRows(m_doc);
}

RowSpan ViewEngine::capturePending() {
    const CellList& pending = m_lists.pending();
    if (pending.empty()) return {};
    auto [low, high] =
        std::minmax_element(pending.begin(), pending.end(),
                            [](const CellEntry& a, const CellEntry& b) { return a.row < b.row; });
    captureRows(low->row, high->row);
    return {low->row, high->row};
}

std::uint8_t ViewEngine::paintValue(std::uint8_t feeder) const {
    switch (m_doc.m_activeLayer) {
        case kRubberLayer:
            return feeder == kBaseIndex ? kBaseIndex : kRubberIndex;
        case kComboLayer:
            return feeder == kBaseIndex ? kBaseIndex : kComboIndex;
        default:
            return feeder;
    }
}

std::optional<std::uint8_t> ViewEngine::layerValue(std::uint8_t colour) const {
    if (m_doc.m_activeLayer == kRubberLayer || m_doc.m_activeLayer == kComboLayer) {
        return paintValue(colour);
    }
    if (!layerTakes(m_doc.m_activeLayer, colour)) return std::nullopt;
    return colour;
}

void ViewEngine::fitPendingToLayer() {
    CellList& pending = m_lists.pending();
    std::size_t kept = 0;
    for (CellEntry e : pending) {
        if (e.column < m_doc.m_width) {
            std::optional<std::uint8_t> value = layerValue(e.colour);
            if (!value) continue;
            e.colour = *value;
        }
        pending[kept++] = e;
    }
    pending.resize(kept);
}

void ViewEngine::endGesture() {
    if (m_activeTool == Tool::None || m_activeTool == Tool::MultiCopy) return;
    if (m_rightGesture) {
        rightRelease(m_lastPointer, {});
        return;
    }
    // The line drawn so far becomes the S-line.
    if (m_activeTool == Tool::SLineFirst) m_activeTool = Tool::SLineSecond;
    leftRelease(m_lastPointer, {});
}

// A block lifted out of the layer and moved is one step with its putting
// down: undo takes back the whole move, not the lift alone while the block
// stays afloat (a pasted block, which lifted nothing, keeps floating).
void ViewEngine::settleLiftedBlock() {
    if (!m_selection.empty() && m_doc.m_history.hasPending()) commitSelection();
}

void ViewEngine::undo() {
    settleLiftedBlock();
    const EditStep* step = m_doc.m_history.undo(m_doc);
    if (step == nullptr) return;
    markChanged();
    if (step->kind() == StepKind::Document) {
        m_doc.RefreshColorBar();
        m_doc.UpdateAllViews();
    }
    requestRepaint();
}

void ViewEngine::redo() {
    settleLiftedBlock();
    const EditStep* step = m_doc.m_history.redo(m_doc);
    if (step == nullptr) return;
    markChanged();
    if (step->kind() == StepKind::Document) {
        m_doc.RefreshColorBar();
        m_doc.UpdateAllViews();
    }
    requestRepaint();
}

// The selection rectangle in pixels decides first: a press on the block moves
// it, or resizes it from the block's bottom-right zone of 2 × 2 cells; then a
// press in the drawn area takes the chosen tool.
Tool ViewEngine::decideActiveTool(Point p) const {
    if (!m_selection.empty()) {
        int s = m_geometry.cellSize();
        int left = m_selection.left * s;
        int top = m_selection.top * s;
        int right = m_selection.right * s;
        int bottom = m_selection.bottom * s;
        if (p.x >= left && p.x < right && p.y >= top && p.y < bottom) {
            Tool tool = m_activeTool == Tool::MultiCopy ? Tool::MultiCopy : Tool::MoveSelection;
            if (p.x + 2 * s > right && p.y + 2 * s > bottom) tool = Tool::ResizeSelection;
            return tool;
        }
    }
    return insideDrawn(p) ? m_chosenTool : Tool::None;
}

std::optional<int> ViewEngine::pointerShapeAt(Point p) const {
    if (!m_selection.empty()) {
        int s = m_geometry.cellSize();
        const CellRect& r = m_selection;
        if (p.x >= r.left * s && p.x < r.right * s && p.y >= r.top * s && p.y < r.bottom * s) {
            bool corner = p.x + 2 * s > r.right * s && p.y + 2 * s > r.bottom * s;
            return corner ? cursor::kResizeSelection : cursor::kMoveSelection;
        }
    }
    if (!insideDrawn(p)) return std::nullopt;
    return cursorOf(m_chosenTool, m_geometry.cellSize());
}

void ViewEngine::setPointerShapeFor(Tool tool) const {
    std::optional<int> shape = cursorOf(tool, m_geometry.cellSize());
    if (shape && m_events.pointerShape) m_events.pointerShape(*shape);
}

StatusPanes ViewEngine::statusAt(Point p) const {
    ViewCell cell = pictureCellOf(p);
    ViewCell start = pictureCellOf(m_dragStart);
    int dc = std::abs(cell.x - start.x);
    int dr = std::abs(cell.y - start.y);
    std::optional<DragSize> size;
    switch (m_activeTool) {
        case Tool::Rectangle:
        case Tool::Ellipse:
        case Tool::Mold:
            size = DragSize{dc + 1, dr + 1};
            break;
        case Tool::Select:
            size = DragSize{dc, dr};
            break;
        case Tool::ControlArea:
            size = DragSize{0, dr + 1};
            break;
        default:
            break;
    }
    return statusPanes(m_doc, cell, size ? &*size : nullptr);
}

void ViewEngine::refreshStatus(Point p) const {
    if (m_events.status) m_events.status(statusAt(p));
}

void ViewEngine::cancelDrag() {
    // A multi-copy block keeps following the pointer: its gesture lasts until
    // the right button ends it.
    if (m_activeTool != Tool::MultiCopy) m_buttonHeld = false;
}

void ViewEngine::commitFloatingBlock() {
    LayerView layer = activeLayer();
    if (layer.cells == nullptr || m_selection.empty()) return;
    std::size_t needed = static_cast<std::size_t>(m_block.width) *
                         static_cast<std::size_t>(std::max(0, m_block.height));
    if (m_block.width <= 0 || m_block.cells.size() < needed) return;
    int column0 = m_geometry.firstColumn() + m_selection.left;
    int row0 = m_geometry.firstRow() + m_selection.top;
    captureRows(row0, row0 + m_block.height - 1);
    // A block put into a marks layer keeps only the mark and none.
    const bool marksLayer =
        m_doc.m_activeLayer == kRubberLayer || m_doc.m_activeLayer == kComboLayer;
    const std::uint8_t mark = m_doc.m_activeLayer == kRubberLayer ? kRubberIndex : kComboIndex;
    for (int i = 0; i < m_block.height; ++i) {
        for (int j = 0; j < m_block.width; ++j) {
            int column = column0 + j;
            int row = row0 + i;
            if (column < 0 || column >= layer.width || row < 0 || row >= layer.height) continue;
            std::uint8_t v = m_block.cells[static_cast<std::size_t>(i * m_block.width + j)];
            if (m_transparent && v == kBaseIndex) continue;
            if (marksLayer && v != mark) v = kBaseIndex;
            // A block copied from another layer keeps only what this layer
            // can hold: a rubber mark in the pattern layer would be saved
            // as a stitch code the machine does not have.
            if (!layerTakes(m_doc.m_activeLayer, v)) continue;
            layer.at(column, row) = v;
        }
    }
    markChanged();
    requestRepaint();
}

void ViewEngine::moveFloatingBlock(int columns, int rows) {
    m_selection.left += columns;
    m_selection.right += columns;
    m_selection.top += rows;
    m_selection.bottom += rows;
}

void ViewEngine::showPreview() {
    fitPendingToLayer();
    capturePending();
    m_lists.preview(activeLayer());
    requestRepaint();
}

void ViewEngine::commitSelection() {
    if (m_selection.empty()) return;
    if (m_activeTool == Tool::MultiCopy) {
        // The copy that follows the pointer is only shown, never put down
        // but by a click: it goes, as the right button drops it.
        m_selection = {};
        setButtonHeld(false);
        m_activeTool = Tool::None;
        capturePointer(false);
        requestRepaint();
        return;
    }
    commitFloatingBlock();
    m_selection = {};
    m_blockResized = false;
    requestRepaint();
    recordUndo(m_blockStepName);
}

void ViewEngine::colorBarSelected() {
    endGesture();
    commitSelection();
    // Without a picture there is no layer to make active.
    if (m_doc.m_activeLayer != kNoPicture) {
        switch (m_colorBar.mode) {
            case kColorBarRubberMode:
                m_doc.m_activeLayer = kRubberLayer;
                break;
            case kColorBarComboMode:
                m_doc.m_activeLayer = kComboLayer;
                break;
            default:
                m_doc.m_activeLayer = kPatternLayer;
                break;
        }
    }
    m_currentColour = paintValue(m_colorBar.currentFeeder);
    requestRepaint();
}

// A new or imported picture starts on the pattern layer while the colour bar
// may still hold the rubber or combo mark, and the eraser of every layer
// leaves the layer as it was: the mark drawn into the pattern layer would be
// saved as a stitch code the machine does not have, a feeder colour drawn
// into the rubber layer would show but never be saved. The colour decides.
void ViewEngine::drawOnColourLayer() {
    if (m_doc.m_activeLayer == kNoPicture) return;
    m_doc.m_activeLayer = m_currentColour == kRubberIndex  ? kRubberLayer
                          : m_currentColour == kComboIndex ? kComboLayer
                                                           : kPatternLayer;
}

void ViewEngine::writeColorBar(std::uint8_t feeder) {
    m_colorBar.currentFeeder = feeder;
    if (m_events.colorBarChanged) m_events.colorBarChanged();
}

}  // namespace knitgrid::view
