/*
 * Builds the pattern editor's main window and keeps its parts in step with the document and the
 * language. The constructor creates the bars, the view and the checks in an order fixed by their
 * use of each other, then links them in two ways: Qt signals between view and colour bar, and
 * callbacks stored in the document that lead back to refreshViews and the colour bar. The
 * destructor cuts those links. A language change runs through switchLanguage into applyLanguage,
 * which the constructor also uses for the first texts.
 */
#include "knitgrid/shell/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "common/errors.h"
#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/command_table.h"
#include "knitgrid/commands/desktop_text_ids.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/document/ui/recent_files_menu.h"
#include "knitgrid/document/ui/recent_files_store.h"
#include "knitgrid/preview/ui/sock_preview_dock.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/command_registry.h"
#include "knitgrid/shell/keyboard_help.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame_checks.h"
#include "knitgrid/shell/splash_window.h"
#include "knitgrid/shell/toolbar_icons.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {
namespace {

const char* const kWindowIcon = ":/knitgrid/icon.svg";

}  // namespace

CMainFrame::CMainFrame(CKnitgridApp& app, bool allowStartupPicture, QWidget* parent)
    : QMainWindow(parent), m_app(app) {
    loadPictures();
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(QString::fromLatin1(kWindowIcon)));
    // The untitled word of the current language, which renameUntitled later compares with to tell
    // an unnamed pattern.
    m_frame.m_currentName = app.state().LoadText(text::kUnnamed);
    m_registry = new CommandRegistry(app.state(), this);
    connect(m_registry, &CommandRegistry::commandTriggered, this, &CMainFrame::runCommand);
    registerHandlers();

    createMenus();
    createRecentFilesMenu();
    createMainToolBar();
    createStatusBar();
    createPenBar();
    createColorBar();
    // createCentralView reads the colour bar's state and connects to the bar, so createColorBar
    // has to come first; the checks in turn take the finished view.
    m_view = createCentralView();
    m_checks = new MainFrameChecks(*this, app.document(), *m_view);
    setCentralWidget(m_checks->viewWithRulers());
    createSockPreview();
    connectDocument();
    connectHistory();
    createAutosave();
    setAcceptDrops(true);

    if (allowStartupPicture) CSplashWnd::ShowSplashScreen(this);
    restoreWindowState();
    // Comes after all the create calls, because it dereferences the recent files menu, the pen
    // bar, the colour bar, the preview dock and the checks.
    applyLanguage();
    refreshCheckMarks();
}

// Out of line: the recent files store is complete here.
CMainFrame::~CMainFrame() {
    // Docks and tool bars hide as the window's children go, after this frame
    // is no longer one: their signals must not reach it.
    m_checks->frameClosing();
    for (QToolBar* bar : findChildren<QToolBar*>())
        disconnect(bar, nullptr, this, nullptr);
    CKnitgridDoc& doc = m_app.document();
    // The document belongs to the application object, not to this frame. The callbacks from
    // connectDocument capture `this`, so left in place they would call into a destroyed window.
    doc.onUpdateAllViews = nullptr;
    doc.onRefreshColorBar = nullptr;
    doc.onMachineTypeApplied = nullptr;
    doc.m_history.onChanged = nullptr;
}

QAction* CMainFrame::action(int id) const {
    return m_registry->action(id);
}

CKnitgridView* CMainFrame::createCentralView() {
    auto* patternView = new CKnitgridView(m_app.document(), m_colorBar->state(), this);
    patternView->setObjectName(QStringLiteral("patternView"));
    // The view's commands that need a dialog first come to the frame.
    patternView->setCommandInterceptor([this](int id) {
        // Every id that isDialogViewCommand accepts needs an entry in m_handlers: for a missing
        // key value() gives a null member pointer, which must not be called.
        if (!isDialogViewCommand(id)) return false;
        (this->*m_handlers.value(id))();
        return true;
    });
    connect(patternView, &CKnitgridView::statusChanged, this, [this](const QStringList& panes) {
        setStatusPanes(panes);
        refreshCheckMarks();  // a gesture may have changed the tool (pick colour)
    });
    connect(patternView, &CKnitgridView::documentChanged, this, [this] { followChangedMark(); });
    connect(patternView, &CKnitgridView::zoomChanged, this, &CMainFrame::refreshZoomState);
    connect(patternView, &CKnitgridView::colorBarChanged, m_colorBar, &CColorBar::refresh);
    connect(m_colorBar, &CColorBar::feederChosen, patternView, &CKnitgridView::colorBarSelected);
    connect(m_colorBar, &CColorBar::feederColorChanged, patternView,
            &CKnitgridView::colorTableChanged);
    return patternView;
}

view::ViewEngine& CMainFrame::engine() {
    return m_view->engine();
}

view::EditTools& CMainFrame::editTools() {
    return m_view->editTools();
}

// Each callback holds one callable, so a second frame on the same document would displace the
// first one's. The machine type is read when the callback runs, not when it is set.
void CMainFrame::connectDocument() {
    CKnitgridDoc& doc = m_app.document();
    doc.onUpdateAllViews = [this] { refreshViews(); };
    doc.onRefreshColorBar = [this] { m_colorBar->refresh(); };
    doc.onMachineTypeApplied = [this] {
        m_colorBar->ApplyMachineType(m_app.document().m_machineType);
    };
}

void CMainFrame::refreshViews() {
    m_view->refresh();
    m_checks->documentChanged();
    refreshStatus();
}

void CMainFrame::refreshStatus() {
    m_view->refreshStatus();
}

void CMainFrame::applyLanguage() {
    refreshTitle();
    m_registry->retranslate();
    refreshUndoActions();
    const int languageIndex = m_app.state().languageIndex();
    // An entry with a command id is a plain action on the menu bar; id 0 marks a pop-up menu,
    // whose title the next loop sets.
    for (const commands::MenuBarEntry& entry : commands::menuBarLayout()) {
        if (entry.commandId != 0) {
            action(entry.commandId)
                ->setText(QString::fromStdString(commands::menuTitleText(entry, languageIndex)));
        }
    }
    // A pop-up whose title id matches no menu bar entry takes its title straight from the string
    // table.
    for (const auto& [menu, titleId] : m_popups) {
        const commands::MenuBarEntry* entry = nullptr;
        for (const commands::MenuBarEntry& candidate : commands::menuBarLayout()) {
            if (candidate.commandId == 0 && candidate.titleTextId == titleId) entry = &candidate;
        }
        menu->setTitle(entry != nullptr
                           ? QString::fromStdString(commands::menuTitleText(*entry, languageIndex))
                           : m_app.LoadText(titleId));
    }
    m_recentFiles->applyLanguage();
    // Status-bar help of the two submenus.
    m_recentFiles->menu()->menuAction()->setStatusTip(m_app.LoadText(text::kRecentFilesPrompt));
    if (auto* layers = findChild<QMenu*>(QStringLiteral("menu%1").arg(text::kLayersMenu))) {
        layers->menuAction()->setStatusTip(m_app.LoadText(text::kLayersPrompt));
    }
    // The current language's command is kSelectChinese plus the language index, so index 0 ticks
    // Chinese, and the command ids must stay in the order of the language indexes.
    for (QAction* language : {action(commands::kSelectChinese), action(commands::kSelectEnglish)}) {
        language->setChecked(language ==
                             action(commands::kSelectChinese + m_app.state().languageIndex()));
    }
    menuBar()->update();
    m_colorBar->applyLanguage();
    m_penBar->setWindowTitle(m_app.LoadText(text::kPenBarCaption));
    m_sockPreview->applyLanguage();
    m_qtLanguage.apply(m_app.state().languageIndex());
    m_checks->applyLanguage();
    retranslateKeyboardHelp(m_app.state(), this);
    statusBar()->clearMessage();
    sizeStatusPanes();
    refreshZoomState();
    refreshStatus();
}

// A pattern in no file is called by the language's own word for it: the
// name follows a switch, so Save As and the close question use the new word.
void CMainFrame::renameUntitled(const std::string& untitledBefore) {
    CKnitgridDoc& doc = m_app.document();
    // A pattern with a path keeps its name, even if that equals the untitled word. Below, the two
    // names are tested separately, so one that differs from the old word stays as it is.
    if (!doc.m_hlyPath.empty()) return;
    const std::string untitled = m_app.LoadText(text::kUnnamed).toStdString();
    if (doc.m_fileTitle == untitledBefore) doc.m_fileTitle = untitled;
    if (m_frame.m_currentName == untitledBefore) m_frame.m_currentName = untitled;
}

// The old untitled word must be fetched before the index changes, since LoadText follows the
// index. Renaming comes before applyLanguage, so that the refreshed title finds the new name.
void CMainFrame::switchLanguage(int languageIndex) {
    const std::string untitledBefore = m_app.LoadText(text::kUnnamed).toStdString();
    m_app.state().setLanguageIndex(languageIndex);
    renameUntitled(untitledBefore);
    m_app.WriteLanguage(languageIndex);  // a failed write keeps the language for this run
    applyLanguage();
}

// Null and empty texts differ: {"a", null, ""} sets the first pane, keeps the second, clears the
// third and leaves the fourth alone. Texts beyond the last pane are dropped.
void CMainFrame::setStatusPanes(const QStringList& panes) {
    for (qsizetype i = 0; i < panes.size() && i < static_cast<qsizetype>(m_panes.size()); ++i) {
        if (!panes[i].isNull()) m_panes[static_cast<std::size_t>(i)]->setText(panes[i]);
    }
}

void CMainFrame::showPrompt(const QString& text) {
    // Qualified, because the plain name would find this member function and hide the free one.
    knitgrid::showPrompt(this, m_app.state(), text);
}

bool CMainFrame::confirmClose() {
    return askBeforeReplacing();
}

// A refusal leaves before anything is written and keeps the window open. After consent, a
// setup.ini that cannot be written is reported, but the event is still accepted, so it does not
// hold up the close.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    saveWindowState();
    try {
        m_app.closeDocument();
    } catch (const common::FileError& e) {
        showPrompt(fileErrorText(m_app.state(), e));
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Only the first URL counts: a web link ahead of a local file leaves the drag unaccepted. The
    // isEmpty test has to precede constFirst, which needs a non-empty list.
    if (mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().constFirst().isLocalFile()) {
        event->acceptProposedAction();
    }
}

// The path is captured by value because the event and its data are gone when the timer fires. With
// `this` as context object, the call is dropped if the window is destroyed first.
void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
    event->acceptProposedAction();
    // One document: the first file dropped is the one opened, as Open opens
    // it, once the drop is over, so that the window the file came from is not
    // held while the questions about it are up.
    QTimer::singleShot(0, this, [this, path = urls.constFirst().toLocalFile()] { openFile(path); });
}

}  // namespace knitgrid
