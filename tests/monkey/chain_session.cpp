/*
 * Drives the chain editor's window with random input and checks its program along the way. start()
 * must succeed first: it creates the window the other methods use, loads a catalogue through the
 * file chooser and records the values already out of range. After that act() performs one random
 * action and returns its description, and check() looks at the state it left. The mouse hand
 * carries a held button from one act() to the next, which changes what act() may choose.
 */
#include "chain_session.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "chain/ui/chain_dlg.h"
#include "modal_answerer.h"
#include "rng.h"
#include "scratch_folder.h"

namespace monkey {

ChainSession::ChainSession(const ScratchFolder& scratch, ModalAnswerer& answerer, int machineType)
    : m_scratch(scratch), m_answerer(answerer), m_machineType(machineType) {}

// Defined here, where CChainDlg is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the window.
ChainSession::~ChainSession() = default;

bool ChainSession::start(QString& error) {
    m_dlg = std::make_unique<chain::CChainDlg>(
        m_machineType, std::filesystem::path(m_scratch.programFolder().toStdU16String()));
    m_dlg->show();
    QApplication::setActiveWindow(m_dlg.get());
    // A catalogue holds a whole program: steps, action groups and settings.
    QAction* open = m_dlg->findChild<QAction*>(QStringLiteral("open"));
    if (open == nullptr) {
        error = QStringLiteral("no open command");
        return false;
    }
    for (const QString& program : m_scratch.withSuffix(QStringLiteral(".cat"))) {
        // Set before the command is triggered, so the answer is ready when the chooser comes up.
        // The path is captured by value because the lambda is handed over to the answerer.
        m_answerer.scriptNext([program](QWidget* modal) {
            if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
                chooser->selectFile(program);
                // accept() is protected in QFileDialog but public in QDialog. The call is virtual,
                // so the chooser's own version still runs.
                static_cast<QDialog*>(chooser)->accept();
            }
        });
        open->trigger();
        m_answerer.answerPending();
        // Catalogues that give no steps are passed over; the first one with steps is kept.
        if (m_dlg->editor().program().stepCount > 0) break;
    }
    if (m_dlg->editor().program().stepCount == 0) {
        error = QStringLiteral("no catalogue in the scratch folder gave steps");
        return false;
    }
    // The baseline for check(): values the file brought along are not held against the editor.
    m_inherited = outOfRangeValues(m_dlg->editor().program());
    return true;
}

void ChainSession::keepWindowUp() {
    if (!m_dlg->isVisible()) m_dlg->show();
    // Leaves the activation alone while a modal window is up, since that window should keep the
    // input.
    if (QApplication::activeWindow() != m_dlg.get() && !QApplication::activeModalWidget()) {
        QApplication::setActiveWindow(m_dlg.get());
    }
}

QWidget* ChainSession::randomWidget(Rng& rng) {
    QList<QWidget*> widgets;
    // Widgets in separate windows are found as children too; comparing window() drops them. The
    // list is made anew for each call because an action may add, hide or delete widgets.
    for (QWidget* w : m_dlg->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && w->window() == m_dlg.get()) widgets << w;
    if (widgets.isEmpty()) return m_dlg.get();
    return widgets.at(static_cast<int>(rng.index(widgets.size())));
}

QString ChainSession::act(Rng& rng) {
    keepWindowUp();
    if (m_hand.holding()) {
        // The widget pressed holds the pointer until the button is released.
        if (rng.chance(70)) return m_hand.step(rng, nullptr);
        QWidget* focus = QApplication::focusWidget();
        return pressRandomKey(rng, focus && focus->window() == m_dlg.get() ? focus : m_dlg.get());
    }
    // Each bound is the end of a band, so the difference to the one before is its weight: clicks
    // take 12 to 41, thirty rolls of the hundred. Changing one bound shifts the weight of both
    // neighbours.
    const int roll = rng.between(0, 99);
    if (roll < 12) return triggerRandomAction(rng);
    if (roll < 42) return clickSomewhere(rng, randomWidget(rng), rng.chance(25));
    if (roll < 55) return m_hand.step(rng, randomWidget(rng));
    if (roll < 70) return typeIntoField(rng);
    if (roll < 87) {
        QWidget* focus = QApplication::focusWidget();
        return pressRandomKey(rng, focus && focus->window() == m_dlg.get() ? focus : m_dlg.get());
    }
    if (roll < 92) return turnWheel(rng, randomWidget(rng));
    if (roll < 96) {
        const QSize size(rng.between(300, 1600), rng.between(200, 1000));
        m_dlg->resize(size);
        return QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height());
    }
    if (roll < 98) {
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
        return QStringLiteral("escape on the window");
    }
    return clickSomewhere(rng, m_dlg.get(), false);
}

QString ChainSession::triggerRandomAction(Rng& rng) {
    QList<QAction*> actions;
    // An action that carries a menu merely opens a submenu, so it is left out together with
    // separators and disabled actions.
    for (QAction* action : m_dlg->findChildren<QAction*>())
        if (action->isEnabled() && !action->isSeparator() && !action->menu()) actions << action;
    if (actions.isEmpty()) return QStringLiteral("no action");
    QAction* action = actions.at(static_cast<int>(rng.index(actions.size())));
    // Put together before the trigger, since the command may delete the action.
    const QString what = QStringLiteral("action %1").arg(action->objectName());
    action->trigger();
    return what;
}

QString ChainSession::typeIntoField(Rng& rng) {
    QList<QLineEdit*> fields;
    for (QLineEdit* edit : m_dlg->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) fields << edit;
    if (fields.isEmpty()) return QStringLiteral("no field");
    QLineEdit* field = fields.at(static_cast<int>(rng.index(fields.size())));
    const QString text = ModalAnswerer::randomFieldText(rng);
    QTest::mouseClick(field, Qt::LeftButton);
    // Without the focus the field was not really reached by the click, so nothing is typed.
    if (QApplication::focusWidget() != field)
        return QStringLiteral("field %1 took no focus").arg(field->objectName());
    // Selected so that the typed text replaces the old content instead of being inserted into it.
    field->selectAll();
    typeText(field, text);
    // 0 and 3 send no key and leave the focus where it is; 1 leaves with Tab and 2 confirms with
    // Return.
    const int leave = rng.between(0, 3);
    if (leave == 1) QTest::keyClick(field, Qt::Key_Tab);
    if (leave == 2) QTest::keyClick(field, Qt::Key_Return);
    return QStringLiteral("type \"%1\" into %2 then %3").arg(text, field->objectName()).arg(leave);
}

std::optional<QString> ChainSession::check(Rng& rng) {
    // Has to come before the check, or values from a file just opened would count as faults.
    // Merging keeps the entries of earlier files.
    if (m_answerer.fileOpenedThisAction())
        m_inherited.merge(outOfRangeValues(m_dlg->editor().program()));
    if (auto fault = checkChainEditor(m_dlg->editor(), m_inherited)) return fault;
    // Done now and then, as it builds the catalogue twice and reads it once.
    if (rng.chance(2)) return checkCatalogueReadBack(m_dlg->editor().program());
    return std::nullopt;
}

}  // namespace monkey
