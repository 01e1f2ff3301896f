/*
 * Shows the sock as a scrollable fabric or a turning tube and handles its mouse, wheel, keys and
 * PNG export. Input changes the scroll, turn or stitch size and ends in viewMoved, which marks the
 * kept frame stale; the next paint then draws it whole. Document edits come in through sync, which
 * rebuilds the knitting order or redraws just the changed rows in the kept frame. The margin and
 * the empty note are painted over the widget and are not part of that frame.
 */
#include "knitgrid/preview/ui/sock_preview_area.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "common/errors.h"
#include "knitgrid/document/preview_text_ids.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/png_save_dialog.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/picture/png_writer.h"
#include "knitgrid/picture/sock_picture.h"

namespace knitgrid {
namespace {

// The unrolled fabric's margin: record bands at the left, course numbers
// at the right.
constexpr int kMarginWidth = 160;
constexpr int kBandTextWidth = 104;
// Numbers are right-aligned between 104 and 150, which leaves the last 10 pixels of the margin for
// the tick.
constexpr int kNumberRight = kMarginWidth - 10;
constexpr int kMinNumberSpacing = 18;  // pixels between course numbers
const QColor kMarginColour(0x2B, 0x2E, 0x33);
const QColor kBandColours[2] = {QColor(0x34, 0x4A, 0x5E), QColor(0x4A, 0x3F, 0x5E)};
const QColor kMarginText(0xE0, 0xE0, 0xE0);
// Room above course 0 and below the last course.
constexpr int kEndRoom = 12;
// The tube fills this share of the area's width.
constexpr double kTubeFill = 0.92;
// Limits for the tube's stitch width in pixels; the unrolled view takes the chosen width as it is.
constexpr int kMinTubeStitch = 2;
constexpr int kMaxTubeStitch = 64;
// Scrolled by one wheel notch, in courses.
constexpr int kCoursesPerNotch = 3;
// Qt reports a wheel turn in eighths of a degree, and 120 is one notch of a common mouse.
constexpr int kWheelNotch = 120;

QString previewText(const CKnitgridDoc& doc, int id) {
    return loadText(doc.app(), id);
}

// The step between numbered courses: 1, 2, 5, 10, 20, 50 … courses.
std::int64_t numberStep(int stitchHeight) {
    // With stitches 8 pixels high, steps 1 and 2 give 8 and 16 pixels, too close, so 5 with 40 is
    // taken. The height must be at least 1, which stitchSizeFor ensures, or the loop would not
    // end.
    for (std::int64_t step = 1;; step *= 10) {
        for (std::int64_t factor : {1, 2, 5}) {
            if (step * factor * stitchHeight >= kMinNumberSpacing) return step * factor;
        }
    }
}

// Brings any angle into one round from 0: −π/2 becomes 3π/2. This keeps the turn small however
// long the tube is dragged.
double normalisedTurn(double radians) {
    const double round = 2 * std::numbers::pi;
    double turn = std::fmod(radians, round);
    return turn < 0 ? turn + round : turn;
}

}  // namespace

CSockPreviewArea::CSockPreviewArea(CKnitgridDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc) {
    setObjectName(QStringLiteral("sockPreviewArea"));
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt not to clear the background first, since paintEvent covers the whole widget with
    // the frame and the margin.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 200);
}

void CSockPreviewArea::setMode(Mode mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    viewMoved();
}

void CSockPreviewArea::setStitchWidth(int pixels) {
    if (pixels == m_stitchWidth || pixels < 1) return;
    // Keep the course at the top in view.
    const int oldHeight = shownStitch().height;
    // The old height is read before this line, as shownStitch works from the new width afterwards.
    m_stitchWidth = pixels;
    // Dividing first drops the part of a course that was scrolled: 100 at height 8 is course 12,
    // which starts at 192 when stitches become 16 high.
    if (m_mode == Mode::Unrolled) m_scrollY = m_scrollY / oldHeight * shownStitch().height;
    viewMoved();
}

void CSockPreviewArea::setStitchRatio(double ratio) {
    // Limited before the comparison, so asking again for a value beyond the range causes no
    // redraw.
    ratio = std::clamp(ratio, preview::kMinStitchRatio, preview::kMaxStitchRatio);
    if (ratio == m_ratio) return;
    const int oldHeight = shownStitch().height;
    m_ratio = ratio;
    // Multiplies first, unlike the width change, so the position inside a course is scaled too:
    // 100 goes to 150 when the height grows from 8 to 12. The 64-bit product cannot overflow on
    // the way.
    m_scrollY = static_cast<int>(std::int64_t{m_scrollY} * shownStitch().height / oldHeight);
    viewMoved();
}

void CSockPreviewArea::setTurn(double radians) {
    m_turn = normalisedTurn(radians);
    viewMoved();
}

void CSockPreviewArea::setScrollY(int pixels) {
    m_scrollY = pixels;
    viewMoved();
}

// The common end of a view change. The scroll is limited before the signal goes out, so listeners
// that read the position get the one that will be drawn.
void CSockPreviewArea::viewMoved() {
    clampScroll();
    m_frameCurrent = false;
    update();
    emit viewChanged();
}

preview::StitchSize CSockPreviewArea::shownStitch() const {
    if (m_mode == Mode::Unrolled) return preview::stitchSizeFor(m_stitchWidth, m_ratio);
    // At least one needle, so that a document without a picture does not divide by zero.
    const int needles = std::max<int>(1, m_doc.m_width);
    // A tube of n stitches of width w is n × w / π across, solved here for w. An area 600 wide
    // with 168 needles gives 600 × 0.92 × π / 168, about 10.3, so at most 10 pixels.
    const double fit = fabricRect().width() * kTubeFill * std::numbers::pi / needles;
    // The chosen width, narrower where the tube would not fit the area.
    const int width = std::min(m_stitchWidth, static_cast<int>(fit));
    // The lower limit wins over the fit: with very many needles the tube gets wider than the area
    // and the frame cuts off its sides.
    return preview::stitchSizeFor(std::clamp(width, kMinTubeStitch, kMaxTubeStitch), m_ratio);
}

// The frame image has exactly this size and is painted at its top left corner, so the drawing code
// counts x from the fabric and not from the margin.
QRect CSockPreviewArea::fabricRect() const {
    if (m_mode == Mode::Tube) return rect();
    return QRect(kMarginWidth, 0, std::max(1, width() - kMarginWidth), height());
}

std::int64_t CSockPreviewArea::fabricHeight() const {
    return static_cast<std::int64_t>(m_order.courseCount()) * shownStitch().height;
}

std::int64_t CSockPreviewArea::fabricWidth() const {
    return std::int64_t{std::max<int>(0, m_doc.m_width)} * shownStitch().width;
}

void CSockPreviewArea::clampScroll() {
    const QRect area = fabricRect();
    const std::int64_t lowY = -kEndRoom;
    // A fabric 1000 high in an area of 400 scrolls from −12 to 612. When it is shorter than the
    // area both limits are −12, which holds it at the top and keeps the range valid for clamp.
    const std::int64_t highY = std::max(lowY, fabricHeight() - area.height() + kEndRoom);
    m_scrollY = static_cast<int>(std::clamp<std::int64_t>(m_scrollY, lowY, highY));
    const std::int64_t highX = std::max<std::int64_t>(0, fabricWidth() - area.width());
    // The tube has no sideways scroll, as moving sideways turns it instead.
    m_scrollX = m_mode == Mode::Unrolled
                    ? static_cast<int>(std::clamp<std::int64_t>(m_scrollX, 0, highX))
                    : 0;
}

void CSockPreviewArea::sync() {
    preview::DocumentChanges changes = m_tracker.look(m_doc);
    if (changes.everything) {
        // Before viewMoved, because the scroll limits depend on the number of courses.
        m_order = knittingOrder(m_doc);
        viewMoved();
        return;
    }
    // A stale frame needs no partial drawing: the next paint draws all of it from the document as
    // it is then.
    if (changes.rows.empty() || !m_frameCurrent) return;
    preview::RowFilter redraw(static_cast<std::size_t>(m_doc.m_height), false);
    for (int row : changes.rows)
        redraw[static_cast<std::size_t>(row)] = true;
    // Should the tile or image size have changed, ensureFrame clears m_frameCurrent inside this
    // call, and the next paint replaces the partial result with a full one.
    draw(redraw);
    update(fabricRect());
}

int CSockPreviewArea::takeDrawnLineCount() {
    // Hands over the count and starts again from 0, so each call tells the lines drawn since the
    // one before.
    return std::exchange(m_drawnLines, 0);
}

// Brings tiles and pixels to the size now shown and marks the frame stale if either was replaced.
// Callers must read m_frameCurrent after this call, not before.
void CSockPreviewArea::ensureFrame() {
    const preview::StitchSize stitch = shownStitch();
    if (!m_tiles || m_tiles->size() != stitch) {
        m_tiles = std::make_unique<preview::StitchTiles>(stitch);
        m_frameCurrent = false;
    }
    const QSize size = fabricRect().size();
    if (m_image.size() != size) {
        m_pixels.assign(
            static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()),
            preview::kPreviewBackground);
        // The image uses the memory of m_pixels without a copy, so drawing into the vector shows
        // at once. Whenever the vector is reassigned the image has to be made anew, or it would
        // point to freed memory.
        m_image =
            QImage(reinterpret_cast<uchar*>(m_pixels.data()), size.width(), size.height(),
                   size.width() * static_cast<int>(sizeof(preview::Pixel)), QImage::Format_RGB32);
        m_frameCurrent = false;
    }
}

void CSockPreviewArea::draw(const preview::RowFilter& redraw) {
    ensureFrame();
    const view::FrameBuffer frame{m_pixels.data(), m_image.width(), m_image.height(),
                                  m_image.width()};
    const preview::SockSource sock{m_doc, m_order};
    if (m_mode == Mode::Unrolled) {
        preview::drawUnrolled(sock, *m_tiles, {m_scrollX, m_scrollY}, frame, redraw);
    } else {
        preview::drawTube(sock, *m_tiles, {m_turn, m_scrollY}, frame, redraw);
    }
    // An empty filter means a full drawing, which counts every line, background included.
    if (redraw.empty()) {
        m_drawnLines += frame.height;
        return;
    }
    const int stitchHeight = m_tiles->size().height;
    for (int y = 0; y < frame.height; ++y) {
        const std::int64_t fabricY = std::int64_t{y} + m_scrollY;
        const std::int64_t course = fabricY / stitchHeight;
        // The sign is tested as well as the course, since lines just above the fabric also divide
        // to course 0.
        if (fabricY >= 0 && course < static_cast<std::int64_t>(m_order.courseCount()) &&
            redraw[static_cast<std::size_t>(m_order.rows[static_cast<std::size_t>(course)])]) {
            ++m_drawnLines;
        }
    }
}

void CSockPreviewArea::paintEvent(QPaintEvent*) {
    ensureFrame();
    // Covers the first paint and every change of view; other paints, such as after a window was
    // uncovered, reuse the kept pixels.
    if (!m_frameCurrent) {
        draw({});
        m_frameCurrent = true;
    }
    QPainter painter(this);
    painter.drawImage(fabricRect().topLeft(), m_image);
    if (m_mode == Mode::Unrolled) drawMargin(painter);
    if (m_order.courseCount() == 0) drawEmptyNote(painter);
}

void CSockPreviewArea::drawMargin(QPainter& painter) const {
    const QRect margin(0, 0, kMarginWidth, height());
    painter.fillRect(margin, kMarginColour);
    const int stitchHeight = shownStitch().height;
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(kMarginText);
    // The record bands: one coloured stripe per record, its rows and times.
    const int lineHeight = painter.fontMetrics().height();
    for (const KnittingRun& run : m_order.runs) {
        const std::int64_t top =
            static_cast<std::int64_t>(run.firstCourse) * stitchHeight - m_scrollY;
        const std::int64_t bottom = top + std::int64_t{run.cycles} * stitchHeight;
        // Bands outside the widget are left out, and the rest are cut to it in 64 bits, so the
        // narrowing to int below cannot overflow on long socks.
        if (bottom <= 0 || top >= height()) continue;
        const int y0 = static_cast<int>(std::max<std::int64_t>(top, 0));
        const int y1 = static_cast<int>(std::min<std::int64_t>(bottom, height()));
        // Neighbouring record numbers differ in parity, so their bands get different colours.
        painter.fillRect(QRect(0, y0, kBandTextWidth, y1 - y0),
                         kBandColours[static_cast<std::size_t>(run.record % 2)]);
        // A run of 12 courses over 4 rows is labelled as 3 repeats; with 14 courses the last
        // repeat is incomplete, so the number of courses is given instead.
        const bool whole = run.cycles % run.rowCount() == 0;
        const std::string label = formatText(
            m_doc.app().LoadText(whole ? text::kPreviewRecordRepeats : text::kPreviewRecordCourses),
            {run.firstRow, run.lastRow, whole ? run.cycles / run.rowCount() : run.cycles});
        // The label stays at the top of the band's visible part, while it fits.
        if (y1 - y0 >= lineHeight / 2) {
            // The rectangle is at least one text line high, so a band a little lower than the text
            // still gets a whole label.
            painter.drawText(QRect(4, y0 + 1, kBandTextWidth - 6, std::max(lineHeight, y1 - y0)),
                             Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(label));
        }
    }
    // Course numbers, counted from 0 as the rows of the cycle table are.
    const std::int64_t step = numberStep(stitchHeight);
    // The scroll is negative in the room above course 0, where numbering still starts at 0.
    const std::int64_t first = std::max<std::int64_t>(0, m_scrollY / stitchHeight);
    const auto courses = static_cast<std::int64_t>(m_order.courseCount());
    // Starts at a multiple of the step, so the same courses stay numbered while scrolling: with
    // first 13 and step 5 it begins at 10.
    for (std::int64_t course = first - first % step; course < courses; course += step) {
        const std::int64_t y = course * stitchHeight - m_scrollY;
        if (y >= height()) break;
        // Rounding down can start above the visible part.
        if (y + stitchHeight < 0) continue;
        const int line = static_cast<int>(y);
        painter.drawLine(kNumberRight + 2, line, kMarginWidth, line);
        painter.drawText(QRect(kBandTextWidth, line, kNumberRight - kBandTextWidth, lineHeight),
                         Qt::AlignRight | Qt::AlignTop, QString::number(course));
    }
}

void CSockPreviewArea::drawEmptyNote(QPainter& painter) const {
    painter.setPen(kMarginText);
    painter.drawText(fabricRect(), Qt::AlignCenter | Qt::TextWordWrap,
                     previewText(m_doc, m_doc.hasPicture() ? text::kPreviewNothingKnitted
                                                           : text::kPreviewNoPattern));
}

void CSockPreviewArea::resizeEvent(QResizeEvent*) {
    // The area's height sets the scroll limits and, for the tube, its width sets the stitch size.
    // Qt repaints after a resize, so no update is asked for.
    clampScroll();
    m_frameCurrent = false;
}

// Moves the fabric by dx and dy pixels, as if pulled by hand: a positive dy brings earlier courses
// into view.
void CSockPreviewArea::moveBy(int dx, int dy) {
    if (m_mode == Mode::Tube) {
        // The front of the tube follows the pointer.
        const double radius =
            preview::tubeDiameter(std::max<int>(1, m_doc.m_width), shownStitch()) / 2;
        // At the front of the tube an arc of dx pixels is dx / radius radians: 10 pixels on a
        // radius of 100 turn it by 0.1. A smaller turn shifts the needles to the right, hence the
        // minus.
        m_turn = normalisedTurn(m_turn - dx / radius);
    } else {
        m_scrollX -= dx;
    }
    m_scrollY -= dy;
    viewMoved();
}

void CSockPreviewArea::mousePressEvent(QMouseEvent* event) {
    // Any button takes the focus, so the keys work after a click.
    setFocus();
    if (event->button() != Qt::LeftButton) return;
    m_dragging = true;
    m_dragFrom = event->position().toPoint();
}

void CSockPreviewArea::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    const QPoint at = event->position().toPoint();
    const QPoint delta = at - m_dragFrom;
    // Each move is measured from the last event, not from the press. After dragging against a
    // scroll limit, turning back therefore moves the fabric at once.
    m_dragFrom = at;
    moveBy(delta.x(), delta.y());
}

void CSockPreviewArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_dragging = false;
}

void CSockPreviewArea::wheelEvent(QWheelEvent* event) {
    // A notch moves three courses (a sideways wheel: three stitches); a
    // touchpad's fractions of a notch move as far as they go.
    const preview::StitchSize stitch = shownStitch();
    const QPoint delta = event->angleDelta();
    // Multiplied before dividing so that parts of a notch count: 30 of 120 with stitches 8 high
    // gives 30 × 3 × 8 / 120 = 6 pixels.
    moveBy(delta.x() * kCoursesPerNotch * stitch.width / kWheelNotch,
           delta.y() * kCoursesPerNotch * stitch.height / kWheelNotch);
    event->accept();
}

void CSockPreviewArea::keyPressEvent(QKeyEvent* event) {
    const preview::StitchSize stitch = shownStitch();
    // Two courses of the old page stay in view: 400 pixels with stitches 8 high move by 384. In a
    // very low area it is still one course.
    const int page = std::max(stitch.height, fabricRect().height() - 2 * stitch.height);
    switch (event->key()) {
        case Qt::Key_Left:
            moveBy(-stitch.width, 0);
            break;
        case Qt::Key_Right:
            moveBy(stitch.width, 0);
            break;
        case Qt::Key_Up:
            // Pushes the fabric down, which shows the courses above.
            moveBy(0, stitch.height);
            break;
        case Qt::Key_Down:
            moveBy(0, -stitch.height);
            break;
        case Qt::Key_PageUp:
            moveBy(0, page);
            break;
        case Qt::Key_PageDown:
            moveBy(0, -page);
            break;
        case Qt::Key_Home:
            setScrollY(-kEndRoom);
            break;
        case Qt::Key_End:
            // Aims past the end and lets clampScroll bring it back to the last position. The cap
            // keeps the value inside an int.
            setScrollY(static_cast<int>(std::min<std::int64_t>(fabricHeight(), INT32_MAX / 2)));
            break;
        default:
            // Passes on other keys, so that the parent widgets can still use them.
            QWidget::keyPressEvent(event);
    }
}

void CSockPreviewArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* save = menu.addAction(previewText(m_doc, text::kPreviewSavePng));
    save->setObjectName(QStringLiteral("savePreviewPng"));
    save->setEnabled(m_order.courseCount() > 0);
    // exec waits for the choice and returns null when the menu is closed without one, which saves
    // nothing.
    if (menu.exec(event->globalPos()) == save) saveAs();
}

void CSockPreviewArea::saveAs() {
    if (m_beforeExport) {
        m_beforeExport();
        // The callback may have changed the document, so the order and the frame are brought up to
        // date before anything is saved.
        sync();
    }
    QFileInfo pattern(
        QString::fromStdString(m_doc.m_hlyPath.empty() ? m_doc.m_fileTitle : m_doc.m_hlyPath));
    QString suggested;
    // Only the last extension is dropped: stripes.v2.hly suggests stripes.v2_sock.png in the same
    // folder. Without a base name the suggestion stays empty.
    if (!pattern.completeBaseName().isEmpty()) {
        suggested =
            pattern.dir().filePath(pattern.completeBaseName() + QStringLiteral("_sock.png"));
    }
    const QString name = askPngSaveName(this, previewText(m_doc, text::kPreviewSavePng), suggested,
                                        previewText(m_doc, text::kPngFileFilter));
    if (name.isEmpty()) return;
    QString problem = savePng(std::filesystem::path(name.toStdU16String()));
    if (!problem.isEmpty()) showPrompt(this, m_doc.app(), problem);
}

// Returns an empty string on success and otherwise the message to show. The unrolled fabric is
// rendered anew without regard to the scroll position, while the tube is saved as the frame shows
// it.
QString CSockPreviewArea::savePng(const std::filesystem::path& path) {
    picture::SockPicture shown;
    if (m_mode == Mode::Unrolled) {
        shown = picture::renderUnrolledSock(m_doc, shownStitch());
    } else if (m_order.courseCount() == 0) {
        shown.refusal = picture::SockPictureRefusal::NothingKnitted;
    } else {
        // The same steps as in paintEvent, since saving may come before the first paint or after a
        // change not yet painted.
        ensureFrame();
        if (!m_frameCurrent) {
            draw({});
            m_frameCurrent = true;
        }
        shown.image = picture::PixelImage(m_image.width(), m_image.height());
        shown.image.pixels = m_pixels;
    }
    // A refused picture returns here with its message, before the file is touched.
    switch (shown.refusal) {
        case picture::SockPictureRefusal::None:
            break;
        case picture::SockPictureRefusal::NoPicture:
            return previewText(m_doc, text::kPreviewNoPattern);
        case picture::SockPictureRefusal::NothingKnitted:
            return previewText(
                m_doc, m_doc.hasPicture() ? text::kPreviewNothingKnitted : text::kPreviewNoPattern);
        case picture::SockPictureRefusal::TooLarge:
        case picture::SockPictureRefusal::BadCellSize:
            return previewText(m_doc, text::kPatternPictureTooLarge);
    }
    try {
        picture::writePngFile(path, shown.image);
    } catch (const common::FileError& error) {
        // This error carries details that fileErrorText can put into words; for other exceptions
        // there is just the text of what().
        return previewText(m_doc, text::kPictureNotWritten) + u'\n' +
               fileErrorText(m_doc.app(), error);
    } catch (const std::exception& error) {
        return previewText(m_doc, text::kPictureNotWritten) + u'\n' +
               QString::fromLocal8Bit(error.what());
    }
    return {};
}

}  // namespace knitgrid
