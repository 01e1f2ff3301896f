/*
 * Asks for one of three values with a column of radio buttons above OK and Cancel. The base dialog
 * does the work, and the two derived ones supply the caption, the labels and the button to check
 * at the start. A click changes only the pending choice, which becomes the confirmed one on OK.
 */
#include "chain/ui/choice_dlgs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "chain/model/dialog_rules.h"
#include "chain/model/name_tables.h"
#include "chain/ui/small_dialog_support.h"

namespace chain {
namespace {

std::array<QString, kChoiceCount> jacSourceLabels() {
    return {toQString(jacSourceChoiceLabel(0)), toQString(jacSourceChoiceLabel(1)),
            toQString(jacSourceChoiceLabel(2))};
}

std::array<QString, kChoiceCount> directionLabels() {
    return {toQString(directionChoiceLabel(0)), toQString(directionChoiceLabel(1)),
            toQString(directionChoiceLabel(2))};
}

}  // namespace

CChoiceDlg::CChoiceDlg(const QString& caption, const std::array<QString, 3>& labels, int value,
                       std::optional<int> checked, QWidget* parent)
    : QDialog(parent), m_buttons(new QButtonGroup(this)), m_choice(value), m_confirmed(value) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    for (int k = 0; k < kChoiceCount; ++k) {
        auto* button = new QRadioButton(labels[static_cast<std::size_t>(k)], this);
        button->setObjectName(QStringLiteral("choice%1").arg(k));
        // An empty `checked` equals no k, so every button starts unchecked. OK without a click
        // then confirms the value passed in, because m_choice began with it.
        button->setChecked(checked == k);
        m_buttons->addButton(button, k);
        layout->addWidget(button);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) { m_choice = id; });
    layout->addWidget(okCancelButtons(this));
}

QRadioButton* CChoiceDlg::choiceButton(int value) const {
    return qobject_cast<QRadioButton*>(m_buttons->button(value));
}

void CChoiceDlg::accept() {
    // The choice is taken over before the base call ends exec(), so the caller finds it in place.
    // Cancel bypasses this and leaves the starting value.
    m_confirmed = m_choice;
    QDialog::accept();
}

CJacSourceDlg::CJacSourceDlg(std::uint8_t source, QWidget* parent)
    : CChoiceDlg(QStringLiteral("Jac"), jacSourceLabels(), source, jacSourceCheckedButton(source),
                 parent) {}

CDirectionDlg::CDirectionDlg(int direction, QWidget* parent)
    : CChoiceDlg(QStringLiteral("Dir"), directionLabels(), direction,
                 directionCheckedButton(direction), parent) {}

}  // namespace chain
