// The picture commands of the File menu and its recent files list.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/recent_files_menu.h"
#include "knitgrid/document/ui/recent_files_store.h"
#include "knitgrid/picture/ui/picture_file_commands.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {

void CMainFrame::createRecentFilesMenu() {
    m_recentStore = std::make_unique<RecentFilesStore>();
    m_recentFiles = new CRecentFilesMenu(m_app.state(), *m_recentStore, this);
    m_recentFiles->menu()->setObjectName(QStringLiteral("recentFilesMenu"));
    // As Open opens it: fitted, the title naming the file.
    m_recentFiles->setOpenFile([this](const std::filesystem::path& path) {
        if (!confirmClose()) return;
        if (importHlyFile(path)) showFitted();
        refreshTitle();
    });
    for (const auto& [menu, titleId] : m_popups) {
        if (titleId != text::kFileMenu) continue;
        // Between the last file command and the separator above Exit.
        QList<QAction*> items = menu->actions();
        qsizetype exit = items.indexOf(action(commands::kExit));
        QAction* before =
            exit > 0 && items[exit - 1]->isSeparator() ? items[exit - 1] : items[exit];
        menu->insertSeparator(menu->insertMenu(before, m_recentFiles->menu()));
    }
    // Files gone since the last run are named once the window is up.
    QTimer::singleShot(0, this, [this] { m_recentFiles->dropMissingFiles(); });
}

void CMainFrame::noteRecentFile() {
    const std::string& path = m_app.document().m_hlyPath;  // UTF-8
    if (path.empty()) return;
    m_recentFiles->noteFile(std::filesystem::path(QString::fromStdString(path).toStdU16String()));
}

void CMainFrame::OnImportPicture() {
    // A picture placed into the open pattern goes to the view's top-left
    // visible cell; a new pattern asks first when the open one has changes.
    PictureImportHooks hooks;
    hooks.viewTopLeft.row = engine().geometry().firstRow();
    hooks.viewTopLeft.column = engine().geometry().firstColumn();
    hooks.mayReplacePattern = [this] { return askBeforeReplacing(); };
    hooks.folder = lastFolder("picture");
    hooks.chosen = [this](const std::filesystem::path& file) { rememberFolder("picture", file); };
    if (!importPicture(this, m_app.document(), hooks)) return;
    // A new pattern takes the picture's name; the close prompt names it.
    m_frame.m_currentName = m_app.document().m_fileTitle;
    // The imported picture is not yet in any file.
    m_frame.m_saved = false;
    m_colorBar->refresh();
    refreshViews();
    showFitted();
}

void CMainFrame::OnExportPicture() {
    PictureExportFolder folder;
    folder.folder = lastFolder("png");
    folder.chosen = [this](const std::filesystem::path& file) { rememberFolder("png", file); };
    exportPicture(this, m_app.document(), engine().geometry().cellSize(), m_view->knittedLook(),
                  folder);
}

}  // namespace knitgrid
