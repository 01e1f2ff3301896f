// The file commands of the chain editor: "Open...", "Save...", "Mode
// Import..." and "Mode Save...". The choosers are Qt's; reading, writing and
// the rules about what may be saved are the editor's.

#include <QFileDialog>

#include "chain/controls/report_list.h"
#include "chain/model/chain_texts.h"
#include "chain/model/mode_file.h"
#include "chain/ui/chain_dlg.h"
#include "chain/ui/chain_widgets.h"

namespace chain {
namespace {

// A filter as the chooser lists it: the label the technicians know, then
// the pattern the chooser matches (hidden from view).
QString nameFilter(std::string_view label, std::string_view pattern) {
    return qText(label) + QStringLiteral(" (") + qText(pattern) + QLatin1Char(')');
}

// Mode files: the one filter "Mode File(*.mod)" matching "*.mod".
QString modeFilter() {
    return nameFilter("Mode File(*.mod)", "*.mod");
}

std::filesystem::path toPath(const QString& file) {
    return std::filesystem::path(file.toStdU16String());
}

// Shows a chooser; returns the chosen path, empty on Cancel.
QString runChooser(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void prepareSaveChooser(QFileDialog& dialog, const QString& filter, const QString& suffix) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without asking, as the machine's tools do.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
}

}  // namespace

void CChainDlg::showFileError(const std::string& error) {
    showChainMessage(
        this, qText(text::kFileErrorMessage) + QLatin1Char('\n') + QString::fromStdString(error));
}

void CChainDlg::onOpen() {
    FileSession& files = m_editor.files();
    QStringList filters;
    for (const FileFilter& filter : kOpenFilters)
        filters << nameFilter(filter.label, filter.pattern);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(files.openPreselectedFilter() - 1));
    dialog.setDefaultSuffix(qText(files.openDefaultExtension()));
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();

    const std::filesystem::path path =
        chosen.isEmpty() ? std::filesystem::path() : toPath(chosen.first());
    if (!mayOpen(path)) return;
    showOpened(m_editor.openChosenFile(path), path);
}

// What a file read by "Open..." (or named on the command line) brought, on
// screen; its values outside their fields' ranges are listed once.
void CChainDlg::showOpened(const FileSession::OpenResult& result,
                           const std::filesystem::path& path) {
    if (!result.error.empty()) {
        showFileError(result.error);
        return;
    }
    if (!result.kind) return;
    switch (*result.kind) {
        case FileKind::Chain:
            rebuildStepRows();
            afterStepShown(false);
            break;
        case FileKind::Catalogue:
            rebuildStepRows();
            afterStepShown(true);
            break;
        case FileKind::Action:
            showActionList();
            break;
        case FileKind::Settings:
            updatePanels();
            break;
    }
    if (m_editor.currentStep() != 0) m_stepList->highlightRow(m_editor.currentStep() - 1);
    setFileName(path);
    if (!result.outOfRange.empty())
        showChainMessage(this, QString::fromStdString(result.outOfRange));
}

void CChainDlg::onSave() {
    QFileDialog dialog(this);
    prepareSaveChooser(dialog, nameFilter(kSaveFilter.label, kSaveFilter.pattern),
                       qText(kSaveDefaultExtension));
    const QString file = runChooser(dialog);
    if (file.isEmpty()) return;
    const ChainEditor::CatalogueSave save = m_editor.saveCatalogue(toPath(file), fieldTexts());
    if (save.fieldRefusal) reportRefusal(*save.fieldRefusal);  // the save goes on
    switch (save.result.status) {
        case FileSession::SaveStatus::Incomplete:
            showChainMessage(this, QString::fromStdString(save.result.error));
            break;
        case FileSession::SaveStatus::Failed:
            showFileError(save.result.error);
            break;
        case FileSession::SaveStatus::Saved:
            setFileName(toPath(file));
            break;
        case FileSession::SaveStatus::NothingChosen:
            break;
    }
}

void CChainDlg::onModeImport() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(modeFilter());
    dialog.setDefaultSuffix(QString::fromLatin1(kModeDefaultExtension));
    const QString file = runChooser(dialog);
    if (file.isEmpty()) return;
    importModePath(toPath(file));
}

void CChainDlg::importModePath(const std::filesystem::path& path) {
    const int at = m_editor.currentStep();
    const int before = m_editor.program().stepCount;
    const ChainEditor::ModeImport outcome = m_editor.importModeFile(path);
    if (!outcome.error.empty()) {
        showFileError(outcome.error);
        return;
    }
    if (outcome.refusal != EditRefusal::None) {
        reportEditRefusal(outcome.refusal);
        return;
    }
    // The imported steps' rows go in after the current step's row.
    for (int i = 0; i < m_editor.program().stepCount - before; ++i)
        m_stepList->insertItem(at + i, qText(m_editor.stepRowText(at + i)));
    // The highlight follows the step shown, so that "Del" acts on it.
    if (m_editor.currentStep() != 0) m_stepList->highlightRow(m_editor.currentStep() - 1);
    showStepPanel();
}

void CChainDlg::onModeSave() {
    QFileDialog dialog(this);
    prepareSaveChooser(dialog, modeFilter(), QString::fromLatin1(kModeDefaultExtension));
    const QString file = runChooser(dialog);
    if (file.isEmpty()) return;
    const std::string error = m_editor.saveModeFile(toPath(file));
    if (!error.empty()) {
        showFileError(error);
        return;
    }
    setFileName(toPath(file));
}

}  // namespace chain
