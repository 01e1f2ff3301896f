#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "chain/model/dialog_rules.h"

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

namespace chain {

// Helpers shared by the chain editor's small dialogs.

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An edit field that takes digits only, showing `value`.
QLineEdit* digitsEdit(long long value, const char* objectName, QWidget* parent);
// A plain number field (a sign is allowed), showing `value`.
QLineEdit* numberEdit(long long value, const char* objectName, QWidget* parent);

// The "OK" and "CANCEL" buttons (object names okButton, cancelButton), wired
// to the dialog's accept() and reject().
QDialogButtonBox* okCancelButtons(QDialog* dialog);

// The field's value by `rule`; when it is not a whole number in range the
// range is shown in a message under "提示", the field gets the focus with its
// text selected, and nothing is returned.
std::optional<long long> takeNumber(QDialog* dialog, QLineEdit* edit, const NumberRule& rule);

}  // namespace chain
