#pragma once

#include <QDialog>
#include <array>

#include "chain/model/param_settings.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace chain {

// Dialog 200 "Parameters Setting": 23 values of the machine parameter block
// and the valve table. It works on its own copy; a double click on a valve
// row opens CValveModifyDlg for that row. OK checks every edit as a signed
// 16-bit number and takes the rows back; the caller then reads settings().
// Cancel leaves the caller's data as it was.
//
//     CParamSettingDlg dlg(paramSettingsOf(program), program.machineType, this);
//     if (dlg.exec() == QDialog::Accepted) applyParamSettings(program, dlg.settings());
class CParamSettingDlg : public QDialog {
    Q_OBJECT
  public:
    CParamSettingDlg(const ParamSettings& settings, int machineType, QWidget* parent = nullptr);

    const ParamSettings& settings() const { return m_settings; }

    void accept() override;

  private:
    QLineEdit* addEdit(std::size_t index, const std::string& text);
    QLabel* addLabel(const ParamSlotRule& rule);
    QWidget* buildParamEdits();
    QWidget* buildValveList();
    void modifySelectedValve();

    ParamSettings m_settings;
    int m_machineType;
    std::array<QLineEdit*, kShownParamCount> m_edits{};
    QTableWidget* m_valveList = nullptr;
};

}  // namespace chain
