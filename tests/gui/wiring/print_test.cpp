// Print preview and printing put the pattern, as the view draws it, on pages.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>

#include "knitgrid/shell/pattern_printer.h"
#include "wiring_fixture.h"

namespace knitgrid {
namespace {

// Gives the print tests a pattern whose colours follow from row and column, so that a pixel on a
// page can be checked against a known cell.
class PrintTest : public WiringTest {
  protected:
    // Colours 4 to 7 run along the diagonals, so side neighbours always differ: row 0 starts 4 5 6
    // 7, row 1 starts 5 6 7 4. A failed ASSERT_EQ leaves only this helper, and the calling test
    // goes on.
    void drawPattern(int width, int height) {
        ASSERT_EQ(doc().NewFile(width, height), SizeCheck::Ok);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column)
                set(doc().m_pattern, row, column,
                    static_cast<std::uint8_t>(4 + (row + column) % 4));
        }
    }
    // qRgb sets alpha to 255, as QImage::pixel gives it for an RGB32 image, so the two values
    // compare directly.
    QRgb rgbOf(int colorIndex) const {
        Color c = m_app->state().color(colorIndex);
        return qRgb(redOf(c), greenOf(c), blueOf(c));
    }
};

TEST_F(PrintTest, PreviewOfA40By30PatternShowsItsPages) {
    start(kEnglishLocale);
    drawPattern(40, 30);
    int pages = 0;
    // The step is queued before the command, because the script answers while the command runs. If
    // it never ran, pages would stay 0 and the check below would fail.
    script().then<QPrintPreviewDialog>([&pages](QPrintPreviewDialog* dialog) {
        pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
        dialog->reject();
    });
    run(commands::kPrintPreview);
    EXPECT_TRUE(script().done());
    EXPECT_GE(pages, 1);
}

TEST_F(PrintTest, APageShowsThePatternCellsUnderItsTitle) {
    start(kEnglishLocale);
    drawPattern(40, 30);
    constexpr int kA4Width = 794;  // A4 at 96 pixels an inch
    constexpr int kA4Height = 1123;
    // At 4 pixels a cell the pattern takes 160 × 120 pixels, so one page holds it.
    PatternPrintJob job(doc(), 4, QStringLiteral("sock.hly"), QSize(kA4Width, kA4Height));
    ASSERT_EQ(job.pageCount(), 1);
    QImage page(kA4Width, kA4Height, QImage::Format_RGB32);
    // A new QImage has undefined pixels. The white ground also means that dark pixels found below
    // come from paintPage.
    page.fill(Qt::white);
    QPainter painter(&page);
    job.paintPage(painter, 0);
    painter.end();
    // The cell (column 1, row 0) is colour 5, drawn inside its grid lines.
    const int top = PatternPrintJob::kHeaderHeight;
    EXPECT_EQ(page.pixel(1 * 4 + 2, top + 2), rgbOf(5));
    // Column 3 of the last row: (3 + 29) % 4 is 0, so colour 4. The offset of 2 lands inside the
    // 4-pixel cell, clear of its grid lines.
    EXPECT_EQ(page.pixel(3 * 4 + 2, top + 29 * 4 + 2), rgbOf(4 + (3 + 29) % 4));
    // The title line holds dark text pixels.
    bool titleInk = false;
    for (int y = 0; y < top && !titleInk; ++y) {
        for (int x = 0; x < 120 && !titleInk; ++x)
            titleInk = qGray(page.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(titleInk);
}

TEST_F(PrintTest, APatternWiderThanThePageGoesOnAsManySheets) {
    start(kEnglishLocale);
    drawPattern(200, 150);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString pdf = m_dir.filePath("pattern.pdf");
    printer.setOutputFileName(pdf);
    printPattern(printer, doc(), 10, QStringLiteral("wide.hly"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString contents = QString::fromLatin1(file.readAll());
    // The \b keeps the page tree's "/Type /Pages" out of the count. Latin-1 turns each byte into
    // one character, so binary parts of the PDF do no harm to the search.
    const qsizetype sheets =
        contents.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
    // Built with the printer's own printable size, so that the job splits the pattern as the
    // printed file did.
    PatternPrintJob job(doc(), 10, QString(), printablePageSize(printer));
    EXPECT_GT(job.pageCount(), 1);
    EXPECT_EQ(sheets, job.pageCount());
}

// A range chosen in the print dialog prints those sheets only; a page with
// no room for a cell below its header prints nothing and says so.
TEST_F(PrintTest, APageRangePrintsItsSheetsAndATinyPageIsRefused) {
    start(kEnglishLocale);
    drawPattern(200, 150);
    auto sheetsOf = [](const QString& pdf) {
        QFile file(pdf);
        // -1 tells a file that could not be opened from one with no sheets.
        if (!file.open(QIODevice::ReadOnly)) return qsizetype{-1};
        return QString::fromLatin1(file.readAll())
            .count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath("range.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    // Both ends count: sheets 2 and 3 make two.
    printer.setFromTo(2, 3);
    EXPECT_EQ(printPattern(printer, doc(), 10, QStringLiteral("wide.hly")), PrintOutcome::Printed);
    EXPECT_EQ(sheetsOf(m_dir.filePath("range.pdf")), 2);

    QPrinter tiny(QPrinter::HighResolution);
    tiny.setOutputFormat(QPrinter::PdfFormat);
    tiny.setOutputFileName(m_dir.filePath("tiny.pdf"));
    tiny.setPageSize(QPageSize(QSizeF(20, 20), QPageSize::Millimeter));
    // Margins of 9 mm on a 20 mm page leave 2 × 2 mm to print on.
    tiny.setPageMargins(QMarginsF(9, 9, 9, 9), QPageLayout::Millimeter);
    EXPECT_EQ(printPattern(tiny, doc(), 10, QStringLiteral("wide.hly")),
              PrintOutcome::PageTooSmall);
    // The refusal must come before the printer starts its output file.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("tiny.pdf")));
}

}  // namespace
}  // namespace knitgrid
