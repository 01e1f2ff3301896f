#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "chain/model/chain_program.h"
#include "chain/model/dialog_rules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace chain {

// "<label>设置": edits one main-feeder or yarn-finger setting of a step: its
// I/O state ("*", "IN", "OUT"), its needle (0..999, 999 the marker) and its
// three option flags, one box each, captioned with the item name and "-1",
// "-2", "-3". OK rebuilds the flags from the boxes alone.
class CYarnSettingDlg : public QDialog {
    Q_OBJECT

  public:
    // `itemName` is the chosen row's text ("2C", "MM-3"); `label` is "Yarn"
    // for the yarn fingers and "MM" for the main feeders.
    CYarnSettingDlg(const QString& itemName, const YarnSetting& start,
                    const QString& label = defaultLabel(), QWidget* parent = nullptr);

    // "Yarn", the label the yarn fingers use.
    static QString defaultLabel();

    // The start values until OK, the confirmed ones after it.
    const YarnSetting& setting() const { return m_setting; }

  public slots:
    void accept() override;

  private:
    YarnSetting m_setting;
    std::array<QCheckBox*, kYarnOptionCount> m_options{};
    QComboBox* m_io;
    QLineEdit* m_needle;
};

}  // namespace chain
