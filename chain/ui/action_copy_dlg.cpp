/*
 * Asks for two group numbers and hands them out only after both have passed their rules.
 */
#include "chain/ui/action_copy_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "chain/model/dialog_rules.h"
#include "chain/ui/small_dialog_support.h"

namespace chain {

// The edits are built from m_from and m_to, which must therefore stay declared before them in the
// class.
CActionCopyDlg::CActionCopyDlg(QWidget* parent)
    : QDialog(parent),
      m_fromEdit(numberEdit(m_from, "fromEdit", this)),
      m_toEdit(numberEdit(m_to, "toEdit", this)) {
    setWindowTitle(QStringLiteral("Action Copy"));
    auto* layout = new QFormLayout(this);
    layout->addRow(toQString(kCopyFromGroupRule.label), m_fromEdit);
    layout->addRow(toQString(kCopyToGroupRule.label), m_toEdit);
    layout->addRow(okCancelButtons(this));
}

void CActionCopyDlg::accept() {
    // Both numbers are checked before either is stored, so a refused second one leaves the earlier
    // pair intact.
    const auto from = takeNumber(this, m_fromEdit, kCopyFromGroupRule);
    if (!from) return;
    const auto to = takeNumber(this, m_toEdit, kCopyToGroupRule);
    if (!to) return;
    m_from = static_cast<int>(*from);
    m_to = static_cast<int>(*to);
    QDialog::accept();
}

}  // namespace chain
