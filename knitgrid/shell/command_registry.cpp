#include "knitgrid/shell/command_registry.h"

#include <QAction>
#include <QKeySequence>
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
        if (!command.shortcut.empty()) {
            action->setShortcut(
                QKeySequence(QString::fromUtf8(command.shortcut.data(),
                                               static_cast<qsizetype>(command.shortcut.size())),
                             QKeySequence::PortableText));
        }
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
        window->addAction(action);
        m_actions.insert(id, action);
    }
    retranslate();
}

QAction* CommandRegistry::action(int id) const {
    return m_actions.value(id, nullptr);
}

void CommandRegistry::retranslate() {
    const int language = m_app.languageIndex();
    for (const commands::CommandInfo& command : commands::commandTable()) {
        QAction* action = m_actions.value(command.id);
        action->setText(qt(commands::menuText(command, language)));
        action->setToolTip(qt(commands::toolTipText(command, language)));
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
    return command ? qt(commands::toolTipText(*command, m_app.languageIndex())) : QString();
}

}  // namespace knitgrid
