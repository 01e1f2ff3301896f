#include "knitgrid/shell/pattern_printer.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_composer.h"

namespace knitgrid {
namespace {

constexpr int kHeaderTextPadding = 4;
// The name line's text height in screen pixels: given in pixels, not points, so
// that the printer's scaling to its resolution is the only one applied.
constexpr int kHeaderTextPixels = 13;

// The page's block composed as the view draws it (frame pixels are 0xFFRRGGBB,
// the layout of a 32-bit RGB image).
QImage composePage(const CKnitgridDoc& doc, const view::PrintPage& page, int cellSize,
                   const DocumentCheck* problems) {
    view::PictureSize size = view::printPagePixels(page, cellSize);
    QImage image(size.width, size.height, QImage::Format_RGB32);
    view::FrameBuffer frame{reinterpret_cast<view::Pixel*>(image.bits()), size.width, size.height,
                            image.bytesPerLine() / static_cast<qsizetype>(sizeof(view::Pixel))};
    view::FrameOverlay overlay;
    overlay.problems = problems;
    view::composeFrame(doc, view::printPageGeometry(page, cellSize), overlay, frame);
    return image;
}

}  // namespace

PatternPrintJob::PatternPrintJob(const CKnitgridDoc& doc, int cellSize, QString title,
                                 QSize pageSize, const DocumentCheck* problems)
    : m_doc(doc),
      m_problems(problems),
      m_cellSize(cellSize),
      m_title(std::move(title)),
      m_pageSize(pageSize) {
    if (doc.m_activeLayer == kNoPicture) return;
    m_pages = view::layoutPrintPages({doc.m_width, doc.m_height}, cellSize, pageSize.width(),
                                     pageSize.height() - kHeaderHeight);
}

void PatternPrintJob::paintPage(QPainter& painter, int index) const {
    const view::PrintPage& printed = page(index);
    QRect header(0, 0, m_pageSize.width(), kHeaderHeight - kHeaderTextPadding);
    QFont font = painter.font();
    font.setPixelSize(kHeaderTextPixels);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1 / %2").arg(printed.number).arg(pageCount()));
    painter.drawImage(QPoint(0, kHeaderHeight),
                      composePage(m_doc, printed, m_cellSize, m_problems));
}

QSize printablePageSize(const QPrinter& printer) {
    return printer.pageLayout().paintRectPixels(PatternPrintJob::kScreenDpi).size();
}

PrintOutcome printPattern(QPrinter& printer, const CKnitgridDoc& doc, int cellSize,
                          const QString& title, const DocumentCheck* problems) {
    const double scale = static_cast<double>(printer.resolution()) / PatternPrintJob::kScreenDpi;
    const QSize page = printablePageSize(printer);
    // A page with no room for a cell would take a sheet a cell, millions of
    // them for a large pattern.
    if (page.width() < cellSize || page.height() - PatternPrintJob::kHeaderHeight < cellSize)
        return PrintOutcome::PageTooSmall;
    PatternPrintJob job(doc, cellSize, title, page, problems);
    int first = 0;
    int last = job.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()) - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return PrintOutcome::NotStarted;
    painter.scale(scale, scale);
    for (int i = first; i <= last; ++i) {
        if (i > first) printer.newPage();
        job.paintPage(painter, i);
    }
    painter.end();
    return PrintOutcome::Printed;
}

}  // namespace knitgrid
