#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QButtonGroup;
class QRadioButton;

namespace chain {

// A three-way choice of radio buttons worth 0, 1 and 2. A click makes its
// button's value the choice; OK hands the choice back (the given value when
// nothing was clicked); Cancel hands nothing back, whatever was clicked.
class CChoiceDlg : public QDialog {
    Q_OBJECT

  public:
    QRadioButton* choiceButton(int value) const;

  public slots:
    void accept() override;

  protected:
    // `checked` is the button shown checked at the start, if any.
    CChoiceDlg(const QString& caption, const std::array<QString, 3>& labels, int value,
               std::optional<int> checked, QWidget* parent);
    int confirmedValue() const { return m_confirmed; }

  private:
    QButtonGroup* m_buttons;
    int m_choice;
    int m_confirmed;
};

// "Jac": where a step's needle selection comes from: "Jac" (0), "Pattern" (1)
// or "All Back" (2). A value above 2 opens with no button checked.
class CJacSourceDlg : public CChoiceDlg {
    Q_OBJECT

  public:
    explicit CJacSourceDlg(std::uint8_t source, QWidget* parent = nullptr);

    // The given value until OK, the confirmed one after it.
    std::uint8_t source() const { return static_cast<std::uint8_t>(confirmedValue()); }
};

// "Dir": a step's direction: "PosiTurn" (0), "Pick Up" (1) or "Pick Down" (2).
// Any value other than 0 and 1 opens with "Pick Down" checked.
class CDirectionDlg : public CChoiceDlg {
    Q_OBJECT

  public:
    explicit CDirectionDlg(int direction, QWidget* parent = nullptr);

    // The given value until OK, the confirmed one after it.
    int direction() const { return confirmedValue(); }
};

}  // namespace chain
