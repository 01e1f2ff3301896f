#include "knitgrid/picture/ui/stitch_preview.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/pattern_picture.h"
#include "knitgrid/picture/picture_import.h"
#include "knitgrid/view/frame/knitted_look.h"

namespace knitgrid {
namespace {

// The knitted look is drawn at this cell size (its V needs the room) and
// then scaled to the zoom.
constexpr int kKnittedCellSize = 10;

QImage plainImage(const Bitmap8& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int storedRow = bitmap.height - 1 - y;
        for (int x = 0; x < bitmap.width; ++x) {
            const PaletteEntry& entry = bitmap.palette[bitmap.at(storedRow, x)];
            line[x] = qRgb(entry.red, entry.green, entry.blue);
        }
    }
    return image;
}

// The knitted look of the picture as a pattern of its own size.
QImage knittedImage(const Bitmap8& bitmap) {
    AppState app;
    CKnitgridDoc doc(app);
    picture::importReducedPicture(doc, "preview", bitmap);
    picture::PatternPicture drawn = picture::renderKnittedPattern(doc, kKnittedCellSize);
    if (!drawn.ok()) return plainImage(bitmap);
    QImage image(drawn.image.width, drawn.image.height, QImage::Format_RGB32);
    for (int y = 0; y < drawn.image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < drawn.image.width; ++x)
            line[x] = drawn.image.at(x, y) | 0xFF000000u;
    }
    return image;
}

// How often the window looks whether the knitted look is drawn.
constexpr int kKnittedPollMilliseconds = 15;

}  // namespace

// The worker's result, kept by the worker until it is done; a preview that
// has moved on to another picture forgets the job and its result.
struct CStitchPreview::KnittedJob {
    std::uint64_t pictureSerial = 0;
    std::atomic<bool> done{false};
    QImage image;  // null when the worker could not draw it
};

CStitchPreview::CStitchPreview(QWidget* parent) : QWidget(parent), m_knittedPoll(new QTimer(this)) {
    setObjectName(QStringLiteral("stitchPreview"));
    m_knittedPoll->setInterval(kKnittedPollMilliseconds);
    connect(m_knittedPoll, &QTimer::timeout, this, [this] { collectKnitted(); });
}

void CStitchPreview::setPicture(const Bitmap8& reduced, picture::StitchRatio ratio) {
    m_reduced = reduced;
    m_ratio = ratio;
    rebuild();
}

void CStitchPreview::setZoom(int zoom) {
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    updateGeometry();
    resize(sizeHint());
    update();
}

void CStitchPreview::setKnitted(bool knitted) {
    if (knitted == m_knitted) return;
    m_knitted = knitted;
    rebuild();
}

QSize CStitchPreview::cellSize() const {
    const int height =
        std::max(1, static_cast<int>(std::lround(m_zoom * m_ratio.height / m_ratio.width)));
    return {m_zoom, height};
}

void CStitchPreview::rebuild() {
    ++m_pictureSerial;
    m_knittedWanted = false;
    m_image = m_reduced.width == 0 ? QImage() : plainImage(m_reduced);
    if (m_knitted && m_reduced.width != 0) startKnitted();
    updateGeometry();
    resize(sizeHint());
    update();
}

void CStitchPreview::startKnitted() {
    m_knittedPoll->start();
    if (m_knittedJob) {
        m_knittedWanted = true;
        return;
    }
    auto job = std::make_shared<KnittedJob>();
    job->pictureSerial = m_pictureSerial;
    m_knittedJob = job;
    // QImage may be made on any thread; the worker owns its copy of the
    // picture. Should it fail (out of memory), the plain colours stay.
    std::thread([job, reduced = m_reduced] {
        try {
            job->image = knittedImage(reduced);
        } catch (...) {
            job->image = QImage();
        }
        job->done = true;
    }).detach();
}

void CStitchPreview::collectKnitted() {
    if (!m_knittedJob || !m_knittedJob->done) return;
    const std::shared_ptr<KnittedJob> job = std::move(m_knittedJob);
    if (job->pictureSerial == m_pictureSerial && !job->image.isNull()) {
        m_image = job->image;
        update();
    }
    if (m_knittedWanted) {
        m_knittedWanted = false;
        startKnitted();
        return;
    }
    m_knittedPoll->stop();
}

QSize CStitchPreview::sizeHint() const {
    const QSize cell = cellSize();
    return {m_reduced.width * cell.width(), m_reduced.height * cell.height()};
}

void CStitchPreview::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), sizeHint()), m_image);
}

}  // namespace knitgrid
