/*
 * Runs the mode library dialog around one ModeEditor that the list, the enlarged area and the menu
 * commands share. File commands go through runFileOperation(), which shows a refusal or a file
 * error, and then refresh the widgets: fillList() for the names, modeChanged() for the picture.
 * The refresh also follows a failure, so the widgets show whatever the editor holds by then. Only
 * accept() fills m_taken, so a cancelled dialog leaves takenMode() empty.
 */
#include "knitgrid/view/ui/mode_dlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <system_error>

#include "common/errors.h"
#include "knitgrid/commands/desktop_text_ids.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/view/ui/mode_area.h"
#include "knitgrid/view/ui/new_mode_dlg.h"

namespace knitgrid::view {
namespace {

constexpr int kListMinWidth = 160;

}  // namespace

// The CModeArea constructor already reads the editor's picture, so m_editor must be declared
// before m_area in the class; the declaration order decides which is built first.
CModeDlg::CModeDlg(const AppState& app, int listPosition, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_editor(modeFolder(app.programDirectory())),
      m_list(new QListWidget(this)),
      m_area(new CModeArea(m_editor, this)) {
    setWindowTitle(loadText(app, text::kModeCaption));
    m_list->setObjectName(QStringLiteral("modes"));
    m_list->setMinimumWidth(kListMinWidth);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(loadText(app, text::kFileMenu));
    QAction* newAction = file->addAction(loadText(app, text::kNew), this, &CModeDlg::newMode);
    newAction->setObjectName(QStringLiteral("new"));
    // Open brings a mode file from anywhere into the library.
    QAction* openAction =
        file->addAction(loadText(app, text::kModeOpen), this, &CModeDlg::openModeFile);
    openAction->setObjectName(QStringLiteral("open"));
    QAction* save = file->addAction(loadText(app, text::kModeSave), this, &CModeDlg::saveMode);
    save->setObjectName(QStringLiteral("save"));

    // The area keeps its own fixed size, and the scroll area shows bars once a mode outgrows it.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumSize(CModeArea::kMinSide + 4, CModeArea::kMinSide + 4);

    auto* row = new QHBoxLayout;
    row->addWidget(scroll, 1);
    row->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(row, 1);
    layout->addWidget(okCancelButtons(this, app));

    // Opening comes first because the list and the area show what the editor holds afterwards. The
    // area sized itself before this, so it needs modeChanged() again.
    runFileOperation([this, listPosition] { return m_editor.open(listPosition); });
    fillList();
    m_area->modeChanged();
    connect(m_list, &QListWidget::currentRowChanged, this, &CModeDlg::selectEntry);
}

// The operation returns 0 for success or the text id of a refusal. Exceptions other than FileError
// pass through to the caller.
template <typename Operation>
void CModeDlg::runFileOperation(Operation operation) {
    try {
        int refusal = operation();
        if (refusal != 0) showPrompt(this, m_app, loadText(m_app, refusal));
    } catch (const common::FileError& error) {
        showPrompt(this, m_app, fileErrorText(m_app, error));
    }
}

void CModeDlg::fillList() {
    // Without the blocker, clear() and setCurrentRow() would emit currentRowChanged and run
    // selectEntry() in the middle of the rebuild.
    QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const std::string& name : m_editor.names())
        m_list->addItem(QString::fromStdString(name));
    if (m_editor.listPosition() >= 0) m_list->setCurrentRow(m_editor.listPosition());
}

void CModeDlg::selectEntry(int row) {
    runFileOperation([this, row] { return m_editor.select(row); });
    m_area->modeChanged();
}

void CModeDlg::newMode() {
    CNewModeDlg dialog(m_app, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog has checked the size and the name already.
    runFileOperation([this, &dialog] {
        return m_editor.newMode(dialog.modeWidth(), dialog.modeHeight(), dialog.modeName());
    });
    // The list is not refilled here; saveMode() does that.
    m_area->modeChanged();
}

void CModeDlg::openModeFile() {
    QStringList filters;
    // Turns each entry into Qt's filter form: a description "Modes" with patterns "*.a;*.b"
    // becomes "Modes (*.a *.b)", and the entries are then joined with ";;".
    for (const FileFilterEntry& entry : splitFileFilter(m_app.LoadText(text::kModeFileFilter))) {
        filters << QString::fromStdString(entry.description) + QStringLiteral(" (") +
                       QString::fromStdString(entry.patterns).replace(u';', u' ') + u')';
    }
    QString chosen = QFileDialog::getOpenFileName(this, loadText(m_app, text::kOpenModeCaption),
                                                  QString(), filters.join(QStringLiteral(";;")));
    if (chosen.isEmpty()) return;
    runFileOperation([this, &chosen] {
        // Building the path from UTF-16 keeps characters that a narrow system encoding could lose.
        return m_editor.addFile(std::filesystem::path(chosen.toStdU16String()));
    });
    fillList();
    m_area->modeChanged();
}

void CModeDlg::saveMode() {
    runFileOperation([this] {
        // A fresh installation has no mode folder yet.
        std::error_code ignored;
        // The error code overload reports a failure without a filesystem_error, which
        // runFileOperation() would not catch.
        std::filesystem::create_directories(m_editor.currentPath().parent_path(), ignored);
        m_editor.save();
        return 0;
    });
    fillList();
}

void CModeDlg::accept() {
    // Taken before QDialog::accept() ends the dialog, so the result is in place when the caller
    // reads takenMode().
    m_taken = m_editor.take();
    QDialog::accept();
}

}  // namespace knitgrid::view
