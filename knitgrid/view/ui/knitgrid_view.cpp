#include "knitgrid/view/ui/knitgrid_view.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/view/frame/knitted_look.h"
#include "knitgrid/view/frame/status_texts.h"
#include "knitgrid/view/ui/scroll_bar_style.h"
#include "knitgrid/view/ui/view_cursors.h"

// The pointer pictures are compiled into this static library; their
// registration has to be called from outside any namespace.
static void initViewCursorResources() {
    Q_INIT_RESOURCE(view_cursors);
}

namespace knitgrid {
namespace {

view::Point pointOf(const QPointF& position) {
    QPoint p = position.toPoint();
    return {p.x(), p.y()};
}

view::Modifiers modifiersOf(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier)};
}

}  // namespace

CKnitgridView::CKnitgridView(CKnitgridDoc& doc, view::ColorBarState& colorBar, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_doc(doc),
      m_engine(std::make_unique<view::ViewEngine>(doc, colorBar)),
      m_tools(std::make_unique<view::EditTools>(*m_engine)),
      m_cursors(std::make_unique<ViewCursors>()) {
    initViewCursorResources();
    m_engine->setEvents(makeEvents());
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // The composed frame covers the whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* barStyle = new ScrollBarStyle(QApplication::style()->name());
    barStyle->setParent(this);
    verticalScrollBar()->setStyle(barStyle);
    horizontalScrollBar()->setStyle(barStyle);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { onScrollAction(horizontalScrollBar(), action, true); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { onScrollAction(verticalScrollBar(), action, false); });
}

CKnitgridView::~CKnitgridView() {
    watchOutsideClicks(false);
    // The tools unplug themselves from the engine, so they go first.
    m_tools.reset();
    m_engine.reset();
}

view::ViewEvents CKnitgridView::makeEvents() {
    view::ViewEvents events;
    events.repaint = [this] { onRepaintRequested(); };
    events.repaintRows = [this](int y0, int y1) {
        viewport()->update(QRect(0, y0, viewport()->width(), y1 - y0));
    };
    events.documentChanged = [this] { emit documentChanged(); };
    events.colorBarChanged = [this] { emit colorBarChanged(); };
    events.status = [this](const view::StatusPanes& panes) { reportStatus(panes); };
    events.pointerShape = [this](int id) { setPointerShape(id); };
    events.movePointer = [this](view::Point p) { movePointer(p); };
    events.capture = [this](bool capture) { setCapture(capture); };
    events.zoomChanged = [this] { emit zoomChanged(); };
    return events;
}

bool CKnitgridView::command(int id) {
    // Another command ends a running multi-copy first, so that its following
    // copy is not stamped by the next press of another tool.
    if (id != view::command::kMultiCopy) m_tools->endMultiCopy();
    m_tools->setPointer(pointerInView());
    if (m_interceptor && m_interceptor(id)) return true;
    if (id == view::command::kKnittedLook) {
        setKnittedLook(!m_knittedLook);
        return true;
    }
    return m_engine->command(id) || m_tools->command(id);
}

bool CKnitgridView::isChecked(int id) const {
    if (id == view::command::kKnittedLook) return m_knittedLook;
    return m_engine->isChecked(id);
}

void CKnitgridView::setKnittedLook(bool on) {
    if (on == m_knittedLook) return;
    m_knittedLook = on;
    viewport()->update();
}

view::DrawnArea CKnitgridView::composeInto(const view::FrameBuffer& frame) {
    if (m_knittedLook) return m_engine->compose(frame, &picture::composeKnittedFrame);
    return m_engine->compose(frame);
}

void CKnitgridView::setCommandInterceptor(CommandInterceptor interceptor) {
    m_interceptor = std::move(interceptor);
}

void CKnitgridView::colorBarSelected() {
    m_engine->colorBarSelected();
}

void CKnitgridView::colorTableChanged() {
    m_engine->colorTableChanged();
}

void CKnitgridView::refresh() {
    onRepaintRequested();
}

void CKnitgridView::refreshStatus() {
    reportStatus(m_engine->statusAt(m_engine->lastPointer()));
}

void CKnitgridView::onRepaintRequested() {
    syncScrollBars();
    if (m_wheelScroll) {
        m_wheelScroll->repaintAsked = true;
        return;
    }
    viewport()->update();
}

// The frame is a function of the picture rows it shows: scrolled by whole
// rows, the rows still in view keep their pixels, moved with the window's
// own copy, and only the rows that come in are composed. Two strips are
// composed again besides: a cell row (two pixels at cell size 1) along the
// seam, where outlines of problems reach over a row's edge, and the grey
// strip below the last whole cell row, which stays where it is.
void CKnitgridView::wheelScroll(const std::function<void()>& scroll) {
    const view::ViewGeometry& g = m_engine->geometry();
    const int columnBefore = g.firstColumn();
    const int rowBefore = g.firstRow();
    const int sizeBefore = g.cellSize();
    const bool plain = !m_knittedLook && !m_engine->buttonHeld() && m_engine->selection().empty() &&
                       !m_tools->selectOutline() && !m_tools->controlGuideLines();
    WheelScroll state;
    m_wheelScroll = &state;
    scroll();
    m_wheelScroll = nullptr;
    if (!state.repaintAsked) return;
    const int s = g.cellSize();
    const int dy = (rowBefore - g.firstRow()) * s;
    const int height = viewport()->height();
    const int width = viewport()->width();
    const bool blit = plain && m_engine->selection().empty() && g.firstColumn() == columnBefore &&
                      s == sizeBefore && std::abs(dy) < height - s;
    if (!blit) {
        viewport()->update();
        return;
    }
    if (dy == 0) return;
    viewport()->scroll(0, dy);
    const int seam = std::max(s, 2);
    const int client = g.clientHeight();
    if (dy < 0) {
        const int top = std::max(0, std::min(height + dy, client + dy) - seam);
        viewport()->update(QRect(0, top, width, height - top));
    } else {
        viewport()->update(QRect(0, dy, width, seam));
        if (client < height) viewport()->update(QRect(0, client, width, height - client));
    }
}

// The bars show what the engine holds: range 0 .. last row (or column), page
// in cells, position the first visible row (or column).
void CKnitgridView::syncScrollBars() {
    m_syncingBars = true;
    auto apply = [](QScrollBar* bar, const view::ScrollBarInfo& info) {
        bar->setRange(0, std::max(0, info.maximum + 1 - info.page));
        bar->setPageStep(std::max(1, info.page));
        bar->setValue(info.position);
    };
    apply(horizontalScrollBar(), m_engine->horizontalBar());
    apply(verticalScrollBar(), m_engine->verticalBar());
    m_syncingBars = false;
}

void CKnitgridView::onScrollAction(QScrollBar* bar, int action, bool horizontal) {
    std::optional<view::ScrollRequest> request = scrollRequestOf(action);
    if (!request) return;
    int thumb = bar->sliderPosition();
    if (horizontal) {
        m_engine->scrollHorizontally(*request, thumb);
    } else {
        m_engine->scrollVertically(*request, thumb);
    }
    // The bar takes the engine's position in place of its own step.
    view::ScrollBarInfo info = horizontal ? m_engine->horizontalBar() : m_engine->verticalBar();
    bar->setSliderPosition(info.position);
}

void CKnitgridView::scrollContentsBy(int, int) {
    // The engine's scroll position decides what the frame shows; the frame is
    // composed anew, never shifted.
}

void CKnitgridView::ensureFrameBuffer() {
    QSize size = viewport()->size();
    if (m_image.size() == size && !m_image.isNull()) return;
    int width = std::max(size.width(), 1);
    int height = std::max(size.height(), 1);
    m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    m_frame = {m_pixels.data(), width, height, width};
    // The image shares the buffer: the engine composes, the painter shows it.
    m_image = QImage(reinterpret_cast<uchar*>(m_pixels.data()), width, height,
                     static_cast<qsizetype>(width) * static_cast<qsizetype>(sizeof(view::Pixel)),
                     QImage::Format_RGB32);
}

void CKnitgridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (!composeIntoTarget(painter, rowsToCompose(event->region()))) {
        ensureFrameBuffer();
        composeInto(m_frame);
        painter.drawImage(0, 0, m_image);
    }
    drawTransientLines(painter);
}

// A few cells written (a pen stroke) or a wheel scroll repaint only some
// rows: those rows are composed again, the window keeps the others (none
// listed: the whole frame). The whole frame is composed
// for the knitted look and while a drag draws lines over the frame, which
// the painter redraws only inside the repainted rows.
std::vector<view::PixelRows> CKnitgridView::rowsToCompose(const QRegion& dirty) const {
    const QRect bounds = dirty.boundingRect();
    const bool wholeHeight = bounds.top() <= 0 && bounds.bottom() >= viewport()->height() - 1;
    if ((wholeHeight && dirty.rectCount() == 1) || m_knittedLook || m_tools->selectOutline() ||
        m_tools->controlGuideLines()) {
        return {};
    }
    std::vector<view::PixelRows> rows;
    for (const QRect& r : dirty)
        rows.push_back({r.top(), r.bottom() + 1});
    return rows;
}

// Where the painter writes into a 32-bit image at one image pixel per view
// pixel (the window's own backing store), the engine composes straight into
// it: the frame reaches the window without being copied, and rows the window
// already shows can stay. Elsewhere (a grab into a pixmap, a scaled screen)
// the view's own frame image is composed whole and drawn.
bool CKnitgridView::composeIntoTarget(QPainter& painter, const std::vector<view::PixelRows>& rows) {
    QPaintEngine* paintEngine = painter.paintEngine();
    QPaintDevice* device = paintEngine != nullptr ? paintEngine->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    const QTransform& toImage = painter.deviceTransform();
    bool framePixels = image->format() == QImage::Format_RGB32 ||
                       image->format() == QImage::Format_ARGB32 ||
                       image->format() == QImage::Format_ARGB32_Premultiplied;
    if (!framePixels || toImage.type() > QTransform::TxTranslate ||
        image->devicePixelRatio() != 1.0) {
        return false;
    }
    QRect target(QPoint(qRound(toImage.dx()), qRound(toImage.dy())), viewport()->size());
    if (target.isEmpty() || !image->rect().contains(target)) return false;
    qsizetype stride = image->bytesPerLine() / static_cast<qsizetype>(sizeof(view::Pixel));
    auto* first = reinterpret_cast<view::Pixel*>(image->scanLine(target.top())) + target.left();
    const view::FrameBuffer frame{first, target.width(), target.height(), stride};
    if (rows.empty()) composeInto(frame);
    for (const view::PixelRows& band : rows)
        m_engine->composeRows(frame, band.first, band.last);
    return true;
}

// The select outline (inverted pixels) and the control-area guide lines, shown
// only while their drag lasts.
void CKnitgridView::drawTransientLines(QPainter& painter) const {
    if (std::optional<view::SelectGesture::Outline> outline = m_tools->selectOutline()) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRect(QPoint(outline->from.x, outline->from.y), QPoint(outline->to.x, outline->to.y))
                .normalized());
        painter.restore();
    }
    if (std::optional<view::ControlGuideLines> guides = m_tools->controlGuideLines()) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(0, guides->topY, guides->right - 1, guides->topY);
        painter.drawLine(0, guides->bottomY, guides->right - 1, guides->bottomY);
    }
}

void CKnitgridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    m_engine->resize(viewport()->width(), viewport()->height());
    syncScrollBars();
}

void CKnitgridView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    syncScrollBars();
    if (m_depthChecked) return;
    m_depthChecked = true;
    // After the window is up, so that the message has a window to sit on.
    QTimer::singleShot(0, this, [this] { warnAboutColourDepth(); });
}

void CKnitgridView::warnAboutColourDepth() {
    QScreen* shown = screen();
    if (shown == nullptr || shown->depth() >= kMinColourDepth) return;
    showPrompt(this, m_doc.app(), loadText(m_doc.app(), text::kColorDepthTooLow));
}

void CKnitgridView::mousePressEvent(QMouseEvent* event) {
    // One button at a time: a second button pressed during a drag or a pan
    // would start a gesture over the first and take away its release. A
    // gesture whose button is no longer held (or is pressed again, this very
    // press) lost its release elsewhere.
    const Qt::MouseButtons heldBefore = event->buttons() & ~event->button();
    if (m_gestureButton != Qt::NoButton && heldBefore.testFlag(m_gestureButton)) {
        event->accept();
        return;
    }
    if (m_gestureButton != Qt::NoButton) {
        // The lost release ends the old gesture where the pointer last was.
        m_gestureButton = Qt::NoButton;
        if (m_panning) {
            endPan();
        } else {
            m_engine->endGesture();
        }
    }
    view::Point p = pointOf(event->position());
    view::Modifiers modifiers = modifiersOf(event->modifiers());
    // The middle button, or Space with the left button, pans: no tool sees it.
    bool panPress =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && m_spaceHeld);
    if (panPress) {
        m_gestureButton = event->button();
        startPan(p);
    } else if (event->button() == Qt::LeftButton) {
        m_gestureButton = Qt::LeftButton;
        m_engine->leftPress(p, modifiers);
    } else if (event->button() == Qt::RightButton) {
        m_gestureButton = Qt::RightButton;
        m_engine->rightPress(p, modifiers);
    }
    event->accept();
}

void CKnitgridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Add/delete line counts a double click as the one press it began with:
    // a second row would surprise. Every other tool takes the second click
    // as a press like the first.
    if (m_engine->chosenTool() == view::Tool::AddDeleteLine && !m_panning) {
        m_skipRelease = true;
        event->accept();
        return;
    }
    mousePressEvent(event);
}

void CKnitgridView::mouseMoveEvent(QMouseEvent* event) {
    if (m_panning) {
        m_engine->panTo(pointOf(event->position()));
        event->accept();
        return;
    }
    m_engine->pointerMove(pointOf(event->position()), modifiersOf(event->modifiers()));
    event->accept();
}

void CKnitgridView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_skipRelease && m_gestureButton == Qt::NoButton) {
        m_skipRelease = false;
        event->accept();
        return;
    }
    // The release of a button pressed during another's gesture ends nothing.
    if (event->button() != m_gestureButton) {
        event->accept();
        return;
    }
    m_gestureButton = Qt::NoButton;
    if (m_panning) {
        endPan();
        event->accept();
        return;
    }
    view::Point p = pointOf(event->position());
    view::Modifiers modifiers = modifiersOf(event->modifiers());
    if (event->button() == Qt::LeftButton) {
        m_engine->leftRelease(p, modifiers);
    } else if (event->button() == Qt::RightButton) {
        m_engine->rightRelease(p, modifiers);
    }
    event->accept();
}

void CKnitgridView::wheelEvent(QWheelEvent* event) {
    // Touchpads send small steps: they count once they make a whole notch.
    QPoint angle = event->angleDelta();
    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Ctrl: zoom about the cell under the pointer, one level a notch.
        int delta = m_zoomWheel.add(angle.y() != 0 ? angle.y() : angle.x());
        view::Point anchor = pointOf(event->position());
        for (int notch = delta / view::kWheelDeltaPerNotch; notch != 0;) {
            if (notch > 0) {
                m_engine->zoomIn(anchor);
                --notch;
            } else {
                m_engine->zoomOut(anchor);
                ++notch;
            }
        }
    } else if (modifiers.testFlag(Qt::ShiftModifier) || angle.x() != 0) {
        // Shift with the wheel, or the horizontal wheel: sideways.
        int sideways = angle.x() != 0 ? angle.x() : angle.y();
        int delta = m_sidewaysWheel.add(sideways);
        if (delta != 0) m_engine->wheelSideways(delta);
    } else {
        int delta = m_wheel.add(angle.y());
        if (delta != 0) wheelScroll([&] { m_engine->wheel(delta); });
    }
    event->accept();
}

void CKnitgridView::zoomAboutPointer(bool in) {
    std::optional<view::Point> anchor = pointerInView();
    if (in) {
        m_engine->zoomIn(anchor);
    } else {
        m_engine->zoomOut(anchor);
    }
}

void CKnitgridView::startPan(view::Point p) {
    m_panning = true;
    m_engine->startPan(p);
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void CKnitgridView::endPan() {
    if (!m_panning) return;
    m_panning = false;
    if (m_spaceHeld) {
        viewport()->setCursor(Qt::OpenHandCursor);
    } else {
        viewport()->unsetCursor();
    }
}

void CKnitgridView::focusOutEvent(QFocusEvent* event) {
    // A Space released elsewhere must not leave the view panning; the pan's
    // button, released later, then ends nothing.
    m_spaceHeld = false;
    if (m_panning) m_gestureButton = Qt::NoButton;
    endPan();
    QAbstractScrollArea::focusOutEvent(event);
}

void CKnitgridView::keyPressEvent(QKeyEvent* event) {
    // Space held turns the left button into a pan; it draws nothing.
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat() && !m_spaceHeld) {
            m_spaceHeld = true;
            if (!m_panning) viewport()->setCursor(Qt::OpenHandCursor);
        }
        event->accept();
        return;
    }
    m_engine->keyPress(viewKeyOf(event->key(), event->modifiers()), pointerInView());
    event->accept();
}

void CKnitgridView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) {
            m_spaceHeld = false;
            if (!m_panning) viewport()->unsetCursor();
        }
        event->accept();
        return;
    }
    // A held key repeats its press; only the final release ends the drawing,
    // so that one held key records one undo state.
    if (!event->isAutoRepeat()) {
        m_engine->keyRelease(viewKeyOf(event->key(), event->modifiers()));
    }
    event->accept();
}

std::optional<view::Point> CKnitgridView::pointerInView() const {
    QPoint p = viewport()->mapFromGlobal(QCursor::pos(screen()));
    if (!viewport()->rect().contains(p)) return std::nullopt;
    return view::Point{p.x(), p.y()};
}

void CKnitgridView::movePointer(view::Point p) {
    QCursor::setPos(screen(), viewport()->mapToGlobal(QPoint(p.x, p.y)));
}

void CKnitgridView::setCapture(bool capture) {
    // A multi-copy holds no grab between its clicks: a click outside the view
    // reaches its widget and ends the multi-copy instead of being eaten.
    bool following = m_engine->activeTool() == view::Tool::MultiCopy;
    watchOutsideClicks(following);
    if (following) capture = false;
    if (capture == m_captured) return;
    if (capture) {
        if (!viewport()->isVisible()) return;
        viewport()->grabMouse();
    } else {
        viewport()->releaseMouse();
    }
    m_captured = capture;
}

void CKnitgridView::watchOutsideClicks(bool watch) {
    if (watch == m_watchingOutside) return;
    m_watchingOutside = watch;
    if (watch) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

bool CKnitgridView::eventFilter(QObject* watched, QEvent* event) {
    if (m_watchingOutside && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != viewport() && !viewport()->isAncestorOf(widget)) {
            // Ends the multi-copy; the click goes on to its widget.
            m_tools->endMultiCopy();
            watchOutsideClicks(false);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CKnitgridView::setPointerShape(int cursorId) {
    if (m_panning || m_spaceHeld) return;  // the hand stays while panning
    int cellSize = m_engine->geometry().cellSize();
    viewport()->setCursor(m_cursors->cursor(cursorId, cellSize, devicePixelRatioF()));
}

void CKnitgridView::reportStatus(const view::StatusPanes& panes) {
    QStringList texts;
    for (const view::PaneText& pane : panes) {
        texts << (pane.unchanged ? QString()
                                 : QString::fromStdString(view::formatPane(pane, m_doc.app())));
    }
    emit statusChanged(texts);
}

}  // namespace knitgrid
