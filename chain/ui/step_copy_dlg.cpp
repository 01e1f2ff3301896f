/*
 * Asks for the three step numbers of a copy. The fields start from the member defaults, and
 * accept() reads all of them through takeNumber() before it stores any, so a refused field leaves
 * the earlier numbers in place and the dialog open.
 */
#include "chain/ui/step_copy_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "chain/model/dialog_rules.h"
#include "chain/ui/small_dialog_support.h"

namespace chain {

// The number members are declared ahead of the edits, so their default of 1 is already set when
// the edits are built from them.
CStepCopyDlg::CStepCopyDlg(QWidget* parent)
    : QDialog(parent),
      m_fromEdit(numberEdit(m_from, "fromEdit", this)),
      m_toEdit(numberEdit(m_to, "toEdit", this)),
      m_copyToEdit(numberEdit(m_copyTo, "copyToEdit", this)) {
    setWindowTitle(QStringLiteral("Copy"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(toQString(kCopyFromStepRule.label), this), 0, 0);
    layout->addWidget(m_fromEdit, 0, 1);
    layout->addWidget(new QLabel(toQString(kCopyToStepRule.label), this), 0, 2);
    layout->addWidget(m_toEdit, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("Step"), this), 0, 4);
    layout->addWidget(new QLabel(toQString(kCopyBeforeStepRule.label), this), 1, 0);
    layout->addWidget(m_copyToEdit, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Step"), this), 1, 2);
    layout->addWidget(okCancelButtons(this), 2, 0, 1, 5);
}

void CStepCopyDlg::accept() {
    // The fields are not compared with each other: 5 for the first and 2 for the second pass here
    // if each fits its own rule.
    const auto from = takeNumber(this, m_fromEdit, kCopyFromStepRule);
    if (!from) return;
    const auto to = takeNumber(this, m_toEdit, kCopyToStepRule);
    if (!to) return;
    const auto copyTo = takeNumber(this, m_copyToEdit, kCopyBeforeStepRule);
    if (!copyTo) return;
    m_from = static_cast<std::uint32_t>(*from);
    m_to = static_cast<std::uint32_t>(*to);
    m_copyTo = static_cast<std::uint32_t>(*copyTo);
    QDialog::accept();
}

}  // namespace chain
