#include "chain/ui/jac_data_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "chain/model/jac_scene.h"
#include "chain/ui/jac_param_warning.h"
#include "chain/ui/needle_copy_dlgs.h"

namespace chain {
namespace {

// The painted part of the dialog: the strip at the top, the overview below,
// the buttons under both.
constexpr int kPaintedWidth = 700;
constexpr int kPaintedHeight = 462;
constexpr PixelRect kScrollBarArea{kStripOrigin.x, 64, kStripOrigin.x + 630, 81};

QColor qtColour(Colour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QRect qtRect(const PixelRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// A line without its end point, as the machine's drawing has it.
void drawLine(QPainter& painter, const SceneLine& line) {
    const int dx = (line.to.x > line.from.x) - (line.to.x < line.from.x);
    const int dy = (line.to.y > line.from.y) - (line.to.y < line.from.y);
    painter.setPen(qtColour(line.colour));
    painter.drawLine(line.from.x, line.from.y, line.to.x - dx, line.to.y - dy);
}

void drawScene(QPainter& painter, const JacScene& scene) {
    for (const SceneRect& r : scene.rects) {
        painter.fillRect(qtRect(r.rect), qtColour(r.fill));
        painter.setPen(qtColour(r.outline));
        painter.drawRect(r.rect.left, r.rect.top, r.rect.width() - 1, r.rect.height() - 1);
    }
    for (const SceneLine& line : scene.lines)
        drawLine(painter, line);
    for (const ScenePixel& pixel : scene.pixels) {
        painter.setPen(qtColour(pixel.colour));
        painter.drawPoint(pixel.at.x, pixel.at.y);
    }
    painter.setBrush(Qt::NoBrush);
    for (const SceneOutline& outline : scene.outlines) {
        QPolygon polygon;
        for (PixelPoint p : outline.corners)
            polygon << QPoint(p.x, p.y);
        painter.setPen(qtColour(outline.colour));
        painter.drawPolygon(polygon);
    }
    const int ascent = painter.fontMetrics().ascent();
    for (const SceneText& text : scene.texts) {
        painter.setPen(qtColour(text.colour));
        painter.drawText(text.topLeft.x, text.topLeft.y + ascent,
                         QString::fromStdString(text.text));
    }
}

JacKey jacKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return JacKey::Left;
        case Qt::Key_Right:
            return JacKey::Right;
        case Qt::Key_Up:
            return JacKey::Up;
        case Qt::Key_Down:
            return JacKey::Down;
        default:
            return JacKey::Other;
    }
}

QPushButton* button(const QString& text, const QString& objectName, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

CJacDataDlg::CJacDataDlg(const NeedleSelection& tracks, int needleCount, QWidget* parent)
    : QDialog(parent),
      m_editor(tracks, needleCount),
      m_scrollBar(new QScrollBar(Qt::Horizontal, this)) {
    setWindowTitle(QStringLiteral("Jac"));
    setFocusPolicy(Qt::StrongFocus);

    m_scrollBar->setObjectName(QStringLiteral("scroll1249"));
    m_scrollBar->setRange(0, kMaxScrollOffset);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setPageStep(kScrollPageStep);
    m_scrollBar->setValue(m_editor.scrollOffset());
    m_scrollBar->setGeometry(qtRect(kScrollBarArea));
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->installEventFilter(this);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CJacDataDlg::scrolled);

    QPushButton* repCopy = button(QStringLiteral("RepCopy"), QStringLiteral("repCopy1254"), this);
    QPushButton* locCopy = button(QStringLiteral("LocCopy"), QStringLiteral("locCopy1259"), this);
    QPushButton* save = button(QStringLiteral("SAVE"), QStringLiteral("save1"), this);
    QPushButton* cancel = button(QStringLiteral("CANCEL"), QStringLiteral("cancel2"), this);
    connect(repCopy, &QPushButton::clicked, this, &CJacDataDlg::repeatCopy);
    connect(locCopy, &QPushButton::clicked, this, &CJacDataDlg::localCopy);
    connect(save, &QPushButton::clicked, this, &CJacDataDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CJacDataDlg::reject);

    auto* copyGroup = new QGroupBox(QStringLiteral("Copy Method"), this);
    auto* copyButtons = new QHBoxLayout(copyGroup);
    copyButtons->addWidget(repCopy);
    copyButtons->addWidget(locCopy);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(copyGroup);
    buttonRow->addStretch(1);
    buttonRow->addWidget(save, 0, Qt::AlignBottom);
    buttonRow->addWidget(cancel, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacerItem(
        new QSpacerItem(kPaintedWidth, kPaintedHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QWidget* child : {static_cast<QWidget*>(copyGroup), static_cast<QWidget*>(repCopy),
                           static_cast<QWidget*>(locCopy), static_cast<QWidget*>(save),
                           static_cast<QWidget*>(cancel)})
        child->installEventFilter(this);
    setFocus();
}

bool CJacDataDlg::takeKey(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            m_editor.keyDown(jacKey(static_cast<QKeyEvent*>(event)->key()));
            QSignalBlocker quiet(m_scrollBar);
            m_scrollBar->setValue(m_editor.scrollOffset());
            update();
            return true;
        }
        case QEvent::KeyRelease:
            return true;
        case QEvent::ShortcutOverride:
            // Claimed here so that no shortcut of a button fires instead.
            event->accept();
            return true;
        default:
            return false;
    }
}

bool CJacDataDlg::event(QEvent* event) {
    return takeKey(event) || QDialog::event(event);
}

bool CJacDataDlg::eventFilter(QObject* watched, QEvent* event) {
    return takeKey(event) || QDialog::eventFilter(watched, event);
}

void CJacDataDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawScene(painter, jacScene(m_editor));
}

void CJacDataDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    if (m_editor.press({p.x(), p.y()}).hit()) update();
}

void CJacDataDlg::scrolled(int position) {
    if (m_editor.scrollTo(position)) update();
}

void CJacDataDlg::repeatCopy() {
    CRepCopyDlg dlg(this);
    if (dlg.exec() == QDialog::Accepted) copied(m_editor.repeatCopy(dlg.from(), dlg.to()));
}

void CJacDataDlg::localCopy() {
    CLocCopyDlg dlg(this);
    if (dlg.exec() == QDialog::Accepted)
        copied(m_editor.localCopy(dlg.copyFrom(), dlg.copyTo(), dlg.pasteFrom(), dlg.pasteTo()));
}

void CJacDataDlg::copied(EditRefusal refusal) {
    if (refusal != EditRefusal::None) showChainWarning(this, refusalMessage(refusal));
    update();
}

}  // namespace chain
