// The tools that paint cells or areas: pen, eraser, fill, pick colour and the
// previewed shapes.
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/frame/layer_priority.h"
#include "knitgrid/view/tools/raster.h"

namespace knitgrid::view {
namespace {

// The eraser clears a block of 4 × 4 cells from the cell under it.
constexpr int kEraserCells = 4;

}  // namespace

RasterTarget ViewEngine::rasterTarget() const {
    return {m_geometry.firstColumn(), m_geometry.firstRow(), picture(), m_currentColour,
            kBaseIndex};
}

void ViewEngine::penPress(Point p) {
    ViewCell cell = pictureCellOf(p);
    LayerView layer = activeLayer();
    std::optional<std::uint8_t> value = layerValue(m_currentColour);
    if (!insideDrawn(p) || cell.x >= m_doc.m_width || layer.cells == nullptr || !value) return;
    captureRows(cell.y, cell.y);
    layer.at(cell.x, cell.y) = *value;
    requestRepaintRows(cell.y, cell.y);
    m_buttonHeld = true;
}

// The stroke follows the pointer cell by cell; after leaving the drawn area it
// resumes at the re-entry point without joining it to the exit point.
void ViewEngine::penSegment(Point p) {
    if (!insideDrawn(p)) {
        m_leftArea = true;
        return;
    }
    CellList& pending = m_lists.pending();
    pending.clear();
    if (!m_leftArea) appendLine(pending, rasterTarget(), cellOf(m_dragStart), cellOf(p));
    fitPendingToLayer();
    const RowSpan written = capturePending();
    m_lists.applyPending(activeLayer());
    if (written.empty()) {
        requestRepaint();
    } else {
        requestRepaintRows(written.first, written.last);
    }
    m_dragStart = p;
    m_leftArea = false;
}

void ViewEngine::eraserPress(Point p) {
    m_currentColour = kBaseIndex;
    if (!insideDrawn(p)) return;
    ViewCell cell = pictureCellOf(p);
    eraseBlock(cell.x, cell.y);
    requestRepaint();
    m_buttonHeld = true;
}

void ViewEngine::eraserSegment(Point p) {
    if (!insideDrawn(p)) {
        m_leftArea = true;
        return;
    }
    if (!m_leftArea) {
        CellList cells;
        appendLine(cells, rasterTarget(), cellOf(m_dragStart), cellOf(p));
        for (const CellEntry& e : cells)
            eraseBlock(e.column, e.row);
    }
    requestRepaint();
    m_dragStart = p;
    m_leftArea = false;
}

// Sets the block's cells to the base index in the layers of the eraser kind,
// cut at the picture's right and bottom edges.
void ViewEngine::eraseBlock(int column, int row) {
    if (activeLayer().cells == nullptr) return;
    captureRows(row, row + kEraserCells - 1);
    std::vector<std::uint8_t>* layers[3] = {nullptr, nullptr, nullptr};
    switch (m_eraserKind) {
        case EraserKind::Pattern:
            layers[0] = &m_doc.m_pattern;
            break;
        case EraserKind::Rubber:
            layers[0] = &m_doc.m_rubber;
            break;
        case EraserKind::Combo:
            layers[0] = &m_doc.m_combo;
            break;
        case EraserKind::All:
            layers[0] = &m_doc.m_pattern;
            layers[1] = &m_doc.m_rubber;
            layers[2] = &m_doc.m_combo;
            break;
    }
    for (int j = 0; j < kEraserCells; ++j) {
        for (int k = 0; k < kEraserCells; ++k) {
            int c = column + k;
            int r = row + j;
            if (c < 0 || r < 0 || c >= m_doc.m_width || r >= m_doc.m_height) continue;
            for (std::vector<std::uint8_t>* layer : layers) {
                if (layer != nullptr) (*layer)[m_doc.cellIndex(r, c)] = kBaseIndex;
            }
        }
    }
}

void ViewEngine::fillAt(Point p) {
    ViewCell cell = pictureCellOf(p);
    // The area reached is known only once filled: every row is kept, and
    // the rows the fill left alone are dropped when the step is recorded.
    std::optional<std::uint8_t> value = layerValue(m_currentColour);
    if (activeLayer().cells == nullptr || !value) return;
    captureAllRows();
    if (floodFill(activeLayer(), cell.x, cell.y, *value)) requestRepaint();
}

// Takes the colour a cell shows (by layer priority) as the colour bar's
// feeder and makes its layer the active one. A control column holds no
// picture colour: the colour bar stays as it is.
void ViewEngine::pickColour(Point p) {
    ViewCell cell = pictureCellOf(p);
    LayerOrder order = layerOrderOf(m_doc);
    if (order.first == nullptr || cell.x < 0 || cell.y < 0 || cell.x >= m_doc.m_width ||
        cell.y >= m_doc.m_height) {
        return;
    }
    std::uint8_t index = priorityValue(order, m_doc.cellIndex(cell.y, cell.x));
    writeColorBar(index);
    m_doc.m_activeLayer = index == kRubberIndex  ? kRubberLayer
                          : index == kComboIndex ? kComboLayer
                                                 : kPatternLayer;
    requestRepaint();
}

// Computes the shape from the drag start to the pointer afresh and shows it
// in place of its previous preview.
void ViewEngine::previewShape(Point p) {
    CellList& pending = m_lists.pending();
    pending.clear();
    RasterTarget target = rasterTarget();
    ShapeMode mode{m_filled, m_transparent};
    switch (m_activeTool) {
        case Tool::Line:
        case Tool::SLineFirst:
            appendLine(pending, target, cellOf(m_dragStart), cellOf(p));
            break;
        case Tool::Rectangle:
            appendRectangle(pending, target, cellOf(m_dragStart), cellOf(p), mode);
            break;
        case Tool::Ellipse:
            appendEllipse(pending, target, cellOf(m_dragStart), cellOf(p), mode);
            break;
        case Tool::SLineSecond:
            appendSCurve(pending, target, cellOf(m_dragStart), cellOf(m_secondPoint), cellOf(p));
            break;
        default:
            return;
    }
    showPreview();
}

void ViewEngine::setEraser(EraserKind kind) {
    endGesture();
    m_chosenTool = Tool::Eraser;
    m_eraserKind = kind;
    std::uint8_t layer = m_doc.m_activeLayer;
    if (layer == kNoPicture) return;
    const bool layerChanges = (kind == EraserKind::Pattern && layer != kPatternLayer) ||
                              (kind == EraserKind::Rubber && layer != kRubberLayer) ||
                              (kind == EraserKind::Combo && layer != kComboLayer);
    if (layerChanges) commitSelection();
    switch (kind) {
        case EraserKind::Pattern:
            if (layer == kRubberLayer || layer == kComboLayer) {
                m_doc.m_activeLayer = kPatternLayer;
                writeColorBar(kFirstCFeederIndex);
            }
            break;
        case EraserKind::Rubber:
            if (layer == kPatternLayer || layer == kComboLayer) {
                m_doc.m_activeLayer = kRubberLayer;
                writeColorBar(kRubberIndex);
            }
            break;
        case EraserKind::Combo:
            if (layer == kPatternLayer || layer == kRubberLayer) {
                m_doc.m_activeLayer = kComboLayer;
                writeColorBar(kComboIndex);
            }
            break;
        case EraserKind::All:
            break;
    }
}

}  // namespace knitgrid::view
