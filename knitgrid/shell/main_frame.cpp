#include "knitgrid/shell/main_frame.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

#include "common/errors.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/document/ui/size_dlg.h"
#include "knitgrid/shell/knitgrid_app.h"

namespace knitgrid {
namespace {

const char* const kWindowTitle = "TarvoPaintKZ V1.2";
const char* const kHlySuffix = "hly";
const char* const kHlyPattern = "*.hly";

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A Qt name filter: the description as the user reads it, then the patterns.
QString nameFilter(const std::string& description, const std::string& patterns) {
    return qt(description) + QStringLiteral(" (") + qt(patterns).replace(u';', u' ') +
           QStringLiteral(")");
}

QStringList nameFilters(const std::string& tableFilter) {
    QStringList filters;
    for (const FileFilterEntry& entry : splitFileFilter(tableFilter)) {
        filters << nameFilter(entry.description, entry.patterns);
    }
    return filters;
}

std::filesystem::path toPath(const QString& file) {
    return std::filesystem::path(file.toStdU16String());
}

}  // namespace

CMainFrame::CMainFrame(CKnitgridApp& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    m_frame.m_currentName = app.state().LoadText(text::kUnnamed);
    m_sizeLine = new QLabel(this);
    m_sizeLine->setObjectName(QStringLiteral("sizeLine"));
    m_sizeLine->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_sizeLine);
    createMenus();
    m_app.document().onUpdateAllViews = [this] { refreshSizeLine(); };
    applyLanguage();
}

void CMainFrame::createMenus() {
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    auto add = [this](const char* name, void (CMainFrame::*handler)()) {
        QAction* action = m_fileMenu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_newFile = add("newFile", &CMainFrame::OnFileNew);
    m_fileMenu->addSeparator();
    m_importHly = add("importHly", &CMainFrame::OnImportHly);
    m_saveHly = add("saveHly", &CMainFrame::OnSaveHly);
    m_saveHly->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_saveAsHly = add("saveAsHly", &CMainFrame::OnSaveAsHly);
    m_fileMenu->addSeparator();
    m_exit = m_fileMenu->addAction(QString(), this, &QWidget::close);
    m_exit->setObjectName(QStringLiteral("exit"));
}

void CMainFrame::applyLanguage() {
    setWindowTitle(QLatin1String(kWindowTitle));
    m_fileMenu->setTitle(m_app.LoadText(text::kFileMenu));
    m_newFile->setText(m_app.LoadText(text::kNewFileMenu));
    m_importHly->setText(m_app.LoadText(text::kImportHlyMenu));
    m_saveHly->setText(m_app.LoadText(text::kSaveHlyMenu));
    m_saveAsHly->setText(m_app.LoadText(text::kSaveAsHlyMenu));
    m_exit->setText(m_app.LoadText(text::kExitMenu));
    refreshSizeLine();
}

void CMainFrame::refreshSizeLine() {
    const CKnitgridDoc& doc = m_app.document();
    if (!doc.hasPicture()) {
        m_sizeLine->clear();
        return;
    }
    m_sizeLine->setText(qt(
        formatText(m_app.state().LoadText(text::kFileSize),
                   {static_cast<long long>(doc.m_width), static_cast<long long>(doc.m_height)})));
}

void CMainFrame::showPrompt(const QString& text) {
    knitgrid::showPrompt(this, m_app.state(), text);
}

void CMainFrame::OnFileNew() {
    AppState& state = m_app.state();
    CSizeDlg dialog(state, state.m_defaultWidth, state.m_defaultHeight, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog has refused what cannot be held; the document checks again.
    SizeCheck check = m_app.document().NewFile(dialog.gridWidth(), dialog.gridHeight());
    if (check == SizeCheck::OutOfRange) {
        showPrompt(qt(formatText(state.LoadText(text::kSizeOutOfRange),
                                 {1LL, static_cast<long long>(kMaxSide)})));
    } else if (check == SizeCheck::TooLarge) {
        showPrompt(qt(formatText(state.LoadText(text::kSizeTooLarge),
                                 {static_cast<long long>(kMaxGridCells)})));
    }
}

std::optional<std::filesystem::path> CMainFrame::askSavePath(const std::string& suggestedName) {
    const std::string filterName = m_app.state().LoadText(text::kHlyFilterName);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(QLatin1String(kHlySuffix));
    dialog.setNameFilter(nameFilter(formatText("*.hly(%s)", {filterName}), kHlyPattern));
    dialog.selectFile(qt(suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return toPath(dialog.selectedFiles().constFirst());
}

void CMainFrame::showSaveOutcome(const SaveOutcome& outcome) {
    if (outcome.spacingWarning) showPrompt(m_app.LoadText(text::kSpacingWarning));
    switch (outcome.status) {
        case SaveStatus::NoPicture:
            showPrompt(m_app.LoadText(text::kNoBitmap));
            break;
        case SaveStatus::Failed:
            showPrompt(qt(outcome.error));
            break;
        case SaveStatus::Saved:
        case SaveStatus::Cancelled:
        case SaveStatus::NothingToWrite:
            break;
    }
}

void CMainFrame::OnSaveHly() {
    auto ask = [this](const std::string& name) { return askSavePath(name); };
    showSaveOutcome(SaveHly(m_app.document(), m_frame, ask));
}

void CMainFrame::OnSaveAsHly() {
    auto ask = [this](const std::string& name) { return askSavePath(name); };
    showSaveOutcome(SaveAsHly(m_app.document(), m_frame, ask));
}

void CMainFrame::OnImportHly() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(QLatin1String(kHlySuffix));
    dialog.setNameFilters(nameFilters(m_app.state().LoadText(text::kHlyOpenFilter)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    showImportOutcome(
        ImportHly(m_app.document(), m_frame, toPath(dialog.selectedFiles().constFirst())));
    refreshSizeLine();
}

void CMainFrame::showImportOutcome(const ImportOutcome& outcome) {
    switch (outcome.status) {
        case ImportStatus::Imported:
            break;
        case ImportStatus::FileError:
            showPrompt(qt(outcome.error));
            break;
        case ImportStatus::BadFile:
            showPrompt(m_app.LoadText(text::kBadHlyFile) + u'\n' + qt(outcome.error));
            break;
    }
}

bool CMainFrame::confirmClose() {
    if (m_frame.m_saved) return true;
    QMessageBox box(QMessageBox::Question, m_app.LoadText(text::kPrompt),
                    m_app.LoadText(text::kSaveChangesPrompt) + qt(m_frame.m_currentName),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    switch (box.exec()) {
        case QMessageBox::Yes:
            OnSaveHly();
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
        showPrompt(qt(e.what()));
    }
    event->accept();
}

}  // namespace knitgrid
