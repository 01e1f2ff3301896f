/*
 * Builds the keyboard help as HTML from the command table and shows it in a dialog.
 * keyboardHelpHtml joins a title and four sections: the keys of the tool commands, those of the
 * other menu commands, the keypad and the mouse. showKeyboardHelp brings a visible page forward or
 * makes a new one, and retranslateKeyboardHelp refills a visible one. Both find the page by its
 * object name among the parent's children, so no pointer to it is kept.
 */
#include "knitgrid/shell/keyboard_help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "knitgrid/commands/command_table.h"
#include "knitgrid/commands/desktop_text_ids.h"
#include "knitgrid/document/app_state.h"

namespace knitgrid {
namespace {

// The page opens at a size that shows the tool table without scrolling on
// an ordinary screen; it can be resized.
constexpr int kPageWidth = 720;
constexpr int kPageHeight = 640;

QString helpText(const AppState& app, int id) {
    return QString::fromStdString(app.LoadText(id));
}

// A menu text as plain words: no "&" marks, no "..." and no "(&X)".
QString plainMenuText(const std::string& menuText) {
    QString text = QString::fromStdString(menuText);
    // The bracketed form has to go before the single marks: "Open(&O)..." becomes "Open", but with
    // the "&" removed first the pattern would no longer match and "Open(O)" would be left.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(u'&');
    text.remove(QStringLiteral("..."));
    text.remove(QStringLiteral("…"));
    return text.trimmed();
}

QString keysOf(const commands::CommandInfo& command) {
    QStringList keys;
    for (std::string_view key : commands::shortcutsOf(command)) {
        // Escaped because a key name can itself be a character such as "<" or "&", which HTML
        // would read as markup.
        keys << QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())).toHtmlEscaped();
    }
    return keys.join(QStringLiteral(", "));
}

// A table of the commands of the menu-bar pop-ups whose ids pass `take`.
template <typename Take>
QString helpTable(const AppState& app, int nameColumn, Take take) {
    const int language = app.languageIndex();
    QString html = QStringLiteral("<table border='1' cellspacing='0' cellpadding='3'>");
    html += QStringLiteral("<tr><th>%1</th><th>%2</th></tr>")
                .arg(helpText(app, nameColumn), helpText(app, text::kHelpKeyColumn));
    for (const commands::MenuBarEntry& entry : commands::menuBarLayout()) {
        for (int id : entry.items) {
            const commands::CommandInfo* command = commands::findCommand(id);
            // An id that findCommand does not know and a command without a key get no row; only
            // then does the caller's filter decide.
            if (command == nullptr || command->shortcut.empty() || !take(entry, *command)) continue;
            // Both texts go in through one arg call, so a "%1" or "%2" inside a command name is
            // not taken for a place to fill.
            html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                        .arg(plainMenuText(commands::menuText(*command, language)).toHtmlEscaped(),
                             keysOf(*command));
        }
    }
    return html + QStringLiteral("</table>");
}

QString helpSection(const AppState& app, int heading, const QString& body) {
    return QStringLiteral("<h3>%1</h3>%2").arg(helpText(app, heading), body);
}

}  // namespace

QString keyboardHelpHtml(const AppState& app) {
    // The two filters are opposites, so each menu's commands go into exactly one of the two
    // tables.
    auto isTools = [](const commands::MenuBarEntry& entry, const commands::CommandInfo&) {
        return entry.titleTextId == text::kToolsMenu;
    };
    auto isOther = [](const commands::MenuBarEntry& entry, const commands::CommandInfo&) {
        return entry.titleTextId != text::kToolsMenu;
    };
    QString html = QStringLiteral("<h2>%1</h2>").arg(helpText(app, text::kHelpPageTitle));
    html +=
        helpSection(app, text::kHelpToolsHeading, helpTable(app, text::kHelpToolColumn, isTools));
    html +=
        helpSection(app, text::kHelpKeysHeading, helpTable(app, text::kHelpCommandColumn, isOther));
    html += helpSection(
        app, text::kHelpKeypadHeading,
        QStringLiteral("<p>%1</p>").arg(helpText(app, text::kHelpKeypadText).toHtmlEscaped()));
    html += helpSection(
        app, text::kHelpMouseHeading,
        QStringLiteral("<p>%1</p>").arg(helpText(app, text::kHelpMouseText).toHtmlEscaped()));
    return html;
}

namespace {

// The page that is up, if any (a closed one waits for deletion hidden).
QDialog* openHelpPage(QWidget* parent) {
    for (QDialog* page : parent->findChildren<QDialog*>(QStringLiteral("keyboardHelp"),
                                                        Qt::FindDirectChildrenOnly)) {
        if (page->isVisible()) return page;
    }
    return nullptr;
}

// Fills a new page as well as one already open. The browser is found by name, so it must be named
// and inside the page before this is called.
void fillHelpPage(QDialog* page, const AppState& app) {
    page->setWindowTitle(helpText(app, text::kHelpPageTitle));
    if (auto* browser = page->findChild<QTextBrowser*>(QStringLiteral("keyboardHelpText"))) {
        browser->setHtml(keyboardHelpHtml(app));
    }
}

}  // namespace

void showKeyboardHelp(const AppState& app, QWidget* parent) {
    // One page: F1 again brings the open one forward.
    if (QDialog* open = openHelpPage(parent)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* page = new QDialog(parent);
    page->setObjectName(QStringLiteral("keyboardHelp"));
    // Closing deletes the page; without this the parent would keep each closed page until its own
    // end.
    page->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(page);
    auto* browser = new QTextBrowser(page);
    browser->setObjectName(QStringLiteral("keyboardHelpText"));
    layout->addWidget(browser);
    fillHelpPage(page, app);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, page);
    // The Close button has the reject role, so the box reports it as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, page, &QDialog::close);
    layout->addWidget(buttons);
    page->resize(kPageWidth, kPageHeight);
    // show returns at once and the page is not modal, so the user can go on working, and press F1
    // again, while it is open.
    page->show();
}

void retranslateKeyboardHelp(const AppState& app, QWidget* parent) {
    // Without a visible page there is nothing to do, as the next one is built in the language then
    // current.
    if (QDialog* open = openHelpPage(parent)) fillHelpPage(open, app);
}

}  // namespace knitgrid
