/*
 * Paints the row and needle rulers beside the pattern view and answers their tooltips. A ruler
 * stores no scroll position, zoom or picture size; painting and toolTipAt() read them from the
 * view's engine and document each time, and an event filter on the viewport repaints the ruler
 * along with the view. Ticks, bands and control columns come from the layout functions in the view
 * namespace. Painting and tooltips work out positions separately, so a change to the offsets in
 * one has to be made in the other.
 */
#include "knitgrid/view/ui/pattern_rulers.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "knitgrid/document/check_texts.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/view/frame/ruler_layout.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {
namespace {

const QColor kRulerBackground(236, 236, 236);
const QColor kRulerInk(60, 60, 60);
// Indexed by band.lane. A larger kCycleBandLanes needs more colours here, or the added lanes get
// default, invalid ones.
const QColor kBandColours[view::kCycleBandLanes] = {QColor(90, 130, 200), QColor(120, 170, 110)};
const QColor kFaultyBand(220, 30, 30);
const QColor kUncoveredHatch(220, 30, 30, 160);
const QColor kControlShade(214, 214, 226);
// Distance from one lane to the next; a band is drawn one pixel narrower, which leaves a gap.
constexpr int kLaneWidth = 6;
constexpr int kLongTick = 7;
constexpr int kShortTick = 3;
constexpr int kPadding = 3;
// The names of the control columns are written across their columns from
// this cell size on; below they are in the tooltip only.
constexpr int kNamedCellSize = 8;

QString textOf(const std::string& text) {
    return QString::fromStdString(text);
}

// A text id of 0 means that the name is the literal itself.
QString nameOf(const view::TextRef& ref, const AppState& app) {
    return ref.textId != 0 ? loadText(app, ref.textId) : textOf(ref.literal);
}

}  // namespace

CPatternRuler::CPatternRuler(Side side, CKnitgridView& view, QWidget* parent)
    : QWidget(parent), m_side(side), m_view(view) {
    setObjectName(side == Side::Rows ? QStringLiteral("rowRuler") : QStringLiteral("needleRuler"));
    setMouseTracking(true);
    QFont small = font();
    // Label spacing, number width and size hint are all measured with this smaller font.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    view.viewport()->installEventFilter(this);
    // The fixed direction takes its size from sizeHint(); the other stretches along the view.
    if (side == Side::Rows) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

// Keeps the pointer only, so the check must stay alive until another one, or null, is set.
void CPatternRuler::setCheck(const DocumentCheck* check) {
    m_check = check;
    update();
}

// Room for five digits with padding on both sides. In the row ruler this is also where the number
// column ends and the bands begin, for painting and tooltips alike.
int CPatternRuler::numberWidth() const {
    return fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 2 * kPadding;
}

// Row numbers stand below each other and need the text height; needle numbers stand side by side
// and need the width.
int CPatternRuler::minLabelSpacing() const {
    return m_side == Side::Rows ? fontMetrics().height() + 2 : numberWidth();
}

QSize CPatternRuler::sizeHint() const {
    if (m_side == Side::Rows) return {numberWidth() + view::kCycleBandLanes * kLaneWidth + 2, 100};
    // Room for the numbers and, written upwards, the longest control name.
    const AppState& app = m_view.engine().document().app();
    // Measures every control name, drawn or not, so the ruler's height does not jump with
    // scrolling or zoom.
    int longest = 0;
    for (int control = 0; control < kControlColumns; ++control)
        longest = std::max(longest, fontMetrics().horizontalAdvance(
                                        nameOf(view::controlColumnName(control), app)));
    return {100, std::max(fontMetrics().height() + kLongTick + 2, longest + 2 * kPadding)};
}

// update() only queues a paint of the ruler, not of the viewport, so this does not loop. The base
// class returns false, and the viewport still gets its event.
bool CPatternRuler::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint || event->type() == QEvent::Resize) update();
    return QWidget::eventFilter(watched, event);
}

bool CPatternRuler::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString tip = toolTipAt(help->pos());
        if (tip.isEmpty()) {
            // Takes away a tip left over from another spot.
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void CPatternRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Filled before the picture check, so a document without a picture still shows a plain ruler.
    painter.fillRect(rect(), kRulerBackground);
    if (!m_view.engine().document().hasPicture()) return;
    painter.setPen(kRulerInk);
    if (m_side == Side::Rows) {
        paintRows(painter);
    } else {
        paintNeedles(painter);
    }
}

void CPatternRuler::paintRows(QPainter& painter) {
    const view::ViewEngine& engine = m_view.engine();
    const CKnitgridDoc& doc = engine.document();
    const view::ViewGeometry& g = engine.geometry();
    const int s = g.cellSize();
    const int drawnHeight = engine.drawnArea().height;
    const int right = numberWidth();
    for (const view::RulerTick& tick :
         view::rowRulerTicks(g, doc.m_height, drawnHeight, minLabelSpacing())) {
        const int length = tick.labelled ? kLongTick : kShortTick;
        painter.drawLine(right - length, tick.offset, right - 1, tick.offset);
        if (!tick.labelled) continue;
        // The box starts at the tick, which puts the number just below it, inside its row.
        QRect box(0, tick.offset, right - kPadding - 1, fontMetrics().height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignTop, QString::number(tick.number));
    }
    // The bands of the cycle records and the hatching of uncovered rows.
    auto rowY = [&](int row) { return (row - g.firstRow()) * s; };
    for (const view::CycleBand& band : view::cycleBands(doc, m_check)) {
        // lastRow is inclusive, hence the + 1. With first visible row 10 and 8-pixel cells, rows
        // 12 to 14 span 16 to 40, while rows 5 to 11 start at -40 and are cut to 0 to 16.
        const int top = std::max(rowY(band.firstRow), 0);
        const int bottom = std::min(rowY(band.lastRow + 1), drawnHeight);
        // Bands scrolled out of view end up with no height.
        if (bottom <= top) continue;
        QRect box(right + 1 + band.lane * kLaneWidth, top, kLaneWidth - 1, bottom - top);
        painter.fillRect(box, band.faulty ? kFaultyBand : kBandColours[band.lane]);
    }
    // Without a check the bands are still drawn, but no row is hatched.
    if (m_check == nullptr) return;
    for (const Problem& p : m_check->tableProblems()) {
        if (p.kind != CheckKind::Uncovered) continue;
        const int top = std::max(rowY(p.from), 0);
        const int bottom = std::min(rowY(p.to + 1), drawnHeight);
        if (bottom <= top) continue;
        // The hatching runs across all lanes, since an uncovered row belongs to no record and so
        // to no lane.
        painter.fillRect(QRect(right + 1, top, view::kCycleBandLanes * kLaneWidth, bottom - top),
                         QBrush(kUncoveredHatch, Qt::BDiagPattern));
    }
}

void CPatternRuler::paintNeedles(QPainter& painter) {
    const view::ViewEngine& engine = m_view.engine();
    const CKnitgridDoc& doc = engine.document();
    const view::ViewGeometry& g = engine.geometry();
    const int drawnWidth = engine.drawnArea().width;
    // The ticks stand on the bottom edge and the numbers above them.
    const int bottom = height() - 1;
    for (const view::RulerTick& tick :
         view::needleRulerTicks(g, doc.m_width, drawnWidth, minLabelSpacing())) {
        const int length = tick.labelled ? kLongTick : kShortTick;
        painter.drawLine(tick.offset, bottom - length, tick.offset, bottom);
        if (!tick.labelled) continue;
        painter.drawText(QPoint(tick.offset + 2, bottom - kLongTick + 1 - fontMetrics().descent()),
                         QString::number(tick.number));
    }
    const QStringList names = drawnControlNames();
    const auto places = view::visibleControlColumns(g, doc.m_width, drawnWidth);
    // Painted after the ticks at full height, so a needle number running into the control columns
    // is covered. The shade follows the control's own index and stays with its column while
    // scrolling.
    for (const view::ControlColumnPlace& place : places) {
        painter.fillRect(QRect(place.left, 0, place.width, height()),
                         place.control % 2 == 0 ? kControlShade : kRulerBackground);
    }
    // Empty below kNamedCellSize, even when there are columns to shade.
    if (names.isEmpty()) return;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const view::ControlColumnPlace& place = places[i];
        // save() and restore() keep the shift and rotation of one name from adding to the next.
        painter.save();
        // Written upwards, its baseline along the column's right side.
        painter.translate(place.left + place.width - fontMetrics().descent(), bottom - kPadding);
        painter.rotate(-90);
        // Names and places pair up by index because drawnControlNames() walks
        // visibleControlColumns() with the same arguments; the two calls must stay alike.
        painter.drawText(QPoint(0, 0), names[static_cast<qsizetype>(i)]);
        painter.restore();
    }
}

QStringList CPatternRuler::drawnControlNames() const {
    QStringList names;
    const view::ViewEngine& engine = m_view.engine();
    const CKnitgridDoc& doc = engine.document();
    if (m_side != Side::Needles || !doc.hasPicture()) return names;
    if (engine.geometry().cellSize() < kNamedCellSize) return names;
    for (const view::ControlColumnPlace& place :
         view::visibleControlColumns(engine.geometry(), doc.m_width, engine.drawnArea().width))
        names << nameOf(place.name, doc.app());
    return names;
}

QString CPatternRuler::toolTipAt(QPoint p) const {
    const view::ViewEngine& engine = m_view.engine();
    const CKnitgridDoc& doc = engine.document();
    if (!doc.hasPicture()) return {};
    const AppState& app = doc.app();
    const view::ViewGeometry& g = engine.geometry();
    const int s = g.cellSize();
    if (m_side == Side::Needles) {
        // With first column 96 and 8-pixel cells, x = 40 gives column 101. In a picture 100 wide
        // that is control column 1; columns below m_width answer with their number.
        const int column = g.firstColumn() + p.x() / s;
        if (p.x() >= engine.drawnArea().width || column >= doc.m_stride) return {};
        if (column >= doc.m_width)
            return nameOf(view::controlColumnName(column - doc.m_width), app);
        return QString::number(column);
    }
    // The number column has no tooltip. Leaving it out also keeps the lane calculation below from
    // going negative.
    if (p.x() <= numberWidth() || p.y() >= engine.drawnArea().height) return {};
    const int row = g.firstRow() + p.y() / s;
    // Undoes the offset used in paintRows(): with numberWidth() 40, x = 48 gives (48 - 41) / 6 =
    // lane 1. The gap right of a band counts as part of its lane.
    const int lane = (p.x() - numberWidth() - 1) / kLaneWidth;
    QStringList lines;
    for (const view::CycleBand& band : view::cycleBands(doc, m_check)) {
        if (band.lane != lane || row < band.firstRow || row > band.lastRow) continue;
        lines << textOf(
            formatText(app.LoadText(text::kCycleBandTip),
                       {static_cast<long long>(band.firstRow), static_cast<long long>(band.lastRow),
                        band.repeats, static_cast<long long>(band.courses)}));
        if (m_check == nullptr) continue;
        // The band's own line comes first, followed by the cycle problems of the same record.
        for (const Problem& problem : m_check->tableProblems()) {
            if (problem.kind == CheckKind::Cycle && problem.record == band.record)
                lines << textOf(problemLine(problem, doc, app.languageIndex()));
        }
    }
    // Uncovered rows are looked up only when no band lies under the point.
    if (lines.isEmpty() && m_check != nullptr) {
        for (const Problem& problem : m_check->tableProblems()) {
            if (problem.kind == CheckKind::Uncovered && row >= problem.from && row <= problem.to)
                lines << textOf(problemLine(problem, doc, app.languageIndex()));
        }
    }
    // No lines give an empty string, on which event() hides the tooltip.
    return lines.join(u'\n');
}

}  // namespace knitgrid
