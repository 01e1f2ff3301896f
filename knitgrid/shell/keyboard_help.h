#pragma once

#include <QString>

class QWidget;

namespace knitgrid {

class AppState;

// The "Keyboard and Tools" page in the current language: every tool and
// command with its key, taken from the command table, then drawing with the
// numeric keypad and the mouse gestures.
QString keyboardHelpHtml(const AppState& app);
// Shows the page in a window of its own over `parent`.
void showKeyboardHelp(const AppState& app, QWidget* parent);
// The open page, if any, in the language now chosen.
void retranslateKeyboardHelp(const AppState& app, QWidget* parent);

}  // namespace knitgrid
