/*
 * Builds the edit fields and buttons that the small dialogs share and reads numbers back out of
 * the fields. A dialog creates its fields with numberEdit() or digitsEdit(), places
 * okCancelButtons() in its layout, and calls takeNumber() for each field in its own accept(),
 * stopping at the first one that yields nothing.
 */
#include "chain/ui/small_dialog_support.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "chain/model/editor_messages.h"

namespace chain {

QLineEdit* numberEdit(long long value, const char* objectName, QWidget* parent) {
    auto* edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

QLineEdit* digitsEdit(long long value, const char* objectName, QWidget* parent) {
    QLineEdit* edit = numberEdit(value, objectName, parent);
    // The pattern also matches an empty field and sets no length limit, so takeNumber() still has
    // to check the text. The edit owns the validator.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setText(QStringLiteral("CANCEL"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // QDialog::accept is virtual, so the button reaches the override of the concrete dialog and
    // its checks.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

std::optional<long long> takeNumber(QDialog* dialog, QLineEdit* edit, const NumberRule& rule) {
    // The string_view below points into this array, so it needs a name to outlive the call.
    const QByteArray text = edit->text().toUtf8();
    const auto value = parseDialogNumber(std::string_view(text.constData(), text.size()), rule);
    // Tests for presence, not for the number, so a valid 0 is returned as well.
    if (value) return value;
    QMessageBox::warning(dialog, toQString(kMessageCaption), toQString(dialogRangeMessage(rule)));
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

}  // namespace chain
