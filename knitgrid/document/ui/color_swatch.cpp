#include "knitgrid/document/ui/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "knitgrid/document/ui/color_combo_box.h"

namespace knitgrid {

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

void CColorSwatch::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), qtColor(m_color));
    }
    QFrame::paintEvent(event);
}

void CColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_leftDown = true;
    if (event->button() == Qt::RightButton) emit rightPressed();
}

void CColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    bool inside = rect().contains(event->position().toPoint());
    if (m_leftDown && inside) emit clicked();
    m_leftDown = false;
}

}  // namespace knitgrid
