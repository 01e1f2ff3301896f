#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "knitgrid/document/document_check.h"

namespace knitgrid {

class CKnitgridView;

// A ruler beside the pattern view that follows its scrolling and zoom: the
// row ruler at its left (row numbers, and the cycle records as bands, a
// faulty record in red, rows no record covers hatched), or the needle ruler
// above it (needle numbers and the names of the control columns). It
// repaints whenever the view's picture does.
class CPatternRuler : public QWidget {
    Q_OBJECT
  public:
    enum class Side { Rows, Needles };

    CPatternRuler(Side side, CKnitgridView& view, QWidget* parent = nullptr);

    // The problems whose cycle records are drawn red; none when null.
    void setCheck(const DocumentCheck* check);
    QSize sizeHint() const override;
    // What the tooltip says at a point of the ruler; empty where nothing.
    QString toolTipAt(QPoint p) const;
    // The control column names drawn at the current zoom, left to right.
    QStringList drawnControlNames() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void paintRows(class QPainter& painter);
    void paintNeedles(QPainter& painter);
    int numberWidth() const;
    int minLabelSpacing() const;

    Side m_side;
    CKnitgridView& m_view;
    const DocumentCheck* m_check = nullptr;
};

}  // namespace knitgrid
