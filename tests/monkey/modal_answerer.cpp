/*
 * Answers popups and modal windows with random input, so that code waiting in a dialog's event
 * loop can go on. The polling timer and answerPending() both go through poll(), which queues a
 * single answerNow(); that takes a popup first, then a waiting script, then an answer chosen by
 * the kind of dialog. beginAction() restarts the random stream and the counts that bound the work,
 * so it belongs before each action. When windows keep opening past the bound, the fault is kept
 * until takeFault() collects it.
 */
#include "modal_answerer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "input.h"
#include "scratch_folder.h"

namespace monkey {
namespace {

// Short, because an action that opened a dialog stands still until a poll finds it.
constexpr int kPollMs = 1;
// Polls one window may take before it is closed by force: OK refused with a
// message, again and again, is how a user gets stuck, not a fault.
constexpr int kAttemptsPerWindow = 25;
// Windows opening without end within one action: that is a fault.
constexpr int kPollsPerAction = 4000;
// The draw in answer() is at most this, and a window's visits count from 1. On the sixth visit 6
// exceeds any draw, so a window gets at most five inputs before close() is tried.
constexpr int kMostFiddles = 5;

// Asking by class name spares this code the print support headers.
bool isPrintDialog(const QWidget* w) {
    return w->inherits("QAbstractPrintDialog");
}

// The buttons a user presses to leave: those of the dialog's button box.
QList<QAbstractButton*> leavingButtons(QWidget* modal) {
    QList<QAbstractButton*> buttons;
    for (auto* box : modal->findChildren<QDialogButtonBox*>())
        buttons += box->buttons();
    return buttons;
}

// A visible widget can still have no width or height, and then there is no point in it to click.
bool usable(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0;
}

}  // namespace

// Polling starts at once, so windows are answered from here on whenever an event loop runs, even
// before the first beginAction().
ModalAnswerer::ModalAnswerer(const ScratchFolder& scratch, std::uint64_t seed)
    : m_scratch(scratch), m_seed(seed), m_rng(streamFor(seed, 0, 1)) {
    m_timer.setInterval(kPollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

void ModalAnswerer::beginAction(std::uint64_t action) {
    m_action = action;
    // The stream depends on the seed and the action number alone, so the draws of earlier actions
    // do not shift this one's answers.
    m_rng = streamFor(m_seed, action, 1);
    // Counts are kept by widget address; clearing them keeps a new window from inheriting the
    // count of a destroyed one at the same address.
    m_attempts.clear();
    m_pollsThisAction = 0;
    m_fileOpened = false;
}

std::optional<QString> ModalAnswerer::takeFault() {
    std::optional<QString> fault = std::move(m_fault);
    // A moved-from optional still counts as holding a value, so without the reset the same fault
    // would seem to be there again.
    m_fault.reset();
    return fault;
}

// poll() only queues the answer; it runs in the processEvents() of the next round. Returns true
// once no popup or modal window is left, false if some are still there after the last round.
bool ModalAnswerer::answerPending() {
    for (int round = 0; round < kPollsPerAction; ++round) {
        QCoreApplication::processEvents();
        if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget()) return true;
        poll();
    }
    return false;
}

// The answer runs from a timer of its own: while the polling timer's slot
// runs, that timer does not fire again, so an answer that opens a nested
// dialog (a button that asks something) must not run inside it.
void ModalAnswerer::poll() {
    // Both the timer and answerPending() come here, so the flag keeps a second answer from being
    // queued while one waits.
    if (m_scheduled) return;
    m_scheduled = true;
    // With m_timer as context, a queued answer is dropped when the answerer is destroyed.
    QTimer::singleShot(0, &m_timer, [this] {
        // Cleared before the answer, not after: the answer may open a nested dialog and not return
        // until that closes, and polls must be able to queue the answer to it meanwhile.
        m_scheduled = false;
        answerNow();
    });
}

void ModalAnswerer::answerNow() {
    // An open popup takes the input ahead of the dialog beneath it, so it has to be dealt with
    // first.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        answerPopup(popup);
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (++m_pollsThisAction > kPollsPerAction) {
        // Only the first fault is kept; the windows that follow are still closed, so the action
        // can come to its end.
        if (!m_fault) {
            m_fault = QStringLiteral("modal windows keep opening (last: %1)")
                          .arg(QString::fromLatin1(modal->metaObject()->className()));
        }
        forceClose(modal);
        return;
    }
    if (m_script) {
        // The script is taken out before it runs, so it serves one window only, and a dialog it
        // opens is answered at random instead of by the same script.
        Script script = std::move(m_script);
        m_script = nullptr;
        script(modal);
        return;
    }
    ++m_answered;
    // Visits 1 to 25 are answered, the 26th closes the window by force.
    if (++m_attempts[modal] > kAttemptsPerWindow) {
        forceClose(modal);
        return;
    }
    answer(modal);
}

void ModalAnswerer::answer(QWidget* modal) {
    // These kinds are all dialogs, so they are singled out before the general handling at the end.
    if (auto* chooser = qobject_cast<QFileDialog*>(modal)) return answerFileDialog(chooser);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) return answerMessageBox(box);
    // Rejected outright, so that nothing is sent to a printer.
    if (isPrintDialog(modal)) return forceClose(modal);
    if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
        // Its screen picker grabs the pointer: only the colour is set.
        colours->setCurrentColor(QColor::fromRgb(static_cast<QRgb>(m_rng.next())));
        if (m_rng.chance(70)) {
            colours->accept();
        } else {
            colours->reject();
        }
        return;
    }
    // The first visit decides how many inputs come before leaving.
    if (m_attempts[modal] <= m_rng.between(0, kMostFiddles)) {
        fiddle(modal);
    } else {
        close(modal);
    }
}

void ModalAnswerer::answerPopup(QWidget* popup) {
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        QList<QAction*> actions;
        for (QAction* action : menu->actions())
            if (action->isEnabled() && action->isVisible() && !action->isSeparator() &&
                !action->menu()) {
                actions << action;
            }
        if (!actions.isEmpty() && m_rng.chance(60)) {
            // The item is made current and then chosen with Return, so the menu closes and
            // triggers it the way it does for a user.
            menu->setActiveAction(actions.at(static_cast<int>(m_rng.index(actions.size()))));
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    } else if (m_rng.chance(50)) {
        QTest::keyClick(popup, m_rng.chance(50) ? Qt::Key_Down : Qt::Key_Return);
        return;
    }
    QTest::keyClick(popup, Qt::Key_Escape);
    // Escape may already have destroyed the popup. The addresses are compared first, and popup is
    // used only if it is still the active one.
    if (QApplication::activePopupWidget() == popup) popup->close();
}

void ModalAnswerer::answerFileDialog(QFileDialog* dialog) {
    // answerNow() has counted this visit already, so the first visit stands at 2 here and the
    // second at 4, which is over the bound. A dialog is thus offered at most one path within an
    // action and then rejected.
    ++m_attempts[dialog];
    if (m_attempts[dialog] > 3 || m_rng.chance(15)) {
        dialog->reject();
        return;
    }
    const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    // Qt keeps the default suffix without its dot, so "hly" becomes ".hly".
    const QString suffix =
        dialog->defaultSuffix().isEmpty() ? QString() : "." + dialog->defaultSuffix();
    const QString path =
        saving ? m_scratch.pathForSave(m_rng, suffix) : m_scratch.pathForOpen(m_rng);
    dialog->selectFile(path);
    // Set once a path is offered for opening, whether or not the dialog accepts it; beginAction()
    // clears it.
    if (!saving) m_fileOpened = true;
    static_cast<QDialog*>(dialog)->accept();  // accept() is a protected override
}

void ModalAnswerer::answerMessageBox(QMessageBox* box) {
    const QList<QAbstractButton*> buttons = box->buttons();
    if (buttons.isEmpty() || m_rng.chance(10)) {
        // The key also serves a box without buttons, where there is nothing to click.
        QTest::keyClick(box, m_rng.chance(50) ? Qt::Key_Escape : Qt::Key_Return);
        return;
    }
    buttons.at(static_cast<int>(m_rng.index(buttons.size())))->click();
}

void ModalAnswerer::fiddle(QWidget* modal) {
    // The leaving buttons are kept out of the targets, so that pressing them stays with close().
    const QList<QAbstractButton*> leaving = leavingButtons(modal);
    QList<QWidget*> targets;
    for (QWidget* w : modal->findChildren<QWidget*>()) {
        if (!usable(w) || w->window() != modal) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && leaving.contains(button)) {
            continue;
        }
        targets << w;
    }
    if (targets.isEmpty()) {
        pressRandomKey(m_rng, modal);
        return;
    }
    QWidget* target = targets.at(static_cast<int>(m_rng.index(targets.size())));
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        // A read-only field matches none of the kinds below and ends at the plain key or click.
        if (!edit->isReadOnly()) {
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            typeText(edit, randomFieldText(m_rng));
            if (m_rng.chance(30)) QTest::keyClick(edit, Qt::Key_Tab);
            return;
        }
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(target)) {
        spin->setFocus(Qt::TabFocusReason);
        spin->selectAll();
        typeText(spin, randomFieldText(m_rng));
        if (m_rng.chance(30)) QTest::keyClick(spin, m_rng.chance(50) ? Qt::Key_Up : Qt::Key_Down);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        combo->setFocus(Qt::TabFocusReason);
        const int steps = m_rng.between(1, 4);
        const Qt::Key key = m_rng.chance(50) ? Qt::Key_Down : Qt::Key_Up;
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(combo, key);
        return;
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(target)) {
        QTest::keyClick(slider, m_rng.chance(50) ? Qt::Key_PageDown : Qt::Key_Right);
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
        // An item view takes its mouse input on the viewport, not on the view itself.
        clickSomewhere(m_rng, view->viewport(), m_rng.chance(30));
        return;
    }
    if (qobject_cast<QAbstractButton*>(target) != nullptr) {
        QTest::mouseClick(target, Qt::LeftButton);
        return;
    }
    if (m_rng.chance(30)) {
        pressRandomKey(m_rng, target);
    } else {
        clickSomewhere(m_rng, target, m_rng.chance(20));
    }
}

void ModalAnswerer::close(QWidget* modal) {
    // One roll serves all the bounds, and a role without a usable button falls through to the
    // next. A roll of 30 tries accept or yes, then reject or no since 30 is below 70, and then
    // Escape since it is below 90.
    const int roll = m_rng.between(0, 99);
    const QList<QAbstractButton*> buttons = leavingButtons(modal);
    QDialogButtonBox* box = modal->findChild<QDialogButtonBox*>();
    auto clickRole = [&](QDialogButtonBox::ButtonRole wanted) {
        for (QAbstractButton* button : buttons) {
            if (box && box->buttonRole(button) == wanted && usable(button)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    };
    if (roll < 45 &&
        (clickRole(QDialogButtonBox::AcceptRole) || clickRole(QDialogButtonBox::YesRole))) {
        return;
    }
    if (roll < 70 &&
        (clickRole(QDialogButtonBox::RejectRole) || clickRole(QDialogButtonBox::NoRole))) {
        return;
    }
    QTest::keyClick(modal, roll < 90 ? Qt::Key_Escape : Qt::Key_Return);
}

void ModalAnswerer::forceClose(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->done(QDialog::Rejected);
    } else {
        modal->close();
    }
    // A window can refuse to close; hiding it takes it out of the way all the same.
    if (modal->isVisible()) modal->hide();
}

// Small numbers come most often because fields tend to accept them: 45 in a hundred up to 40, 25
// up to 400, 8 from -20 to 1000, 4 empty and the remaining 18 from the odd list.
QString ModalAnswerer::randomFieldText(Rng& rng) {
    const int roll = rng.between(0, 99);
    if (roll < 45) return QString::number(rng.between(0, 40));
    if (roll < 70) return QString::number(rng.between(0, 400));
    if (roll < 78) return QString::number(rng.between(-20, 1000));
    if (roll < 82) return QString();
    // Values around the 16-bit limits, one too large for 32 bits, and texts that are not plain
    // whole numbers.
    static const char* const kOdd[] = {"32767",       "32768", "-1",  "-32768", "65535",
                                       "999",         "1000",  "abc", "1.5",    " 7 ",
                                       "99999999999", "0x10",  "+3",  "中"};
    return QString::fromUtf8(kOdd[rng.index(std::size(kOdd))]);
}

}  // namespace monkey
