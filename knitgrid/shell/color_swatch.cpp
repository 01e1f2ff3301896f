/*
 * Draws a framed square of fixed size in one colour and turns presses of the left button into
 * signals.
 */
#include "knitgrid/shell/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace knitgrid {
namespace {
constexpr int kSwatchSide = 18;
}

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColorSwatch::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    update();
}

QSize ColorSwatch::sizeHint() const {
    return {kSwatchSide, kSwatchSide};
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), m_color);
    // Ended here so that this painter is no longer active on the widget when QFrame opens its own
    // for the frame.
    painter.end();
    QFrame::paintEvent(event);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QFrame::mousePressEvent(event);
}

void ColorSwatch::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    // The default handler calls mousePressEvent, so clicked is emitted once more after
    // doubleClicked.
    QFrame::mouseDoubleClickEvent(event);
}

}  // namespace knitgrid
