/*
 * Plays with the pattern editor's main window by random input and checks the document behind it.
 * start() builds the window and makes a first pattern, so it has to succeed before act() and
 * check() are called. act() rolls for one input, performs it and returns a text naming it, while
 * check() looks at the document's ranges and, on rarer draws, runs the costlier save and undo
 * checks. A mouse button pressed through m_hand can stay down from one act() to the next, and both
 * act() and check() hold back while it does.
 */
#include "knitgrid_session.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/settings_language_store.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "knitgrid_checks.h"
#include "modal_answerer.h"
#include "rng.h"
#include "scratch_folder.h"

namespace monkey {
namespace {

constexpr std::uint32_t kChineseLocale = 2052;
constexpr std::uint32_t kEnglishLocale = 1033;
// Undo or redo steps taken to reach an end of the history; far more than
// the history holds.
constexpr int kStepsToTheEnd = 64;
// A walk ends after this many unchanged steps in a row, and a change starts the count again. With
// three steps that alter the layers, the walk triggers 3 + 8 = 11 times.
constexpr int kQuietStepsAtTheEnd = 8;

// The ampersand only marks a menu text's mnemonic key, so "&Open" is reported as action "Open".
QString describe(const QAction* action) {
    QString text = action->text();
    text.remove('&');
    return QStringLiteral("action \"%1\"").arg(text);
}

// Types the starting size into the new-file dialog and presses OK.
void answerNewFile(QWidget* modal) {
    // The field named "width" gets 120 and every other line edit 160. Selecting all first makes
    // the typed digits replace the proposed value instead of joining it.
    const QList<QLineEdit*> edits = modal->findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, edit->objectName() == QLatin1String("width") ? "120" : "160");
    }
    if (auto* box = modal->findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
            return;
        }
    }
    // Without an OK button in a button box, Return is left to set off the dialog's default.
    QTest::keyClick(modal, Qt::Key_Return);
}

}  // namespace

// The scratch folder and the answerer are held by reference, so both must outlive the session. No
// window exists until start().
KnitgridSession::KnitgridSession(const ScratchFolder& scratch, ModalAnswerer& answerer,
                                 bool chinese)
    : m_scratch(scratch), m_answerer(answerer), m_chinese(chinese) {}

KnitgridSession::~KnitgridSession() {
    if (m_frame) m_frame->frameState().m_saved = true;  // closes without asking
    // The window goes first, while the application object and the language store it was built on
    // still exist.
    m_frame.reset();
}

// Store, application and window are made in this order because each constructor is given the
// object before it. Returns false with a text in error when no pattern or no view comes out of it.
bool KnitgridSession::start(QString& error) {
    // The window's settings (recent files, language) stay in the scratch folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_scratch.path());
    // A new path counts only for QSettings objects made afterwards, so both calls stand ahead of
    // the store and the window.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_scratch.path());
    const QString program = m_scratch.programFolder();
    m_store = std::make_unique<knitgrid::SettingsLanguageStore>(program + "/language.ini");
    m_app = std::make_unique<knitgrid::CKnitgridApp>(
        *m_store, std::filesystem::path(program.toStdU16String()),
        m_chinese ? kChineseLocale : kEnglishLocale);
    m_frame = std::make_unique<knitgrid::CMainFrame>(*m_app);
    m_frame->resize(1000, 700);
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    // The script is set before the trigger: a dialog that runs its own event loop inside trigger()
    // can only be answered by the answerer's timer, before the call returns. answerPending() then
    // deals with whatever is still open.
    m_answerer.scriptNext(answerNewFile);
    m_frame->action(knitgrid::commands::kNewFile)->trigger();
    m_answerer.answerPending();
    if (!m_app->document().hasPicture()) {
        error = QStringLiteral("the new-file dialog made no pattern");
        return false;
    }
    if (viewport() == nullptr) {
        error = QStringLiteral("no pattern view");
        return false;
    }
    return true;
}

// The scroll area may be the central widget itself or lie inside it. Its viewport is returned
// because that is the widget which receives the mouse; null means there is no scroll area.
QWidget* KnitgridSession::viewport() const {
    auto* area = qobject_cast<QAbstractScrollArea*>(m_frame->centralWidget());
    if (area == nullptr) area = m_frame->centralWidget()->findChild<QAbstractScrollArea*>();
    return area ? area->viewport() : nullptr;
}

// Brings the window back after act() has closed it. Activation is left alone while a modal dialog
// is up, so that the dialog keeps the keyboard.
void KnitgridSession::keepWindowUp() {
    if (!m_frame->isVisible()) m_frame->show();
    if (QApplication::activeWindow() != m_frame.get() && !QApplication::activeModalWidget()) {
        QApplication::setActiveWindow(m_frame.get());
    }
}

QString KnitgridSession::act(Rng& rng) {
    keepWindowUp();
    QWidget* view = viewport();
    if (m_hand.holding()) {
        // The view holds the pointer while a button is down: only the
        // drag, the wheel and the keyboard reach the program.
        const int roll = rng.between(0, 99);
        if (roll < 60) return m_hand.step(rng, view);
        if (roll < 90) {
            QWidget* focus = QApplication::focusWidget();
            // The draw comes before the null test, so it is used up whether or not a widget has
            // the focus. With no focus widget the key goes to the view.
            return pressRandomKey(rng, rng.chance(50) && focus ? focus : view);
        }
        return turnWheel(rng, view);
    }
    // The bounds rise, so each input's share is the gap to the bound before: 18 in a hundred for
    // actions, 32 for the mouse hand, 5 for clicks, 7 for the wheel, 20 for keys, 11 for other
    // widgets, 3 for resizing, 1 for closing and 3 for side windows. A roll of 60 turns the wheel.
    const int roll = rng.between(0, 99);
    if (roll < 18) return triggerRandomAction(rng);
    if (roll < 50) return m_hand.step(rng, view);
    if (roll < 55) return clickSomewhere(rng, view, rng.chance(25));
    if (roll < 62) return turnWheel(rng, view);
    if (roll < 82) {
        QWidget* focus = QApplication::focusWidget();
        return pressRandomKey(rng, rng.chance(50) && focus ? focus : view);
    }
    if (roll < 93) return clickRandomWidget(rng, m_frame.get(), true);
    if (roll < 96) return resizeWindow(rng);
    if (roll < 97) {
        // The next act() shows the window again through keepWindowUp().
        m_frame->close();
        return QStringLiteral("close the window");
    }
    // Windows of their own that stay open beside the main window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Menus and modal windows are passed over because the answerer deals with those.
        if (top != m_frame.get() && top->isVisible() && !top->isModal() &&
            !top->inherits("QMenu")) {
            if (!rng.chance(20)) return clickRandomWidget(rng, top, false);
            top->close();
            return QStringLiteral("close a side window");
        }
    }
    // Reached when no side window is open, so the roll still yields an input.
    return pressRandomKey(rng, m_frame.get());
}

QString KnitgridSession::triggerRandomAction(Rng& rng) {
    QList<QAction*> actions;
    // An action that carries a menu only opens a submenu; the actions inside it are found as
    // children of their own.
    for (QAction* action : m_frame->findChildren<QAction*>())
        if (action->isEnabled() && !action->isSeparator() && !action->menu()) actions << action;
    if (actions.isEmpty()) return QStringLiteral("no action");
    QAction* action = actions.at(static_cast<int>(rng.index(actions.size())));
    // The text is taken before the trigger, since the action may change its own text while it
    // runs.
    const QString what = describe(action);
    action->trigger();
    return what;
}

QString KnitgridSession::clickRandomWidget(Rng& rng, QWidget* window, bool skipView) {
    QWidget* view = viewport();
    QList<QWidget*> widgets;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A child widget can be a window of its own, such as a dialog with this parent; the
        // window() test keeps the click inside the window asked for.
        if (!w->isVisible() || !w->isEnabled() || w->window() != window) continue;
        // act() gives the view its own share of input, so with skipView the view, what lies in it
        // and what encloses it are left out.
        if (skipView && (w == view || view->isAncestorOf(w) || w->isAncestorOf(view))) continue;
        widgets << w;
    }
    if (widgets.isEmpty()) return pressRandomKey(rng, window);
    QWidget* target = widgets.at(static_cast<int>(rng.index(widgets.size())));
    // A step of the hand may begin a drag on this widget that later act() calls carry on.
    if (rng.chance(20)) return m_hand.step(rng, target);
    return clickSomewhere(rng, target, rng.chance(15));
}

// The text gives the size asked for; the window's own minimum size can make the real one larger.
QString KnitgridSession::resizeWindow(Rng& rng) {
    const QSize size(rng.between(200, 1600), rng.between(150, 1000));
    m_frame->resize(size);
    return QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height());
}

// The range check runs every time; the read-back and the undo walk cost far more and wait for a
// rare draw. The first fault found ends the check.
std::optional<QString> KnitgridSession::check(Rng& rng) {
    knitgrid::CKnitgridDoc& doc = m_app->document();
    if (auto fault = checkDocument(doc)) return fault;
    if (rng.chance(2)) {
        if (auto fault = checkHlyReadBack(doc)) return fault;
    }
    // The walk triggers commands on the main window, so it waits until no drag and no modal dialog
    // is under way.
    if (rng.chance(1) && !m_hand.holding() && !QApplication::activeModalWidget()) {
        if (auto fault = checkUndoEnds()) return fault;
    }
    return std::nullopt;
}

// Gives an empty text before the window or its pattern view exists. Tools appear as their enum
// numbers, and "block 2,3-5,9" reads left 2, top 3, right 5, bottom 9.
QString KnitgridSession::state() const {
    if (!m_frame || m_frame->patternView() == nullptr) return {};
    const knitgrid::view::ViewEngine& engine = m_frame->patternView()->engine();
    const knitgrid::view::CellRect& block = engine.selection();
    return QStringLiteral("tool %1/%2 layer %3 colour %4 held %5 block %6,%7-%8,%9")
        .arg(static_cast<int>(engine.chosenTool()))
        .arg(static_cast<int>(engine.activeTool()))
        .arg(engine.document().m_activeLayer)
        .arg(engine.currentColour())
        .arg(engine.buttonHeld())
        .arg(block.left)
        .arg(block.top)
        .arg(block.right)
        .arg(block.bottom);
}

// Returns the first action with exactly this shortcut, or null. The window's child tree is
// searched, so no command number is needed.
QAction* KnitgridSession::actionWithShortcut(const QKeySequence& keys) const {
    for (QAction* action : m_frame->findChildren<QAction*>())
        if (action->shortcuts().contains(keys)) return action;
    return nullptr;
}

// Undo to the oldest state the history keeps, redo to the newest, and undo
// again: the oldest state is the same both times, and every state on the way
// keeps the document's ranges.
std::optional<QString> KnitgridSession::checkUndoEnds() {
    QAction* undo = actionWithShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = actionWithShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Without both actions there is nothing to walk, which counts as a pass.
    if (undo == nullptr || redo == nullptr) return std::nullopt;
    knitgrid::CKnitgridDoc& doc = m_app->document();
    // Steps that change nothing, one after another, have reached the end of
    // the history (two states in a row may be alike, so one is not enough).
    auto walk = [&](QAction* step) -> std::optional<QString> {
        std::uint64_t last = layersFingerprint(doc);
        int quiet = 0;
        for (int i = 0; i < kStepsToTheEnd && quiet < kQuietStepsAtTheEnd; ++i) {
            step->trigger();
            m_answerer.answerPending();
            if (auto fault = checkDocument(doc)) {
                // The two texts go into one arg() call, so a percent sign in the action's text is
                // not taken for the place of the fault.
                return QStringLiteral("after %1 %2: %3").arg(i + 1).arg(step->text(), *fault);
            }
            const std::uint64_t now = layersFingerprint(doc);
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
        return std::nullopt;
    };
    if (auto fault = walk(undo)) return fault;
    // The first undo walk only fixes the reference, as the document may have stood anywhere in its
    // history. Fingerprints cover the three layers and nothing else.
    const std::uint64_t oldest = layersFingerprint(doc);
    if (auto fault = walk(redo)) return fault;
    const std::uint64_t newest = layersFingerprint(doc);
    if (auto fault = walk(undo)) return fault;
    if (layersFingerprint(doc) != oldest) {
        return QStringLiteral("undo to the oldest state twice gave two different pictures");
    }
    // This last redo also leaves the document at its newest state, which need not be the one the
    // check began from.
    if (auto fault = walk(redo)) return fault;
    if (layersFingerprint(doc) != newest) {
        return QStringLiteral("redo to the newest state twice gave two different pictures");
    }
    return std::nullopt;
}

}  // namespace monkey
