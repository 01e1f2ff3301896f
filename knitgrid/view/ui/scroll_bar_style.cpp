#include "knitgrid/view/ui/scroll_bar_style.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace knitgrid {
namespace {

constexpr QStyle::SubControls kButtons = QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine;
// What moves with the handle: the handle itself and the page areas either
// side of it (which some styles draw, others leave to the groove).
constexpr QStyle::SubControls kMoving = ~(kButtons | QStyle::SC_ScrollBarGroove);

}  // namespace

const ScrollBarStyle::Kept& ScrollBarStyle::keptParts(const QStyleOptionSlider& bar,
                                                      qreal pixelRatio,
                                                      const QWidget* widget) const {
    const Key key{bar.rect.size(),
                  static_cast<int>(bar.state),
                  static_cast<int>(bar.activeSubControls),
                  static_cast<int>(bar.subControls),
                  bar.palette.cacheKey(),
                  static_cast<int>(bar.direction),
                  bar.sliderValue == bar.minimum,
                  bar.sliderValue == bar.maximum,
                  pixelRatio};
    Kept& kept = m_kept[bar.orientation == Qt::Vertical ? 1 : 0];
    if (kept.key == key && !kept.groove.isNull()) return kept;

    QStyleOptionSlider part = bar;
    part.rect.moveTopLeft(QPoint(0, 0));
    auto draw = [&](QImage& image, QStyle::SubControls controls) {
        image.setDevicePixelRatio(pixelRatio);
        part.subControls = bar.subControls & controls;
        QPainter painter(&image);
        QProxyStyle::drawComplexControl(CC_ScrollBar, &part, &painter, widget);
    };
    const QSize pixels = bar.rect.size() * pixelRatio;
    kept.key = key;
    // The groove is opaque: a plain copy puts it on the window.
    kept.groove = QImage(pixels, QImage::Format_RGB32);
    kept.groove.fill(bar.palette.window().color());
    draw(kept.groove, SC_ScrollBarGroove);
    kept.buttons = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    kept.buttons.fill(Qt::transparent);
    draw(kept.buttons, kButtons);
    return kept;
}

// Drawn in the order of the style's own: the groove, then the handle and the
// pages, then the buttons, which overlap the handle's end by a pixel when it
// stands at either end.
void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal pixelRatio = painter->device()->devicePixelRatioF();
    const Kept& kept = keptParts(*bar, pixelRatio, widget);
    painter->drawImage(bar->rect.topLeft(), kept.groove);
    if (bar->subControls & kMoving) {
        QStyleOptionSlider moving = *bar;
        moving.subControls = bar->subControls & kMoving;
        QProxyStyle::drawComplexControl(control, &moving, painter, widget);
    }
    for (SubControl button : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
        if (!(bar->subControls & button)) continue;
        QRect area = subControlRect(CC_ScrollBar, bar, button, widget);
        const QRectF source(QPointF(area.topLeft() - bar->rect.topLeft()) * pixelRatio,
                            QSizeF(area.size()) * pixelRatio);
        painter->drawImage(QRectF(area), kept.buttons, source);
    }
}

}  // namespace knitgrid
