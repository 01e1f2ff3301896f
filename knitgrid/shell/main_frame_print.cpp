// Print, Print preview and Print setup: the pattern as the view draws it,
// over as many pages as it needs.
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "knitgrid/document/text_ids.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/main_frame_checks.h"
#include "knitgrid/shell/pattern_printer.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {

// Created on the first call and then reused, so what one dialog sets on it (printer, paper,
// margins) is what the next dialog starts from.
QPrinter& CMainFrame::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// The name the pattern is known by: the HLY file's, else the bitmap's, else
// "未命名" / "Unnamed".
QString CMainFrame::printTitle() const {
    if (!m_frame.m_currentName.empty()) return QString::fromStdString(m_frame.m_currentName);
    const CKnitgridDoc& doc = m_app.document();
    if (!doc.m_fileTitle.empty()) return QString::fromStdString(doc.m_fileTitle);
    return m_app.LoadText(text::kUnnamed);
}

// Serves both Print and the preview. The cell size is read from the view at each call, so its
// current value decides how the pattern is split into pages.
void CMainFrame::printPages(QPrinter& target) {
    switch (printPattern(target, m_app.document(), m_view->engine().geometry().cellSize(),
                         printTitle(), m_checks->shownProblems())) {
        case PrintOutcome::Printed:
            break;
        // With a cell size of 20, the printable part must be at least 20 screen pixels wide and 44
        // high, 24 of them for the header.
        case PrintOutcome::PageTooSmall:
            showPrompt(m_app.LoadText(text::kPrintPageTooSmall));
            break;
        case PrintOutcome::NotStarted:
            showPrompt(m_app.LoadText(text::kPrintNotStarted));
            break;
    }
}

void CMainFrame::OnFilePrint() {
    if (!m_app.document().hasPicture()) {
        showPrompt(m_app.LoadText(text::kNoPicture));
        return;
    }
    QPrintDialog dialog(&printer(), this);
    // The dialog stores its choices in the shared printer, where printPattern reads the range:
    // pages 2 to 3 become indices 1 to 2.
    if (dialog.exec() != QDialog::Accepted) return;
    printPages(printer());
}

void CMainFrame::OnFilePrintPreview() {
    if (!m_app.document().hasPicture()) {
        showPrompt(m_app.LoadText(text::kNoPicture));
        return;
    }
    QPrintPreviewDialog dialog(&printer(), this);
    // The preview emits this each time it needs its pages afresh, so printPages can run several
    // times before exec returns.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printPages(*target); });
    dialog.exec();
}

void CMainFrame::OnFilePrintSetup() {
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec();
}

}  // namespace knitgrid
