#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;

namespace chain {

// "Copy": the steps From .. Step to (counted from 1) and the step before
// which their copies go (Copy to). Each field takes any unsigned number; the
// step copy itself refuses steps that do not exist (ChainEditor::copySteps).
class CStepCopyDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CStepCopyDlg(QWidget* parent = nullptr);

    // 1 until OK, the confirmed numbers after it.
    std::uint32_t fromStep() const { return m_from; }
    std::uint32_t toStep() const { return m_to; }
    std::uint32_t copyToStep() const { return m_copyTo; }

  public slots:
    void accept() override;

  private:
    std::uint32_t m_from = 1;
    std::uint32_t m_to = 1;
    std::uint32_t m_copyTo = 1;
    QLineEdit* m_fromEdit;
    QLineEdit* m_toEdit;
    QLineEdit* m_copyToEdit;
};

}  // namespace chain
