/*
 * Turns the command table into QActions on the window and reports each trigger as a command id.
 * The constructor makes the actions with their keys, then retranslate fills in the texts. The
 * event filter notes a shortcut event, and the triggered handler turns that note into
 * triggeredByKey while the signal runs. Texts given to setDynamicText are also stored, so that
 * toolTip can prefer them to the table.
 */
#include "knitgrid/shell/command_registry.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>

#include "knitgrid/commands/command_table.h"
#include "knitgrid/document/app_state.h"

namespace knitgrid {
namespace {

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

CommandRegistry::CommandRegistry(const AppState& app, QWidget* window)
    : QObject(window), m_app(app) {
    for (const commands::CommandInfo& command : commands::commandTable()) {
        auto* action = new QAction(window);
        action->setObjectName(QStringLiteral("command%1").arg(command.id));
        action->setData(command.id);
        action->setCheckable(command.checkable);
        QList<QKeySequence> keys;
        for (std::string_view key : commands::shortcutsOf(command)) {
            // PortableText reads the key names of the table the same way in every locale.
            keys << QKeySequence(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                                 QKeySequence::PortableText);
        }
        action->setShortcuts(keys);
        action->installEventFilter(this);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // The note is used up before the signal goes out, so a command triggered later from a
            // menu does not count as started by a key.
            m_triggeringByKey = m_shortcutPending;
            m_shortcutPending = false;
            emit commandTriggered(id);
            m_triggeringByKey = false;
        });
        window->addAction(action);
        m_actions.insert(id, action);
    }
    retranslate();
}

QAction* CommandRegistry::action(int id) const {
    return m_actions.value(id, nullptr);
}

// Writes the table texts to every action, so dynamic texts have to be set again after a language
// change.
void CommandRegistry::retranslate() {
    const int language = m_app.languageIndex();
    for (const commands::CommandInfo& command : commands::commandTable()) {
        QAction* action = m_actions.value(command.id);
        action->setText(qt(commands::menuText(command, language)));
        action->setToolTip(qt(commands::toolTipWithKey(command, language)));
        action->setStatusTip(qt(commands::statusPromptText(command, language)));
    }
}

void CommandRegistry::setDynamicText(int id, const QString& text) {
    QAction* action = m_actions.value(id);
    if (action == nullptr) return;
    if (text.isNull()) {
        m_dynamicTexts.remove(id);
        return;
    }
    m_dynamicTexts.insert(id, text);
    action->setText(text);
    action->setToolTip(text);
}

QString CommandRegistry::toolTip(int id) const {
    if (m_dynamicTexts.contains(id)) return m_dynamicTexts.value(id);
    const commands::CommandInfo* command = commands::findCommand(id);
    return command ? qt(commands::toolTipWithKey(*command, m_app.languageIndex())) : QString();
}

bool CommandRegistry::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches an action as a shortcut event just before it triggers it.
    // A shortcut that triggers nothing (a disabled action) is forgotten.
    if (event->type() == QEvent::Shortcut) {
        m_shortcutPending = true;
        // The timer fires only once control is back in the event loop, after the action has had
        // its chance to trigger.
        QTimer::singleShot(0, this, [this] { m_shortcutPending = false; });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace knitgrid
