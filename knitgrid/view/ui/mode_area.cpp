/*
 * Draws the edited mode enlarged and passes mouse clicks on to the ModeEditor it was given. The
 * widget keeps no copy of the picture: sizing and painting both read m_editor.picture() afresh, so
 * the editor has to stay alive as long as the widget can paint or be clicked. A click repaints
 * when the editor answers true, while code that puts another picture into the editor has to call
 * modeChanged() itself.
 */
#include "knitgrid/view/ui/mode_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace knitgrid::view {
namespace {

// Ruler: 15 short ticks along the top and left margins.
constexpr int kRulerTicks = 15;
constexpr int kTickStart = 10;
// Exclusive: the ticks are drawn to kTickEnd - 1, so they cover pixels 10 to 15.
constexpr int kTickEnd = 16;
constexpr int kFrameWidth = 2;
const QColor kFrameShadow(128, 128, 128);

}  // namespace

CModeArea::CModeArea(ModeEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    setAutoFillBackground(true);
    modeChanged();
}

void CModeArea::modeChanged() {
    const ModePicture& mode = m_editor.picture();
    // An 8-cell side needs 15 + 16 * 8 + 2 = 145 pixels and is raised to kMinSide, 196; a 12-cell
    // side takes its own 209.
    int width = kModeAreaMargin + kModeCellPixels * std::max(mode.width, 0) + kFrameWidth;
    int height = kModeAreaMargin + kModeCellPixels * std::max(mode.height, 0) + kFrameWidth;
    setFixedSize(std::max(width, kMinSide), std::max(height, kMinSide));
    // A new mode of the same size leaves the widget size as it was, so the repaint has to be asked
    // for.
    update();
}

void CModeArea::paintEvent(QPaintEvent*) {
    const ModePicture& mode = m_editor.picture();
    if (mode.empty()) return;
    QPainter painter(this);
    for (int y = 0; y < mode.height; ++y) {
        for (int x = 0; x < mode.width; ++x) {
            bool set = mode.pixels[mode.indexOf(y, x)] == kModeSetPixel;
            painter.fillRect(kModeAreaMargin + kModeCellPixels * x,
                             kModeAreaMargin + kModeCellPixels * y, kModeCellPixels,
                             kModeCellPixels, set ? Qt::black : Qt::white);
        }
    }
    // Sunken frame: shadow above and left, light below and right.
    QRect area(kModeAreaMargin, kModeAreaMargin, kModeCellPixels * mode.width,
               kModeCellPixels * mode.height);
    // QRect edges are inclusive. With 8 cells the area spans 15 to 142 and the frame 13 to 143;
    // the inner ring then runs from 14 to 142, over the last pixels of the cells, so the frame
    // must follow them.
    QRect frame = area.adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth - 1, kFrameWidth - 1);
    for (int i = 0; i < kFrameWidth; ++i) {
        QRect edge = frame.adjusted(i, i, -i, -i);
        painter.setPen(kFrameShadow);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(Qt::white);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }
    painter.setPen(Qt::black);
    for (int i = 0; i < kRulerTicks; ++i) {
        int at = kModeCellPixels * i + kModeAreaMargin;
        painter.drawLine(at, kTickStart, at, kTickEnd - 1);
        painter.drawLine(kTickStart, at, kTickEnd - 1, at);
    }
}

void CModeArea::mousePressEvent(QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    // The editor gets widget pixels with the margin still included.
    if (event->button() == Qt::RightButton && m_editor.rightPress(at.x(), at.y())) update();
}

void CModeArea::mouseReleaseEvent(QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_editor.leftRelease(at.x(), at.y())) update();
}

}  // namespace knitgrid::view
