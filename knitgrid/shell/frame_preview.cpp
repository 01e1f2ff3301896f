/*
 * Has the view engine compose its frame into an image of the widget's size and paints that image.
 */
#include "knitgrid/shell/frame_preview.h"

#include <QPainter>
#include <QResizeEvent>

#include "knitgrid/view/view_engine.h"

namespace knitgrid {

FramePreview::FramePreview(view::ViewEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FramePreview::resizeEvent(QResizeEvent* event) {
    QSize size = event->size();
    // Image and engine change size together, so that compose fills a buffer of the size the engine
    // expects.
    m_frame = QImage(size, QImage::Format_RGB32);
    m_engine.resize(size.width(), size.height());
    QWidget::resizeEvent(event);
}

void FramePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_frame.isNull()) return;
    // RGB32 takes 4 bytes a pixel and the stride is passed in pixels: a line of 400 bytes gives
    // 100.
    view::FrameBuffer buffer{reinterpret_cast<view::Pixel*>(m_frame.bits()), m_frame.width(),
                             m_frame.height(), m_frame.bytesPerLine() / 4};
    m_engine.compose(buffer);
    painter.drawImage(0, 0, m_frame);
}

}  // namespace knitgrid
