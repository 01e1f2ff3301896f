/*
 * Keeps the list in memory, its stored copy and the menu's actions in step. A change edits the
 * list, writes it to the store and then rebuilds the menu from it; a message about missing files
 * comes last, when the menu already shows the new state.
 */
#include "knitgrid/document/ui/recent_files_menu.h"

#include <QAction>
#include <QMenu>
#include <system_error>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/document/ui/recent_files_store.h"

namespace knitgrid {
namespace {

bool fileExists(const std::filesystem::path& path) {
    // With an error_code the test does not throw: a path that cannot be examined gives false, and
    // so does a folder.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

QString nameOf(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace

CRecentFilesMenu::CRecentFilesMenu(const AppState& app, RecentFilesStore& store, QWidget* parent)
    : QObject(parent),
      m_app(app),
      m_store(store),
      m_parent(parent),
      m_menu(new QMenu(parent)),
      m_files(store.read()) {
    applyLanguage();
    rebuild();
}

void CRecentFilesMenu::noteFile(const std::filesystem::path& path) {
    m_files.add(path);
    m_store.write(m_files);
    rebuild();
}

void CRecentFilesMenu::dropMissingFiles() {
    std::vector<std::filesystem::path> missing = m_files.dropMissing(fileExists);
    if (missing.empty()) return;
    m_store.write(m_files);
    rebuild();
    showPrompt(m_parent, m_app, QString::fromStdString(recentFilesMissingMessage(m_app, missing)));
}

void CRecentFilesMenu::applyLanguage() {
    m_menu->setTitle(loadText(m_app, text::kRecentFilesMenu));
}

void CRecentFilesMenu::rebuild() {
    m_menu->clear();
    int number = 1;
    for (const std::filesystem::path& path : m_files.entries()) {
        // "&&" keeps an ampersand of the path from becoming a shortcut.
        QString name = nameOf(path).replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first entry "/a&b" becomes "&1 /a&&b", so the digit is its shortcut. The name is put
        // in last, so a "%1" within a path is not taken for a placeholder.
        QAction* action = m_menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(name));
        connect(action, &QAction::triggered, this, [this, path] { choose(path); });
    }
    m_menu->setEnabled(!m_files.entries().empty());
}

void CRecentFilesMenu::choose(const std::filesystem::path& path) {
    if (!fileExists(path)) {
        // dropMissing keeps the entries its test accepts, so this test removes the chosen path
        // alone and leaves other missing files for dropMissingFiles.
        m_files.dropMissing([&path](const std::filesystem::path& entry) { return entry != path; });
        m_store.write(m_files);
        rebuild();
        showPrompt(m_parent, m_app,
                   QString::fromStdString(recentFilesMissingMessage(m_app, {path})));
        return;
    }
    if (m_open) m_open(path);
}

}  // namespace knitgrid
