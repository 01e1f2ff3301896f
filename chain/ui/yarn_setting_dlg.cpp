/*
 * Edits a copy of one yarn setting, held in m_setting. The constructor spreads it over the option
 * boxes, the I/O list and the needle field, and accept() collects it again. The needle is the one
 * field that can be refused, so it is read first and a bad value leaves m_setting untouched.
 */
#include "chain/ui/yarn_setting_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "chain/ui/small_dialog_support.h"

namespace chain {

CYarnSettingDlg::CYarnSettingDlg(const QString& itemName, const YarnSetting& start,
                                 const QString& label, QWidget* parent)
    : QDialog(parent),
      m_setting(start),
      m_io(new QComboBox(this)),
      m_needle(digitsEdit(start.needle, "needleEdit", this)) {
    // Both arrays stay alive to the end of the constructor because the views below point into
    // them.
    const QByteArray labelText = label.toUtf8();
    const QByteArray itemText = itemName.toUtf8();
    const std::string_view labelView(labelText.constData(),
                                     static_cast<std::size_t>(labelText.size()));
    const std::string_view itemView(itemText.constData(),
                                    static_cast<std::size_t>(itemText.size()));
    setWindowTitle(QString::fromStdString(yarnSettingCaption(labelView)));

    auto* heading = new QLabel(label, this);
    heading->setObjectName(QStringLiteral("settingLabel"));
    auto* boxes = new QHBoxLayout;
    for (int k = 0; k < kYarnOptionCount; ++k) {
        auto* box = new QCheckBox(QString::fromStdString(yarnOptionCaption(itemView, k)), this);
        // Object names count from 1 while k counts from 0, so box 0 is "option1".
        box->setObjectName(QStringLiteral("option%1").arg(k + 1));
        box->setChecked(yarnOptionTicked(start.flags, k));
        boxes->addWidget(box);
        m_options[static_cast<std::size_t>(k)] = box;
    }

    m_io->setObjectName(QStringLiteral("ioList"));
    // The list index doubles as the stored I/O code, which accept() relies on.
    for (int io = 0; io < kYarnIoCount; ++io)
        m_io->addItem(toQString(yarnIoName(io)));
    // A state outside the list (read from a file) selects nothing and is kept.
    m_io->setCurrentIndex(start.io < kYarnIoCount ? start.io : -1);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("I/O:"), m_io);
    fields->addRow(toQString(kYarnNeedleRule.label), m_needle);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(boxes);
    layout->addLayout(fields);
    layout->addWidget(okCancelButtons(this));
}

QString CYarnSettingDlg::defaultLabel() {
    return toQString(kDefaultYarnLabel);
}

void CYarnSettingDlg::accept() {
    const auto needle = takeNumber(this, m_needle, kYarnNeedleRule);
    if (!needle) return;
    m_setting.needle = static_cast<std::uint16_t>(*needle);
    // A start state of 7 is outside the three names and gives index -1, so it is kept unless the
    // user picks an entry.
    if (m_io->currentIndex() >= 0) m_setting.io = static_cast<std::uint8_t>(m_io->currentIndex());
    // Nothing of the old flags is merged in. The call names three boxes, so a change of
    // kYarnOptionCount has to be followed here.
    m_setting.flags = yarnFlagsFromOptions(m_options[0]->isChecked(), m_options[1]->isChecked(),
                                           m_options[2]->isChecked());
    QDialog::accept();
}

}  // namespace chain
