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
#include <QStatusBar>
#include <QToolBar>

#include "common/errors.h"
#include "knitgrid/document/command_ids.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/command_registry.h"
#include "knitgrid/shell/frame_preview.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/splash_window.h"
#include "knitgrid/shell/toolbar_icons.h"
#include "knitgrid/view/edit_tools.h"
#include "knitgrid/view/view_engine.h"

namespace knitgrid {
namespace {

const char* const kWindowTitle = "TarvoPaintKZ V1.2";
const char* const kWindowIcon = ":/knitgrid/icon.svg";

}  // namespace

CMainFrame::CMainFrame(CKnitgridApp& app, bool allowStartupPicture, QWidget* parent)
    : QMainWindow(parent), m_app(app) {
    loadPictures();
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(QString::fromLatin1(kWindowIcon)));
    m_frame.m_currentName = app.state().LoadText(text::kUnnamed);
    m_registry = new CommandRegistry(app.state(), this);
    connect(m_registry, &CommandRegistry::commandTriggered, this, &CMainFrame::runCommand);
    registerHandlers();

    createMenus();
    createMainToolBar();
    createStatusBar();
    createPenBar();
    createColorBar();
    createEngine();
    m_view = createCentralView();
    setCentralWidget(m_view);
    connectDocument();
    setAcceptDrops(true);

    if (allowStartupPicture) CSplashWnd::ShowSplashScreen(this);
    applyLanguage();
    refreshCheckMarks();
}

CMainFrame::~CMainFrame() {
    // The tools unhook themselves from the engine: they go first.
    m_editTools.reset();
    CKnitgridDoc& doc = m_app.document();
    doc.onUpdateAllViews = nullptr;
    doc.onRefreshColorBar = nullptr;
    doc.onMachineTypeApplied = nullptr;
}

QAction* CMainFrame::action(int id) const {
    return m_registry->action(id);
}

// Until the pattern view widget joins the frame, a preview of the engine's
// frame holds the centre; the engine behind it already takes the commands.
QWidget* CMainFrame::createCentralView() {
    auto* preview = new FramePreview(*m_engine, this);
    preview->setObjectName(QStringLiteral("viewPlaceholder"));
    return preview;
}

void CMainFrame::createEngine() {
    view::ViewEvents events;
    events.repaint = [this] {
        if (m_view != nullptr) m_view->update();
        refreshCheckMarks();
    };
    events.documentChanged = [this] { m_frame.m_saved = false; };
    events.colorBarChanged = [this] { m_colorBar->refresh(); };
    events.status = [this](const view::StatusPanes& panes) { setStatusPanes(panes); };
    m_engine = std::make_unique<view::ViewEngine>(m_app.document(), m_colorBar->state(), events);
    m_editTools = std::make_unique<view::EditTools>(*m_engine);
    connect(m_colorBar, &CColorBar::feederChosen, this, [this] { m_engine->colorBarSelected(); });
    connect(m_colorBar, &CColorBar::feederColorChanged, this,
            [this] { m_engine->colorTableChanged(); });
}

void CMainFrame::connectDocument() {
    CKnitgridDoc& doc = m_app.document();
    doc.onUpdateAllViews = [this] { refreshViews(); };
    doc.onRefreshColorBar = [this] { m_colorBar->refresh(); };
    doc.onMachineTypeApplied = [this] {
        m_colorBar->ApplyMachineType(m_app.document().m_machineType);
    };
}

void CMainFrame::refreshViews() {
    if (m_view != nullptr) m_view->update();
    refreshStatus();
}

void CMainFrame::refreshStatus() {
    // What the view shows after a pointer move to its top-left corner.
    setStatusPanes(m_engine->statusAt(view::Point{0, 0}));
}

void CMainFrame::applyLanguage() {
    setWindowTitle(QLatin1String(kWindowTitle));
    m_registry->retranslate();
    for (const auto& [menu, titleId] : m_popups)
        menu->setTitle(m_app.LoadText(titleId));
    for (QAction* language : {action(commands::kSelectChinese), action(commands::kSelectEnglish)}) {
        language->setChecked(language ==
                             action(commands::kSelectChinese + m_app.state().languageIndex()));
    }
    menuBar()->update();
    m_colorBar->applyLanguage();
    m_penBar->setWindowTitle(m_app.LoadText(text::kPenBarCaption));
    m_qtLanguage.apply(m_app.state().languageIndex());
    statusBar()->clearMessage();
    refreshStatus();
}

void CMainFrame::switchLanguage(int languageIndex) {
    m_app.state().setLanguageIndex(languageIndex);
    m_app.WriteLanguage(languageIndex);  // a failed write keeps the language for this run
    applyLanguage();
}

void CMainFrame::setStatusPanes(const view::StatusPanes& panes) {
    for (std::size_t i = 0; i < panes.size(); ++i) {
        if (panes[i].unchanged) continue;
        m_panes[i]->setText(QString::fromStdString(view::formatPane(panes[i], m_app.state())));
    }
}

void CMainFrame::showPrompt(const QString& text) {
    knitgrid::showPrompt(this, m_app.state(), text);
}

bool CMainFrame::confirmClose() {
    if (m_frame.m_saved) return true;
    QMessageBox box(
        QMessageBox::Question, m_app.LoadText(text::kPrompt),
        m_app.LoadText(text::kSaveChangesPrompt) + QString::fromStdString(m_frame.m_currentName),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    switch (box.exec()) {
        case QMessageBox::Yes:
            runCommand(commands::kSaveHly);
            return m_frame.m_saved;
        case QMessageBox::No:
            return true;
        default:
            return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    try {
        m_app.closeDocument();
    } catch (const common::FileError& e) {
        showPrompt(QString::fromStdString(e.what()));
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    if (mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().constFirst().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
    event->acceptProposedAction();
    // One document: the first file dropped is the one opened.
    openFile(urls.constFirst().toLocalFile());
}

}  // namespace knitgrid
