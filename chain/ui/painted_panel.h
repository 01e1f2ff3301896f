#pragma once

#include <QPoint>
#include <QWidget>

#include "chain/model/panel_geometry.h"
#include "chain/model/panel_picture.h"

class QPainter;

namespace chain {

class ChainEditor;

// Draws the instructions of a panel picture: pixel-exact boxes, areas, 3D
// frames, lines and texts in the paint font, nothing else.
void drawPanelPicture(QPainter& painter, const PanelPicture& picture);

// The paint font: "宋体" at 11 pixels (the system's CJK font stands in when
// it is missing).
QFont panelFont();

// A panel painted from the chain editor's state. The widget is just large
// enough for its panel; the panel's origin sits inside it so that placing the
// widget at dialogPosition() puts the panel where the dialog has it.
// Painting reads the editor's state as it is; the dialog calls refresh() when
// the state a panel shows has changed.
class CPaintedPanel : public QWidget {
    Q_OBJECT
  public:
    // Repaints the panel from the editor's current state.
    void refresh() { update(); }

    // Where the widget goes on the dialog's client area.
    QPoint dialogPosition() const { return m_dialogPosition; }
    // The panel origin in widget coordinates.
    PanelPoint origin() const { return m_origin; }

  protected:
    // `dialogOrigin` is the panel's origin on the dialog and `bounds` what the
    // panel paints around that origin.
    CPaintedPanel(const ChainEditor& editor, PanelPoint dialogOrigin, PanelRect bounds,
                  QWidget* parent);

    const ChainEditor& editor() const { return m_editor; }
    static PanelPoint pointOf(const QPoint& p) { return {p.x(), p.y()}; }

    // A panel whose clicks edit something takes the focus on a press, so the
    // field being edited is committed first, as when any control is clicked.
    void takeFocusOnClick() { setFocusPolicy(Qt::ClickFocus); }

    virtual PanelPicture picture() const = 0;
    void paintEvent(QPaintEvent* event) override;

  private:
    const ChainEditor& m_editor;
    PanelPoint m_origin;
    QPoint m_dialogPosition;
};

}  // namespace chain
