// Command routing and the handlers of the main window's own commands.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/document/ui/size_dlg.h"
#include "knitgrid/shell/about_dlg.h"
#include "knitgrid/shell/chain_launcher.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/main_frame_checks.h"
#include "knitgrid/view/ui/knitgrid_view.h"

#include "common/errors.h"

namespace knitgrid {
namespace {

namespace vc = view::command;

// Turns a command id into an action of the main window and carries out the file commands.
// registerHandlers fills a table from ids to member functions; runCommand ends any open mouse
// stroke, looks the id up there, then tries bars, languages, exit, checks and last the view, and
// finally refreshes marks and title. Handlers that replace the document ask about unsaved changes
// first, change it inside recorded(), and only then report the outcome. The path dialogs share
// remembered folders under the keys "hly" and "bmp".
const char* const kHlySuffix = "hly";
const char* const kHlyPattern = "*.hly";
const char* const kBmpSuffix = "bmp";
const char* const kBmpPattern = "*.bmp";

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A Qt name filter: the description as the user reads it, then the patterns.
QString nameFilter(const std::string& description, const std::string& patterns) {
    // Qt wants the patterns of one filter separated by spaces, while the text table uses
    // semicolons: "Images" with "*.a;*.b" becomes "Images (*.a *.b)".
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

// Goes through UTF-16 so that a file name outside the system's narrow character set reaches the
// path unchanged.
std::filesystem::path toPath(const QString& file) {
    return std::filesystem::path(file.toStdU16String());
}

// The open dialog of an existing file of one kind, its filters from the text
// table, opening in `folder`; nothing when the user cancels.
std::optional<std::filesystem::path> askFileToOpen(QWidget* parent, const char* suffix,
                                                   const std::string& tableFilter,
                                                   const QString& folder) {
    QFileDialog dialog(parent);
    dialog.setDirectory(folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Hides the patterns in the list the user sees; the filter string must still carry them, as
    // the dialog filters by them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(QLatin1String(suffix));
    dialog.setNameFilters(nameFilters(tableFilter));
    // The empty check guards constFirst() below, which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return toPath(dialog.selectedFiles().constFirst());
}

}  // namespace

// Opens the file-local helper to the window's other sources; OnOpen builds its filters with it.
QStringList fileNameFilters(const std::string& tableFilter) {
    return nameFilters(tableFilter);
}

// runCommand asks this table before anything else, so an id entered here never reaches the bars,
// the checks or the view. That is how the frame puts a dialog in front of a view command.
void CMainFrame::registerHandlers() {
    m_handlers = {
        {commands::kNewFile, &CMainFrame::OnFileNew},
        {commands::kImportPatternBmp, &CMainFrame::OnImportPatternBmp},
        {commands::kImportRubberBmp, &CMainFrame::OnImportRubberBmp},
        {commands::kImportHly, &CMainFrame::OnImportHly},
        {commands::kSaveBmp, &CMainFrame::OnSaveBmp},
        {commands::kSaveHly, &CMainFrame::OnSaveHly},
        {commands::kSaveAsHly, &CMainFrame::OnSaveAsHly},
        {commands::kImportPicture, &CMainFrame::OnImportPicture},
        {commands::kExportPicture, &CMainFrame::OnExportPicture},
        {commands::kColorConfig, &CMainFrame::OnColorConfig},
        {commands::kMachineType, &CMainFrame::OnMachineType},
        {commands::kFileSizeReset, &CMainFrame::OnFileSizeReset},
        {commands::kSetRepeat, &CMainFrame::OnSetRepeat},
        {commands::kChainSet, &CMainFrame::OnChainSet},
        {commands::kAbout, &CMainFrame::OnAbout},
        {commands::kPrint, &CMainFrame::OnFilePrint},
        {commands::kPrintPreview, &CMainFrame::OnFilePrintPreview},
        {commands::kPrintSetup, &CMainFrame::OnFilePrintSetup},
        {commands::kOpen, &CMainFrame::OnOpen},
        {vc::kZoomIn, &CMainFrame::OnZoomIn},
        {vc::kZoomOut, &CMainFrame::OnZoomOut},
        {commands::kPatternLayerItem, &CMainFrame::OnPatternLayer},
        {commands::kRubberLayerItem, &CMainFrame::OnRubberLayer},
        {commands::kComboLayerItem, &CMainFrame::OnComboLayer},
        {commands::kKeyboardHelp, &CMainFrame::OnKeyboardHelp},
        // The view's commands that need a dialog first (isDialogViewCommand):
        // the frame takes them before the view sees them.
        {vc::kMold, &CMainFrame::OnMold},
        {vc::kMoldFill, &CMainFrame::OnMoldFill},
        {vc::kText, &CMainFrame::OnAddText},
        {vc::kControlArea, &CMainFrame::OnControlArea},
        {vc::kColourSwap, &CMainFrame::OnColorSwap},
        {vc::kColourReplace, &CMainFrame::OnColorReplace},
    };
}

// These are the six ids that end the table in registerHandlers; keep the two lists in step. The
// zoom ids are view commands in that table too, but they open no dialog and so do not belong here.
bool CMainFrame::isDialogViewCommand(int id) {
    switch (id) {
        case vc::kMold:
        case vc::kMoldFill:
        case vc::kText:
        case vc::kControlArea:
        case vc::kColourSwap:
        case vc::kColourReplace:
            return true;
        default:
            return false;
    }
}

namespace {

// Commands of the window that only show something: a floating block stays.
bool onlyShows(int id) {
    // An id missing from this list has the floating block committed before its handler runs, even
    // if the user then cancels the handler's dialog.
    return id == commands::kAbout || id == commands::kKeyboardHelp || id == commands::kPrintSetup;
}

}  // namespace

// Ends the gesture before committing, so a stroke still in progress is complete when the floating
// block is put down. Does nothing while there is no view. openFile calls it as well, since a file
// can arrive without a command.
void CMainFrame::settleSelection() {
    if (m_view == nullptr) return;
    m_view->engine().endGesture();
    m_view->engine().commitSelection();
}

// The first branch that knows the id wins, so the order of the tests is the order of precedence.
// Returns false only when the id falls through to the view and the view does not take it.
bool CMainFrame::runCommand(int id) {
    // A command given while a mouse button still draws (its key pressed
    // during the stroke) finds the stroke finished and recorded first.
    if (m_view != nullptr) m_view->engine().endGesture();
    bool taken = true;
    if (Handler handler = m_handlers.value(id, nullptr)) {
        // The window's own commands work on the whole document or file.
        if (!onlyShows(id)) settleSelection();
        (this->*handler)();
    } else if (m_bars.contains(id)) {
        toggleBar(id);
    } else if (id == commands::kSelectChinese || id == commands::kSelectEnglish) {
        // The language index is the distance from kSelectChinese: 0 for Chinese, and for English
        // the gap between the two ids. Renumbering either id changes the index passed on.
        switchLanguage(id - commands::kSelectChinese);
    } else if (id == commands::kExit) {
        // Control comes back here whether or not the window agreed to close, so the refresh steps
        // below still run.
        close();
    } else if (m_checks->command(id)) {
    } else {
        // The framework's new-document, undo and pane keys have no handler: a
        // new document here would drop the picture without asking.
        taken = m_view->command(id);
    }
    // These run after each command, taken or not. The title shows m_frame.m_saved, so it has to be
    // refreshed after the handler had its chance to change that flag.
    refreshCheckMarks();
    noteCleanState();
    refreshTitle();
    return taken;
}

// Leaving either the question about unsaved changes or the size dialog returns before the document
// is touched.
void CMainFrame::OnFileNew() {
    if (!askBeforeReplacing()) return;
    AppState& state = m_app.state();
    CSizeDlg dialog(state, state.m_defaultWidth, state.m_defaultHeight, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog has refused what cannot be held; the document checks again.
    SizeCheck check = SizeCheck::Ok;
    // The lambda's bool tells only success from refusal; check carries the reason out, to choose
    // the message below.
    bool made = recorded(text::kStepNewFile, true, [&] {
        check = m_app.document().NewFile(dialog.gridWidth(), dialog.gridHeight());
        return check == SizeCheck::Ok;
    });
    if (made) {
        // A blank picture in no file: nothing to save yet, and Save asks for a name.
        m_frame.m_currentName = m_app.document().m_fileTitle;
        m_frame.m_saved = true;
    }
    if (check == SizeCheck::OutOfRange) {
        showSizeRefusal(text::kSizeOutOfRange);
    } else if (check == SizeCheck::TooLarge) {
        showSizeRefusal(text::kSizeTooLarge);
    } else {
        showFitted();
    }
}

// Passed as a callback to SaveHly and SaveAsHly. Gives nothing when the dialog is cancelled and
// also when the user declines to replace an existing file: the dialog is not offered a second
// time.
std::optional<std::filesystem::path> CMainFrame::askSavePath(const std::string& suggestedName) {
    const std::string filterName = m_app.state().LoadText(text::kHlyFilterName);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // setOptions replaces the whole set of options, so both flags go in one call. Qt's own
    // overwrite question is off because the box below asks instead.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(QLatin1String(kHlySuffix));
    // With the filter name "Pattern" the description is "*.hly(Pattern)" and the whole filter
    // "*.hly(Pattern) (*.hly)"; the last pair of parentheses is the one Qt filters by.
    dialog.setNameFilter(nameFilter(formatText("*.hly(%s)", {filterName}), kHlyPattern));
    dialog.setDirectory(lastFolder("hly"));
    // A picture not yet in a pattern file is offered beside the picture it came from.
    const std::string& picture = m_app.document().m_bmpPath;
    if (m_app.document().m_hlyPath.empty() && !picture.empty()) {
        dialog.setDirectory(QFileInfo(qt(picture)).absolutePath());
    }
    dialog.selectFile(qt(suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    // The dialog's own question is in Qt's language; ours is in the session's.
    if (QFileInfo::exists(chosen)) {
        QMessageBox box(QMessageBox::Question, m_app.LoadText(text::kPrompt),
                        qt(formatText(m_app.state().LoadText(text::kReplaceExistingFile),
                                      {QDir::toNativeSeparators(chosen).toStdString()})),
                        QMessageBox::Yes | QMessageBox::No, this);
        // Pressing Enter without reading keeps the existing file.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) return std::nullopt;
    }
    std::filesystem::path path = toPath(chosen);
    // Reached only once the path is final, so a declined replacement leaves the remembered folder
    // as it was. The HLY open dialog starts in the same folder.
    rememberFolder("hly", path);
    return path;
}

// Warnings come first and do not depend on the status, so one save can show a warning and then an
// error.
void CMainFrame::showSaveOutcome(const SaveOutcome& outcome) {
    if (outcome.spacingWarning) {
        showPrompt(m_app.LoadText(text::kSpacingWarning));
        m_checks->showProblems(CheckKind::Spacing);
    }
    if (outcome.noSlotWarning) {
        showPrompt(m_app.LoadText(text::kNoSlotSaveWarning));
        // With both warnings the two prompts appear, but only the spacing problems are listed, so
        // the second list does not replace the first.
        if (!outcome.spacingWarning) m_checks->showProblems(CheckKind::NoSlot);
    }
    switch (outcome.status) {
        case SaveStatus::NoPicture:
            showPrompt(m_app.LoadText(text::kNoBitmap));
            break;
        case SaveStatus::Failed:
            // A structured file error is preferred, because it can be worded in the session's
            // language; the plain error string is the fallback.
            showPrompt(outcome.fileError ? fileErrorText(m_app.state(), *outcome.fileError)
                                         : qt(outcome.error));
            break;
        // Silent outcomes. The save handlers act on Saved alone, so the other two leave the clean
        // states and the recent files untouched.
        case SaveStatus::Saved:
        case SaveStatus::Cancelled:
        case SaveStatus::NothingToWrite:
            break;
    }
}

// The name dialog opens only if SaveHly calls the callback. OnSaveAsHly follows the same steps
// around SaveAsHly, so a change to what happens after a save belongs in both.
void CMainFrame::OnSaveHly() {
    auto ask = [this](const std::string& name) { return askSavePath(name); };
    SaveOutcome outcome = SaveHly(m_app.document(), m_frame, ask);
    showSaveOutcome(outcome);
    if (outcome.status == SaveStatus::Saved) {
        // The file now holds this state; states saved before may differ from it.
        forgetCleanStates();
        noteRecentFile();
    }
}

void CMainFrame::OnSaveAsHly() {
    auto ask = [this](const std::string& name) { return askSavePath(name); };
    SaveOutcome outcome = SaveAsHly(m_app.document(), m_frame, ask);
    showSaveOutcome(outcome);
    if (outcome.status == SaveStatus::Saved) {
        // The file now holds this state; states saved before may differ from it.
        forgetCleanStates();
        noteRecentFile();
    }
}

// Asks about unsaved changes before the file dialog, because importHlyFile itself does not ask.
// The folder is remembered even if the import then fails.
void CMainFrame::OnImportHly() {
    if (!askBeforeReplacing()) return;
    if (std::optional<std::filesystem::path> path = askFileToOpen(
            this, kHlySuffix, m_app.state().LoadText(text::kHlyOpenFilter), lastFolder("hly"))) {
        rememberFolder("hly", *path);
        if (importHlyFile(*path)) showFitted();
    }
}

// The caller must already have settled unsaved changes, as OnImportHly and openFile do. The file
// is read first and applied afterwards, so a cancelled read never touches the document. Returns
// true only for a completed import; fitting the view is left to the caller.
bool CMainFrame::importHlyFile(const std::filesystem::path& path) {
    std::optional<HlyFileRead> read = readHlyInBackground(path);
    if (!read) return false;  // cancelled: the open pattern stays as it was
    ImportOutcome outcome;
    bool imported = recorded(text::kStepImportHly, true, [&] {
        // Moves the contents out, so read must not be used after this step.
        outcome = applyHlyFile(m_app.document(), m_frame, path, std::move(*read));
        return outcome.status == ImportStatus::Imported;
    });
    // The document now is what its file holds.
    if (imported) {
        m_frame.m_saved = true;
        noteCleanState();
    }
    // A failed import passes through here too: the message is shown and the bar and views are
    // refreshed before the method returns false.
    showImportOutcome(outcome);
    // The file brings its own colour table: the bar shows it at once.
    m_colorBar->refresh();
    refreshViews();
    if (outcome.status != ImportStatus::Imported) return false;
    noteRecentFile();
    return true;
}

void CMainFrame::showImportOutcome(const ImportOutcome& outcome) {
    switch (outcome.status) {
        case ImportStatus::Imported:
            break;
        case ImportStatus::FileError:
            showPrompt(outcome.fileError ? fileErrorText(m_app.state(), *outcome.fileError)
                                         : qt(outcome.error));
            break;
        case ImportStatus::BadFile:
            // The translated sentence comes first and the detail from the reader follows on its
            // own line.
            showPrompt(m_app.LoadText(text::kBadHlyFile) + u'\n' + qt(outcome.error));
            break;
    }
}

// Serves the pattern and the rubber import. The folder is stored as soon as a file is chosen,
// before anyone has tried to read it.
std::optional<std::filesystem::path> CMainFrame::askBitmapToOpen() {
    std::optional<std::filesystem::path> path = askFileToOpen(
        this, kBmpSuffix, m_app.state().LoadText(text::kBmpOpenFilter), lastFolder("bmp"));
    if (path) rememberFolder("bmp", *path);
    return path;
}

// Unlike askSavePath, this leaves DontConfirmOverwrite unset, so the file dialog itself asks
// before an existing file is chosen.
std::optional<std::filesystem::path> CMainFrame::askBitmapSavePath() {
    const std::string filterName = m_app.state().LoadText(text::kBmpFilterName);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(QLatin1String(kBmpSuffix));
    dialog.setNameFilter(nameFilter(formatText("*.bmp(%s)", {filterName}), kBmpPattern));
    dialog.setDirectory(lastFolder("bmp"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    std::filesystem::path chosen = toPath(dialog.selectedFiles().constFirst());
    rememberFolder("bmp", chosen);
    return chosen;
}

// The arguments must match the placeholders of each text: the range message takes two numbers, 1
// and kMaxSide, the cell limit takes one. Other ids, which resizing may return, are shown without
// arguments.
void CMainFrame::showSizeRefusal(int textId) {
    const AppState& state = m_app.state();
    if (textId == text::kSizeOutOfRange) {
        showPrompt(qt(formatText(state.LoadText(textId), {1LL, static_cast<long long>(kMaxSide)})));
    } else if (textId == text::kSizeTooLarge) {
        showPrompt(qt(formatText(state.LoadText(textId), {static_cast<long long>(kMaxGridCells)})));
    } else {
        showPrompt(m_app.LoadText(textId));
    }
}

// An empty result needs no further message from the caller: a file error or a refusal has been
// shown here, and a cancelled read stays silent on purpose.
std::optional<LoadedBitmap> CMainFrame::readPatternBitmap(const std::filesystem::path& path) {
    BitmapLoad load;
    try {
        std::optional<BitmapLoad> read = loadBitmapInBackground(path);
        if (!read) return std::nullopt;  // cancelled: the open pattern stays as it was
        load = std::move(*read);
    } catch (const common::FileError& e) {
        showPrompt(fileErrorText(m_app.state(), e));
        return std::nullopt;
    }
    if (!load.loaded) showPrompt(m_app.LoadText(load.refusalText));
    // The explicit move is needed because a member of a local variable is not moved by a plain
    // return. After a refusal it passes on the empty optional.
    return std::move(load.loaded);
}

// Copies a bitmap into the open grid, so a picture must exist; openBitmapAsNewPattern is the route
// that makes a grid of the bitmap's size first.
bool CMainFrame::importPatternBitmapFile(const std::filesystem::path& path) {
    if (!m_app.document().hasPicture()) {
        showPrompt(m_app.LoadText(text::kNoNewFile));
        return false;
    }
    std::optional<LoadedBitmap> loaded = readPatternBitmap(path);
    if (!loaded) return false;
    PatternImportResult result;
    recorded(text::kStepImportPatternBmp, true, [&] {
        result = importPatternBitmap(m_app.document(), *loaded);
        return true;
    });
    // Too many colours is a warning, not a failure: the import stands, the document is marked
    // unsaved and the caller gets true.
    if (result.tooManyColors) showPrompt(m_app.LoadText(text::kTooManyColors));
    layersChanged(ColorsChanged::Yes);
    return true;
}

void CMainFrame::OnAbout() {
    CAboutDlg dialog(m_app.state(), this);
    dialog.exec();
}

void CMainFrame::OnChainSet() {
    ChainStart start = startChainEditor(m_app.state().programDirectory());
    if (!start.started) {
        showPrompt(qt(formatText(m_app.state().LoadText(text::kChainNotFound),
                                 {start.program.toStdString()})));
    }
}

}  // namespace knitgrid
