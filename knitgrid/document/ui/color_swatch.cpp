/*
 * Paints one colour cell and turns raw mouse events into the signals clicked and rightPressed. The
 * setters request a repaint only when the value differs; paintEvent then layers fill, edge and
 * mark.
 */
#include "knitgrid/document/ui/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "knitgrid/document/ui/color_combo_box.h"

namespace knitgrid {
namespace {

constexpr int kMarkWidth = 2;

}  // namespace

CColorSwatch::CColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFixedSize(kSide, kSide);
}

void CColorSwatch::setColor(Color color) {
    if (color == m_color) return;
    m_color = color;
    update();
}

void CColorSwatch::setMarked(bool marked) {
    if (marked == m_marked) return;
    m_marked = marked;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent* event) {
    {
        // This painter must be gone before QFrame::paintEvent opens its own, since a widget takes
        // one active painter at a time.
        QPainter painter(this);
        painter.fillRect(contentsRect(), qtColor(m_color));
    }
    QFrame::paintEvent(event);
    if (!m_marked) return;
    // Over the sunken edge: a frame in the highlight colour, inside it a
    // white one, so that it shows on any swatch colour.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kMarkWidth));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.setPen(QPen(Qt::white, 1));
    // A one-pixel pen draws one pixel beyond the rectangle's width, hence the extra -1: with side
    // 22 the lines fall on pixels 2 and 19.
    painter.drawRect(rect().adjusted(kMarkWidth, kMarkWidth, -kMarkWidth - 1, -kMarkWidth - 1));
}

void CColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_leftDown = true;
    if (event->button() == Qt::RightButton) emit rightPressed();
}

void CColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt sends the release to the widget that got the press even when the pointer has left it, so
    // the position decides.
    bool inside = rect().contains(event->position().toPoint());
    if (m_leftDown && inside) emit clicked();
    m_leftDown = false;
}

}  // namespace knitgrid
