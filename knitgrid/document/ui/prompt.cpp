/*
 * Turns text ids and file errors into QStrings in the app's language, and shows a text in a modal
 * box.
 */
#include "knitgrid/document/ui/prompt.h"

#include "common/errors.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/file_error_text.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {

void showPrompt(QWidget* parent, const AppState& app, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, loadText(app, text::kPrompt), text, QMessageBox::Ok, parent);
    // exec returns only once the box is closed, so a caller's next step follows the user's answer.
    box.exec();
}

QString loadText(const AppState& app, int baseId) {
    return QString::fromStdString(app.LoadText(baseId));
}

QString fileErrorText(const AppState& app, const common::FileError& error) {
    return QString::fromStdString(fileErrorMessage(app.languageIndex(), error));
}

}  // namespace knitgrid
