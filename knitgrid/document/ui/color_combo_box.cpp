/*
 * Shows colours as swatches with names and does its own drawing, closed and dropped down. Each
 * appended item goes both into m_items and into Qt's list, and drawing finds it again by its
 * position. drawItem serves the closed box and, through the delegate, the list, so both look
 * alike. Mouse movement starts a hover state that changes the frame, and a timer ends it by
 * polling the cursor.
 */
#include "knitgrid/document/ui/color_combo_box.h"

#include <qdrawutil.h>
#include <QAbstractItemView>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "knitgrid/document/colors.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

// The closed box draws its item inset by this much.
constexpr int kClosedInset = 2;
// Room left of the drop button and right of a name.
constexpr int kSideRoom = 8;
// The narrowest box, for swatches without names.
constexpr int kMinNameRoom = 24;

// How strongly the entry under the mouse is tinted: light enough that its
// black name stays easy to read.
constexpr int kHoverTintAlpha = 70;

// Draws the items of the dropped list as the closed box shows them, no focus
// frame; the entry under the mouse (the list's current one) is tinted with
// the highlight colour so that the hand can see what a click will take.
class SwatchDelegate : public QStyledItemDelegate {
  public:
    // The box is also the parent, so Qt deletes the delegate with it; setItemDelegate alone takes
    // no ownership.
    explicit SwatchDelegate(CBSColorComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base colour goes first because the tint is translucent and would otherwise mix with
        // whatever was there.
        painter->fillRect(option.rect, option.palette.base());
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            QColor tint = option.palette.color(QPalette::Highlight);
            tint.setAlpha(kHoverTintAlpha);
            painter->fillRect(option.rect, tint);
        }
        m_box->drawItem(*painter, option.rect, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_box->swatchSize().height() + CBSColorComboBox::kItemExtraHeight);
        return size;
    }

  private:
    CBSColorComboBox* m_box;
};

}  // namespace

QColor qtColor(Color color) {
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

CBSColorComboBox::CBSColorComboBox(int languageIndex, QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("CBSColorComboBox"));
    m_names[0] = QString::fromStdString(textFor(languageIndex, text::kTuckName));
    m_names[1] = QStringLiteral("1F");
    // Names run feeder by feeder within a carrier: index 2 is "1C1", index 3 "1C2", and "2C1"
    // follows the last feeder of carrier 1. m_names must hold 2 + kCarrierCount *
    // kFeedersPerCarrier entries.
    int next = 2;
    for (int carrier = 1; carrier <= kCarrierCount; ++carrier) {
        for (int feeder = 1; feeder <= kFeedersPerCarrier; ++feeder)
            m_names[static_cast<std::size_t>(next++)] =
                QStringLiteral("%1C%2").arg(carrier).arg(feeder);
    }
    int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_swatchSize = QSize(icon, icon);
    setItemDelegate(new SwatchDelegate(this));
    setMouseTracking(true);
    m_hoverTimer.setInterval(kHoverIntervalMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CBSColorComboBox::checkHover);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { update(); });
}

void CBSColorComboBox::AddItems(int count, const Color* colors, bool blankNames) {
    // The limit applies to a single call. The names also start again from the first on each call,
    // while positions continue after the items already there.
    count = std::clamp(count, 0, kMaxItems);
    for (int i = 0; i < count; ++i) {
        appendItem({itemCount(), colors[i],
                    blankNames ? QString() : m_names[static_cast<std::size_t>(i)], false});
    }
}

void CBSColorComboBox::AddBlankItem() {
    // A blank item still takes a position, so later items keep matching their rows. Disabling it
    // in the model keeps the user from choosing it.
    appendItem({itemCount(), 0, QString(), true});
    if (auto* items = qobject_cast<QStandardItemModel*>(model()))
        items->item(itemCount() - 1)->setEnabled(false);
}

void CBSColorComboBox::appendItem(Item item) {
    // Copied before the item is moved from on the next line.
    QString name = item.name;
    m_items.push_back(std::move(item));
    addItem(name);
    updateGeometry();
    // The dropped list is at least as wide as the widest item.
    view()->setMinimumWidth(itemWidth(m_items.back()) > view()->minimumWidth()
                                ? itemWidth(m_items.back()) + kSideRoom
                                : view()->minimumWidth());
}

int CBSColorComboBox::itemWidth(const Item& item) const {
    // An empty or short name still counts as kMinNameRoom wide.
    return m_swatchSize.width() + kNameGap +
           std::max(fontMetrics().horizontalAdvance(item.name), kMinNameRoom);
}

QSize CBSColorComboBox::sizeHint() const {
    // Starting from the width of a nameless item gives a box without items a usable size.
    int widest = m_swatchSize.width() + kNameGap + kMinNameRoom;
    for (const Item& item : m_items)
        widest = std::max(widest, itemWidth(item));
    // paintEvent reserves the same extent for the drop button; change both together or names lose
    // their room.
    int button = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize size = QComboBox::sizeHint();
    size.setWidth(widest + button + 2 * kClosedInset + kSideRoom);
    size.setHeight(
        std::max(size.height(), m_swatchSize.height() + kItemExtraHeight + 2 * kClosedInset));
    return size;
}

const CBSColorComboBox::Item* CBSColorComboBox::itemAt(int position) const {
    // Gives null for a position without an item, such as the -1 Qt uses for no current item;
    // drawItem then draws nothing.
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [position](const Item& item) { return item.position == position; });
    return it == m_items.end() ? nullptr : &*it;
}

void CBSColorComboBox::drawItem(QPainter& painter, const QRect& rect, int position) const {
    const Item* item = itemAt(position);
    if (item == nullptr || item->blank) return;
    // Centres the swatch vertically: a 16 pixel swatch in a row 24 high starts 4 below the top.
    QRect swatch(QPoint(rect.left(), rect.top() + (rect.height() - m_swatchSize.height()) / 2),
                 m_swatchSize);
    painter.fillRect(swatch, qtColor(item->color));
    qDrawShadePanel(&painter, swatch, palette(), false, 1);
    // QRect::right() is the last column inside the rectangle, hence the + 1: a swatch 16 wide at 0
    // ends at 15, and the gap starts at 16.
    QRect nameRect(QPoint(swatch.right() + 1 + kNameGap, swatch.top()), rect.bottomRight());
    QString shown = painter.fontMetrics().elidedText(item->name, Qt::ElideRight, nameRect.width());
    painter.setPen(Qt::black);
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CBSColorComboBox::paintEvent(QPaintEvent*) {
    // The whole control is composed off-screen and shown in one step.
    QPixmap picture(size() * devicePixelRatioF());
    // The pixmap is sized in device pixels; with the ratio set, the drawing below uses widget
    // coordinates. At ratio 2, a box of 100 by 24 gets 200 by 48 pixels.
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(palette().color(QPalette::Window));
    {
        // The inner block ends this painter before the finished pixmap is drawn onto the widget.
        QStylePainter painter(&picture, this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Without text and icon the style has no label of its own to draw; drawItem supplies the
        // content.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        int button = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        QRect field =
            rect().adjusted(kClosedInset, kClosedInset, -kClosedInset - button, -kClosedInset);
        painter.fillRect(field, palette().color(QPalette::Base));
        drawItem(painter, field.adjusted(kClosedInset, 0, 0, 0), currentIndex());
        // The frame is sunken at rest and raised while the mouse is over the box.
        qDrawShadePanel(&painter, rect(), palette(), m_hover == 0, 1);
    }
    QPainter(this).drawPixmap(0, 0, picture);
}

void CBSColorComboBox::mouseMoveEvent(QMouseEvent* event) {
    startHover();
    QComboBox::mouseMoveEvent(event);
}

void CBSColorComboBox::enterEvent(QEnterEvent* event) {
    startHover();
    QComboBox::enterEvent(event);
}

void CBSColorComboBox::startHover() {
    // Repaints only when the state changes, not on every mouse move.
    if (m_hover == 0) update();
    m_hover = 1;
    if (!m_hoverTimer.isActive()) m_hoverTimer.start();
}

void CBSColorComboBox::checkHover() {
    if (!isEnabled()) return;
    // QCursor::pos() is in screen coordinates, so the box is mapped to them before the test. The
    // timer keeps running until the cursor is found outside.
    QRect window(mapToGlobal(QPoint(0, 0)), size());
    if (window.contains(QCursor::pos())) return;
    m_hover = 0;
    m_hoverTimer.stop();
    update();
}

}  // namespace knitgrid
