#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "rng.h"

class QDialog;
class QFileDialog;
class QMenu;
class QMessageBox;
class QWidget;

namespace monkey {

class ScratchFolder;

// Answers every dialog and pop-up menu that opens, of whatever class, the way
// a careless user would: a few random inputs into its fields, lists and
// buttons, then OK, Cancel, Enter or Escape. File choosers get paths in the
// scratch folder only; a print dialog is always cancelled (nothing leaves the
// machine). A timer polls for the modal window, so the answers come from
// inside the dialog's own event loop, however deeply nested.
class ModalAnswerer {
  public:
    using Script = std::function<void(QWidget*)>;

    ModalAnswerer(const ScratchFolder& scratch, std::uint64_t seed);

    // A new action begins: the dialogs it opens draw from their own stream.
    void beginAction(std::uint64_t action);
    // The next modal window goes to `script` instead (for the set-up steps).
    void scriptNext(Script script) { m_script = std::move(script); }
    // Answers what is still open after an action returned (windows opened
    // without their own event loop); whether everything could be closed.
    bool answerPending();

    // Whether a file was accepted in an open-file chooser during this action.
    bool fileOpenedThisAction() const { return m_fileOpened; }
    // A description of what went wrong (a dialog that would not close), if anything.
    std::optional<QString> takeFault();
    std::uint64_t dialogsAnswered() const { return m_answered; }

    // Random text for a field: mostly small numbers, sometimes limits and junk.
    static QString randomFieldText(Rng& rng);

  private:
    void poll();
    void answerNow();
    void answer(QWidget* modal);
    void answerPopup(QWidget* popup);
    void answerFileDialog(QFileDialog* dialog);
    void answerMessageBox(QMessageBox* box);
    void fiddle(QWidget* modal);
    void close(QWidget* modal);
    void forceClose(QWidget* modal);

    const ScratchFolder& m_scratch;
    std::uint64_t m_seed;
    std::uint64_t m_action = 0;
    Rng m_rng;
    QTimer m_timer;
    Script m_script;
    std::map<QWidget*, int> m_attempts;  // polls spent on each window this action
    int m_pollsThisAction = 0;
    bool m_scheduled = false;
    bool m_fileOpened = false;
    std::uint64_t m_answered = 0;
    std::optional<QString> m_fault;
};

}  // namespace monkey
