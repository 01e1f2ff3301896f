#include "knitgrid/view/ui/text_mask.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::view {
namespace {

// Windows font weights run from 100 to 900 in the same steps as Qt's.
constexpr int kBoldWeight = 700;

QString availableFace(const QString& wanted) {
    if (QFontDatabase::hasFamily(wanted)) return wanted;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? wanted : chinese.first();
}

// One line: the line breaks typed in the edit are not followed.
QString oneLine(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

}  // namespace

QFont qtFont(const TextFont& font) {
    QFont result(availableFace(QString::fromStdString(font.faceName)));
    // A negative height is the character height without internal leading:
    // Qt's pixel size.
    result.setPixelSize(std::max(1, std::abs(font.height)));
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    result.setStyleStrategy(QFont::NoAntialias);
    return result;
}

TextFont textFontOf(const QFont& font, const TextFont& previous) {
    TextFont result = previous;
    result.faceName = font.family().toStdString();
    // The chooser gives sizes in points; the description keeps pixels.
    result.height = -std::max(1, QFontInfo(font).pixelSize());
    result.weight = font.weight() >= QFont::Bold ? kBoldWeight : static_cast<int>(font.weight());
    return result;
}

TextMask::TextMask(const QString& text, const QFont& font) {
    QString line = oneLine(text);
    QFontMetrics metrics(font);
    // No grid is wider or taller than kMaxSide: what lies beyond could never
    // be placed, and a canvas that large may not even be made.
    m_width = std::min(metrics.horizontalAdvance(line), kMaxSide);
    m_height = std::min(metrics.height(), kMaxSide);
    if (m_width <= 0 || m_height <= 0) {
        m_width = 0;
        m_height = 0;
        return;
    }
    QImage canvas(m_width, m_height, QImage::Format_Grayscale8);
    if (canvas.isNull()) {
        m_width = 0;
        m_height = 0;
        return;
    }
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), line);
    }
    m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y) {
        const uchar* row = canvas.constScanLine(y);
        for (int x = 0; x < m_width; ++x)
            m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                     static_cast<std::size_t>(x)] = row[x] != 0 ? 1 : 0;
    }
}

}  // namespace knitgrid::view
