#pragma once

#include <QFrame>

#include "knitgrid/document/colors.h"

namespace knitgrid {

// A colour cell of the colour settings dialog: a sunken swatch that reports a
// left click (press and release on it) and a right-button press.
class CColorSwatch : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kSide = 22;
    explicit CColorSwatch(QWidget* parent = nullptr);

    void setColor(Color color);
    Color color() const { return m_color; }
    // A marked cell (the picked picture colour) shows a highlight frame.
    void setMarked(bool marked);
    bool marked() const { return m_marked; }

  signals:
    void clicked();
    void rightPressed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Color m_color = kBlankColor;
    bool m_leftDown = false;
    bool m_marked = false;
};

}  // namespace knitgrid
