#pragma once

#include <QImage>
#include <QProxyStyle>
#include <array>

class QStyleOptionSlider;

namespace knitgrid {

// The pattern view's scroll bars, drawn as the application style draws them
// but with their groove and arrow buttons kept from the last repaint. Each
// zoom step moves and resizes both handles, and the rest of a bar is mostly
// long thin lines, which Qt's raster engine hands to its thread pool in
// dozens of small pieces: repainting the bars cost more than composing the
// whole view. Now only the handles (and the pages beside them) are drawn; the
// kept pixels are drawn again when the bar's size, state or colours change.
class ScrollBarStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

  private:
    // What the groove and buttons depend on: everything but where the
    // handle is, except whether it stands at either end.
    struct Key {
        QSize size;
        int state = 0;
        int active = 0;
        int parts = 0;
        qint64 palette = 0;
        int direction = 0;
        bool atStart = false;
        bool atEnd = false;
        qreal pixelRatio = 0;
        bool operator==(const Key&) const = default;
    };
    struct Kept {
        Key key;
        QImage groove;
        QImage buttons;
    };

    const Kept& keptParts(const QStyleOptionSlider& bar, qreal pixelRatio,
                          const QWidget* widget) const;

    mutable std::array<Kept, 2> m_kept;  // horizontal, vertical
};

}  // namespace knitgrid
