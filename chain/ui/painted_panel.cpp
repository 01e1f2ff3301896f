#include "chain/ui/painted_panel.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>

#include "chain/model/chain_editor.h"

namespace chain {
namespace {

QColor qColour(Colour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QRect qRect(const PanelRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// A rectangle outline whose top and left edges are grey and whose bottom and
// right edges are white, the pressed-in look of the dialog's cells.
void drawFrame3d(QPainter& painter, const PanelRect& r) {
    const QColor grey = qColour(kGrey);
    const QColor white = qColour(kWhite);
    painter.fillRect(QRect(r.left, r.top, r.width() - 1, 1), grey);
    painter.fillRect(QRect(r.left, r.top, 1, r.height() - 1), grey);
    painter.fillRect(QRect(r.right - 1, r.top, 1, r.height()), white);
    painter.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), white);
}

// Outline inside the rectangle, right and bottom exclusive.
QRect outline(const PanelRect& r) {
    return QRect(r.left, r.top, r.width() - 1, r.height() - 1);
}

constexpr int kTextBoxSize = 200;  // texts are never clipped

}  // namespace

QFont panelFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(kPanelFontPixelHeight);
    font.setWeight(QFont::Normal);
    return font;
}

void drawPanelPicture(QPainter& painter, const PanelPicture& picture) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(panelFont());
    const QPen blackPen(Qt::black, 1);
    for (const PanelItem& item : picture) {
        const QRect rect = qRect(item.rect);
        switch (item.kind) {
            case PanelItemKind::Box:
                painter.fillRect(rect, qColour(item.colour));
                painter.setPen(blackPen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(outline(item.rect));
                break;
            case PanelItemKind::Area:
            case PanelItemKind::Line:
            case PanelItemKind::Pixel:
                painter.fillRect(rect, qColour(item.colour));
                break;
            case PanelItemKind::Ellipse:
                painter.setPen(blackPen);
                painter.setBrush(qColour(item.colour));
                painter.drawEllipse(outline(item.rect));
                break;
            case PanelItemKind::Frame3d:
                drawFrame3d(painter, item.rect);
                break;
            case PanelItemKind::Text:
                painter.setPen(qColour(item.colour));
                painter.drawText(QRect(item.rect.left, item.rect.top, kTextBoxSize, kTextBoxSize),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                 QString::fromStdString(item.text));
                break;
        }
    }
    painter.restore();
}

CPaintedPanel::CPaintedPanel(const ChainEditor& editor, PanelPoint dialogOrigin, PanelRect bounds,
                             QWidget* parent)
    : QWidget(parent),
      m_editor(editor),
      m_origin{dialogOrigin.x - bounds.left, dialogOrigin.y - bounds.top},
      m_dialogPosition(bounds.left, bounds.top) {
    // A standing-in font draws taller than the 11-pixel cell the panels are
    // laid out for; the extra room keeps the texts at the bottom and right
    // edges (the valve legend, the last labels) whole.
    const int overhang = std::max(0, QFontMetrics(panelFont()).height() - kPanelFontPixelHeight);
    setFixedSize(bounds.width() + overhang, bounds.height() + overhang);
}

void CPaintedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawPanelPicture(painter, picture());
}

}  // namespace chain
