#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace knitgrid {

class AppState;

// One QAction per row of the command table. The menus and toolbars show these
// actions; a language switch re-reads all their texts in one loop. Triggering
// an action reports its command id.
class CommandRegistry : public QObject {
    Q_OBJECT
  public:
    // The actions belong to `window`, so that their keys work anywhere in it.
    CommandRegistry(const AppState& app, QWidget* window);

    QAction* action(int id) const;
    QList<QAction*> actions() const { return m_actions.values(); }

    // Menu texts, tooltips and status prompts in the current language.
    void retranslate();
    // The tooltip of a command in the current language, its key after it;
    // empty for none.
    QString toolTip(int id) const;
    // Commands whose texts change with the document (Undo, Redo) set their
    // text and tooltip here; a null text returns the command to its table texts.
    void setDynamicText(int id, const QString& text);

    // While a command runs: whether its key started it (not a menu or a
    // button), so that a zoom key can zoom about the pointer.
    bool triggeredByKey() const { return m_triggeringByKey; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    void commandTriggered(int id);

  private:
    const AppState& m_app;
    QHash<int, QAction*> m_actions;
    bool m_shortcutPending = false;
    bool m_triggeringByKey = false;
    QHash<int, QString> m_dynamicTexts;
};

}  // namespace knitgrid
