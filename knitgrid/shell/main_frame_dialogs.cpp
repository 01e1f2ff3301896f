// The commands that open a dialog and hand its result to the document or to
// the view's editing tools.
#include "common/errors.h"
#include "knitgrid/document/bitmap_export.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/color_config.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/resize.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/color_config_dlg.h"
#include "knitgrid/document/ui/color_transition_dlg.h"
#include "knitgrid/document/ui/cycle_dlg.h"
#include "knitgrid/document/ui/machine_type_dlg.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/document/ui/rubber_color_dlg.h"
#include "knitgrid/document/ui/size_dlg.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/view/edit/edit_tools.h"
#include "knitgrid/view/tools/tools.h"
#include "knitgrid/view/ui/add_text_dlg.h"
#include "knitgrid/view/ui/control_area_dlg.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "knitgrid/view/ui/mode_dlg.h"
#include "knitgrid/view/ui/text_mask.h"

namespace knitgrid {

void CMainFrame::layersChanged(ColorsChanged colors) {
    m_frame.m_saved = false;
    if (colors == ColorsChanged::Yes) m_colorBar->refresh();
    refreshViews();
}

void CMainFrame::OnImportPatternBmp() {
    // Both imports copy the picture into an existing grid.
    if (!m_app.document().hasPicture()) {
        showPrompt(m_app.LoadText(text::kNoNewFile));
        return;
    }
    if (std::optional<std::filesystem::path> path = askBitmapToOpen()) {
        if (importPatternBitmapFile(*path)) showFitted();
    }
}

void CMainFrame::OnImportRubberBmp() {
    CKnitgridDoc& doc = m_app.document();
    if (!doc.hasPicture()) {
        showPrompt(m_app.LoadText(text::kNoNewFile));
        return;
    }
    std::optional<std::filesystem::path> path = askBitmapToOpen();
    if (!path) return;
    BitmapLoad load;
    try {
        std::optional<BitmapLoad> read = loadBitmapInBackground(*path);
        if (!read) return;  // cancelled
        load = std::move(*read);
    } catch (const common::FileError& e) {
        showPrompt(fileErrorText(m_app.state(), e));
        return;
    }
    if (!load.loaded) {
        showPrompt(m_app.LoadText(load.refusalText));
        return;
    }
    RubberOffer offer = offerRubberImport(std::move(*load.loaded));
    if (!offer.loaded) {
        showPrompt(m_app.LoadText(offer.refusalText));
        return;
    }
    CRubberColorDlg dialog(m_app.state(), offer.colors, this);
    if (dialog.exec() != QDialog::Accepted) return;
    recorded(text::kStepImportRubberBmp, true, [&] {
        importRubberBitmap(doc, *offer.loaded, dialog.chosenEntry());
        return true;
    });
    layersChanged(ColorsChanged::No);
}

void CMainFrame::OnSaveBmp() {
    // Without a picture there is nothing to save: say so before asking for a name.
    if (!m_app.document().hasPicture()) {
        showPrompt(m_app.LoadText(text::kNoPicture));
        return;
    }
    std::optional<std::filesystem::path> path = askBitmapSavePath();
    if (!path) return;
    try {
        if (int refusal = savePatternBitmap(m_app.document(), *path)) {
            showPrompt(m_app.LoadText(refusal));
        }
    } catch (const common::FileError& e) {
        showPrompt(fileErrorText(m_app.state(), e));
    }
}

void CMainFrame::OnColorConfig() {
    CKnitgridDoc& doc = m_app.document();
    PictureColorCount count = countPictureColors(doc);
    for (int row = 0; row < count.overflowRows; ++row) {
        showPrompt(m_app.LoadText(text::kTooManyColors));
    }
    if (!count.hasCells) return;
    CColorConfigDlg dialog(doc, this);
    // The dialog converts the picture on OK.
    if (!recorded(text::kStepColourConfig, true,
                  [&dialog] { return dialog.exec() == QDialog::Accepted; })) {
        return;
    }
    layersChanged(ColorsChanged::Yes);
}

void CMainFrame::OnMachineType() {
    CKnitgridDoc& doc = m_app.document();
    CMachineTypeDlg dialog(doc.m_machineType, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The document tells the colour bar which feeder cells the type shows.
    const bool changed = recorded(text::kStepMachineType, false, [&] {
        applyMachineTypeCommand(doc, dialog.machineType());
        return true;
    });
    if (!changed) return;
    // The machine type goes into the HLY file: closing now asks to save.
    m_frame.m_saved = false;
    refreshViews();
}

void CMainFrame::OnFileSizeReset() {
    CKnitgridDoc& doc = m_app.document();
    if (!doc.hasPicture()) {
        showPrompt(m_app.LoadText(text::kNoPicture));
        return;
    }
    CSizeDlg dialog(m_app.state(), doc.m_width, doc.m_height, this);
    if (dialog.exec() != QDialog::Accepted) return;
    int refusal = 0;
    recorded(text::kStepResize, true, [&] {
        refusal = resizeDocument(doc, dialog.gridWidth(), dialog.gridHeight());
        return refusal == 0;
    });
    if (refusal != 0) {
        showSizeRefusal(refusal);
        return;
    }
    // Rows and columns may have gone: closing now must ask before losing them.
    layersChanged(ColorsChanged::No);
}

void CMainFrame::OnSetRepeat() {
    CCycleDlg dialog(m_app.document(), this);
    // The dialog writes the cycle table on OK.
    if (!recorded(text::kStepCycleTable, false,
                  [&dialog] { return dialog.exec() == QDialog::Accepted; })) {
        return;
    }
    // The cycle table goes into the HLY file: closing now asks to save.
    m_frame.m_saved = false;
    refreshViews();  // the status bar shows the cycle count
}

void CMainFrame::runModeDialog(view::Tool tool) {
    view::EditTools& tools = editTools();
    view::CModeDlg dialog(m_app.state(), tools.modeListPosition(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    tools.takeMode(dialog.takenMode(), tool);
}

void CMainFrame::OnMold() {
    runModeDialog(view::Tool::Mold);
}

void CMainFrame::OnMoldFill() {
    runModeDialog(view::Tool::MoldFill);
}

void CMainFrame::OnAddText() {
    view::CAddTextDlg dialog(m_app.state(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    view::TextMask text = dialog.renderText();
    editTools().placeText(text.mask());
    m_view->refresh();
}

void CMainFrame::OnControlArea() {
    view::CControlAreaDlg dialog(m_app.state(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    editTools().takeControlFlags(dialog.flags());
}

// Swap offers the 17 colours 2 .. 18 both ways; replace offers the machine's
// N slots one way.
constexpr int kSwapEntries = 17;

void CMainFrame::runColorTransition(bool oneWay) {
    const CKnitgridDoc& doc = m_app.document();
    if (doc.m_width == 0 || doc.m_height == 0) return;
    int entries = oneWay ? doc.slotTotal() : kSwapEntries;
    CColorTransitionDlg dialog(m_app.state(), ColorTransitionModel(entries, oneWay), this);
    if (dialog.exec() != QDialog::Accepted) return;
    view::EditTools& tools = editTools();
    bool changed = oneWay ? tools.replaceColour(dialog.leftEntry(), dialog.rightEntry())
                          : tools.swapColours(dialog.leftEntry(), dialog.rightEntry());
    if (changed) layersChanged(ColorsChanged::No);
}

void CMainFrame::OnColorSwap() {
    runColorTransition(false);
}

void CMainFrame::OnColorReplace() {
    runColorTransition(true);
}

}  // namespace knitgrid
