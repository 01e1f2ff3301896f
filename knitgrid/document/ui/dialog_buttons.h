#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace knitgrid {

class AppState;

// OK and Cancel with the given texts, wired to the dialog's accept() and
// reject().
QDialogButtonBox* okCancelButtons(QDialog* dialog, const QString& ok, const QString& cancel);
// The same with texts 2081 and 2083 in the current language.
QDialogButtonBox* okCancelButtons(QDialog* dialog, const AppState& app);

}  // namespace knitgrid
