/*
 * Edits a copy of one valve action, held in m_action. The constructor fills the fields from it,
 * and accept() writes them back only after both numbers have passed their rules, so a refused
 * number changes nothing.
 */
#include "chain/ui/valve_action_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "chain/model/dialog_rules.h"
#include "chain/model/name_tables.h"
#include "chain/ui/small_dialog_support.h"

namespace chain {

CValveActionDlg::CValveActionDlg(const ValveAction& start, QWidget* parent)
    : QDialog(parent),
      m_action(start),
      m_valve(digitsEdit(start.valve, "valveEdit", this)),
      m_ioMode(new QComboBox(this)),
      m_angle(digitsEdit(start.angle, "angleEdit", this)) {
    setWindowTitle(QStringLiteral("Air Name"));
    m_ioMode->setObjectName(QStringLiteral("ioModeList"));
    // Modes are added in code order, so the list index is the stored mode byte.
    for (int mode = 0; mode < kIoModeCount; ++mode)
        m_ioMode->addItem(toQString(ioModeName(mode)));
    // A mode byte outside the table (read from a file) selects nothing and
    // is kept unless another mode is chosen.
    m_ioMode->setCurrentIndex(start.ioMode < kIoModeCount ? start.ioMode : -1);

    auto* layout = new QFormLayout(this);
    layout->addRow(toQString(kValveNumberRule.label), m_valve);
    layout->addRow(QStringLiteral("I/O:"), m_ioMode);
    layout->addRow(toQString(kActionAngleRule.label), m_angle);
    layout->addRow(okCancelButtons(this));
}

void CValveActionDlg::accept() {
    const auto valve = takeNumber(this, m_valve, kValveNumberRule);
    if (!valve) return;
    const auto angle = takeNumber(this, m_angle, kActionAngleRule);
    if (!angle) return;
    // The range 0..255 was checked above, so the cast loses nothing.
    m_action.valve = static_cast<std::uint8_t>(*valve);
    // With eight names, a start mode of 12 selects index -1; the test then skips the write and 12
    // stays in m_action.
    if (m_ioMode->currentIndex() >= 0)
        m_action.ioMode = static_cast<std::uint8_t>(m_ioMode->currentIndex());
    m_action.angle = static_cast<std::int16_t>(*angle);
    QDialog::accept();
}

}  // namespace chain
