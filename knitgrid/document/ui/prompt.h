#pragma once

#include <QMessageBox>
#include <QString>

namespace common {
class FileError;
}

namespace knitgrid {

class AppState;

// The pattern editor's own message box: caption text 2145 ("提示" / "Prompt")
// in the current language, an OK button.
void showPrompt(QWidget* parent, const AppState& app, const QString& text,
                QMessageBox::Icon icon = QMessageBox::Warning);

// The text of a base id in the current language.
QString loadText(const AppState& app, int baseId);

// The message of a file that could not be used, in the current language.
QString fileErrorText(const AppState& app, const common::FileError& error);

}  // namespace knitgrid
