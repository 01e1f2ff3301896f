/*
 * Builds the view's mouse pointers from SVG resources and remembers each finished one under its
 * id, cell size and pixel ratio. A request is answered from that store if possible; otherwise the
 * id is tried as an eraser, then in the table of fixed shapes, and falls back to the arrow. Both
 * drawing paths paint in device pixels and set the pixmap's ratio last, so hot spots stay in
 * logical pixels.
 */
#include "knitgrid/view/ui/view_cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "knitgrid/view/tools/tools.h"

namespace knitgrid {
namespace {

// The eraser clears a block of 4 × 4 cells whose top-left cell lies under the
// hot spot.
constexpr int kEraserCells = 4;
// The eraser glyph beside the footprint, in logical pixels.
constexpr int kEraserGlyphSize = 16;

QPixmap renderSvg(const QString& resource, int logicalSize, qreal devicePixelRatio) {
    // Rounded up so that a fractional ratio cuts nothing off: 32 at 1.1 is 35.2 and gives 36
    // pixels.
    int side = static_cast<int>(std::ceil(logicalSize * devicePixelRatio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    // Set only after painting: the picture was rendered to side × side device pixels, and a ratio
    // set earlier would make the painter scale it a second time.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace

// Hot spots count from the top-left of the 32 × 32 logical picture. Eraser ids give nullopt here,
// so cursor() has to test for them first.
std::optional<ViewCursors::Shape> ViewCursors::shapeOf(int cursorId) {
    switch (cursorId) {
        case view::cursor::kPen:
            return Shape{":/cursors/pen.svg", 2, 29};
        case view::cursor::kPickColor:
            return Shape{":/cursors/pick_color.svg", 2, 29};
        case view::cursor::kShape:
            return Shape{":/cursors/shape.svg", 15, 15};
        case view::cursor::kFill:
            return Shape{":/cursors/fill.svg", 27, 26};
        case view::cursor::kMoveSelection:
            return Shape{":/cursors/move_selection.svg", 15, 15};
        case view::cursor::kAddDeleteLine:
            return Shape{":/cursors/add_delete_line.svg", 3, 15};
        case view::cursor::kResizeSelection:
            return Shape{":/cursors/resize_selection.svg", 15, 15};
        default:
            return std::nullopt;
    }
}

bool ViewCursors::isEraser(int cursorId) {
    using namespace view::cursor;
    return cursorId == kEraser1 || cursorId == kEraser4 || cursorId == kEraser6 ||
           cursorId == kEraser8 || cursorId == kEraser10;
}

QCursor ViewCursors::cursor(int cursorId, int cellSize, qreal devicePixelRatio) {
    QString key = QStringLiteral("%1/%2/%3").arg(cursorId).arg(cellSize).arg(devicePixelRatio);
    auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd()) return *found;
    QCursor made(Qt::ArrowCursor);
    if (isEraser(cursorId)) {
        made = eraser(cellSize, devicePixelRatio);
    } else if (std::optional<Shape> shape = shapeOf(cursorId)) {
        made = drawn(*shape, devicePixelRatio);
    }
    // The arrow made for an unknown id is kept as well.
    m_cache.insert(key, made);
    return made;
}

QCursor ViewCursors::drawn(const Shape& shape, qreal devicePixelRatio) const {
    return QCursor(renderSvg(shape.resource, kPointerSize, devicePixelRatio), shape.hotX,
                   shape.hotY);
}

// The footprint outline at the cell size, in black with a white edge inside
// so that it shows on every colour, and the eraser glyph below and right of
// it. The hot spot is the middle of the footprint's top-left cell.
QCursor ViewCursors::eraser(int cellSize, qreal devicePixelRatio) const {
    // A cell size below 1 counts as 1. Size 10 gives a footprint of 40 and a picture of 56; size 2
    // gives 8, and the picture stays at the minimum of 32.
    int footprint = kEraserCells * std::max(cellSize, 1);
    int logical = std::max(kPointerSize, footprint + kEraserGlyphSize);
    int side = static_cast<int>(std::ceil(logical * devicePixelRatio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.scale(devicePixelRatio, devicePixelRatio);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(0.5, 0.5, footprint, footprint));
    // At cell size 1 the footprint is 4 and a white edge would fill almost all of its inside, so
    // the black outline stands alone.
    if (footprint > 4) {
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(QRectF(1.5, 1.5, footprint - 2, footprint - 2));
    }
    QSvgRenderer glyph(QStringLiteral(":/cursors/eraser.svg"));
    // Switched on only now, so the outlines above are drawn without smoothing.
    painter.setRenderHint(QPainter::Antialiasing);
    glyph.render(&painter,
                 QRectF(footprint + 1, footprint + 1, kEraserGlyphSize, kEraserGlyphSize));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    int hot = std::max(cellSize, 1) / 2;
    return QCursor(pixmap, hot, hot);
}

}  // namespace knitgrid
