#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "knitgrid/view/frame/print_pages.h"

class QPainter;
class QPrinter;

namespace knitgrid {

class CKnitgridDoc;
class DocumentCheck;

// The printed pattern: each page shows its block of the pattern as the view
// draws it at the view's cell size (one view pixel is one screen pixel), under
// a line with the file name and the page number. Sizes are in screen pixels.
class PatternPrintJob {
  public:
    // Screen pixels per inch: printers scale to their own resolution.
    static constexpr int kScreenDpi = 96;
    // The name line above the pattern.
    static constexpr int kHeaderHeight = 24;

    // With `problems`, their cells are outlined as the view outlines them.
    PatternPrintJob(const CKnitgridDoc& doc, int cellSize, QString title, QSize pageSize,
                    const DocumentCheck* problems = nullptr);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const view::PrintPage& page(int index) const {
        return m_pages.at(static_cast<std::size_t>(index));
    }
    // Paints page `index` (from 0) with its top-left at the painter's origin.
    void paintPage(QPainter& painter, int index) const;

  private:
    const CKnitgridDoc& m_doc;
    const DocumentCheck* m_problems;
    int m_cellSize;
    QString m_title;
    QSize m_pageSize;
    std::vector<view::PrintPage> m_pages;
};

// The printable part of the printer's page in screen pixels.
QSize printablePageSize(const QPrinter& printer);

enum class PrintOutcome {
    Printed,
    PageTooSmall,  // the printable part holds no cell below the header line
    NotStarted,    // the printer (or its file) could not be opened
};

// Prints the pages of the pattern on `printer`, each on a sheet of its own:
// all of them, or the range chosen in the print dialog.
PrintOutcome printPattern(QPrinter& printer, const CKnitgridDoc& doc, int cellSize,
                          const QString& title, const DocumentCheck* problems = nullptr);

}  // namespace knitgrid
