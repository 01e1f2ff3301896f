#pragma once

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <string_view>

#include "chain/model/name_tables.h"

namespace chain {

inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label that answers a left click: the switches, the direction and the jac
// source of the step panel.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

    // Fills the label's background with `colour`.
    void setBackground(Colour colour);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The font of the chain editor's windows: "宋体" where the system has it,
// otherwise the system's font for Chinese text, at the platform's usual size.
QFont chainDialogFont();

// The program icon of the chain editor (window and about box).
QIcon chainProgramIcon();

// The chain editor's message: `text` under the caption "提示" with a warning
// icon and one OK button.
void showChainMessage(QWidget* parent, const QString& text);

}  // namespace chain
