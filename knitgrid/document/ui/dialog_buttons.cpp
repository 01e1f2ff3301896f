/*
 * Builds the OK and Cancel row for dialogs; the overload taking an AppState looks up the two texts
 * and passes them to the other.
 */
#include "knitgrid/document/ui/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"

namespace knitgrid {

QDialogButtonBox* okCancelButtons(QDialog* dialog, const QString& ok, const QString& cancel) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(cancel);
    // QDialog::accept is virtual, so a dialog's own override runs, as CColorConfigDlg::accept
    // does. The same holds for reject.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QDialogButtonBox* okCancelButtons(QDialog* dialog, const AppState& app) {
    return okCancelButtons(dialog, loadText(app, text::kOk), loadText(app, text::kCancel));
}

}  // namespace knitgrid
