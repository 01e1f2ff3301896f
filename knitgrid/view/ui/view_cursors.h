#pragma once

#include <QCursor>
#include <QMap>
#include <QString>
#include <optional>

namespace knitgrid {

// The pointer shapes of the view's tools, drawn from the SVG pictures in the
// resources at the screen's pixel ratio. The eraser's pointer is built for the
// cell size: it outlines the 4 × 4 cells the eraser clears.
class ViewCursors {
  public:
    // The shape of a cursor id of the engine (view::cursor) at a cell size and
    // device pixel ratio; the arrow for an unknown id.
    QCursor cursor(int cursorId, int cellSize, qreal devicePixelRatio);

    // The picture and hot spot of a drawn shape, in logical pixels.
    struct Shape {
        QString resource;
        int hotX = 0;
        int hotY = 0;
    };
    static std::optional<Shape> shapeOf(int cursorId);
    static bool isEraser(int cursorId);

    // Logical size of every drawn pointer picture.
    static constexpr int kPointerSize = 32;

  private:
    QCursor drawn(const Shape& shape, qreal devicePixelRatio) const;
    QCursor eraser(int cellSize, qreal devicePixelRatio) const;

    QMap<QString, QCursor> m_cache;
};

}  // namespace knitgrid
