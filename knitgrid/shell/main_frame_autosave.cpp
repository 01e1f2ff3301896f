// Autosave of the window's document and, at start-up, the offer of work a
// run that did not end cleanly left behind.
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/recovery_io.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/shell/autosave_writer.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {
namespace {

// Answers the recovery question without asking ("recover" or "discard"), for
// runs with nobody at the screen (the end-to-end test of recovery).
const char* const kAnswerVariable = "KNIT_RECOVERY_ANSWER";
const char* const kTimeFormat = "yyyy-MM-dd HH:mm";
// Beside the sets, for those that could not be read.
const char* const kUnreadableFolder = "unreadable";

enum class RecoveryAnswer { Recover, Discard, Later };

int layerItem(int activeLayer) {
    switch (activeLayer) {
        case kRubberLayer:
            return commands::kRubberLayerItem;
        case kComboLayer:
            return commands::kComboLayerItem;
        default:
            return commands::kPatternLayerItem;
    }
}

// "Recover the unsaved work of NAME from TIME?" with Recover (the default)
// and Discard, in the session's language.
RecoveryAnswer askToRecover(QWidget* parent, const CKnitgridApp& app,
                            const RecoveryRecord& record) {
    const AppState& state = app.state();
    const QString when =
        QDateTime::fromSecsSinceEpoch(record.savedAt).toString(QLatin1String(kTimeFormat));
    QMessageBox box(
        QMessageBox::Question, app.LoadText(text::kPrompt),
        QString::fromStdString(formatText(state.LoadText(text::kRecoverQuestion),
                                          {recoveredName(state, record), when.toStdString()})),
        QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("recoveryQuestion"));
    QPushButton* recover =
        box.addButton(app.LoadText(text::kRecoverButton), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(app.LoadText(text::kDiscardButton), QMessageBox::DestructiveRole);
    box.setDefaultButton(recover);
    box.exec();
    // A question closed without an answer keeps the work for the next start.
    if (box.clickedButton() == recover) return RecoveryAnswer::Recover;
    if (box.clickedButton() == discard) return RecoveryAnswer::Discard;
    return RecoveryAnswer::Later;
}

}  // namespace

void CMainFrame::createAutosave() {
    m_autosave = new AutosaveWriter(
        m_app.document(), [this] { return !m_frame.m_saved; }, this);
    installEventFilter(m_autosave);
    m_autosave->setPostponed([this] { return !m_view->engine().selection().empty(); });
    connect(m_view, &CKnitgridView::documentChanged, m_autosave, &AutosaveWriter::documentChanged);
    // Every edit and every document command records a step, undo and redo
    // move through them: each is a change the next autosave writes.
    EditHistory& history = m_app.document().m_history;
    history.onChanged = [this, frameHook = std::move(history.onChanged)] {
        if (frameHook) frameHook();
        m_autosave->documentChanged();
    };
    connect(m_autosave, &AutosaveWriter::writeFinished, this, [this] {
        if (m_autosave->lastError().isEmpty()) return;
        statusBar()->showMessage(
            QString::fromStdString(formatText(m_app.state().LoadText(text::kAutosaveFailed),
                                              {m_autosave->lastError().toStdString()})));
    });
}

void CMainFrame::offerRecoveryWhenShown(const QString& thenOpen) {
    QTimer::singleShot(0, this, [this, thenOpen] {
        offerRecovery();
        if (!thenOpen.isEmpty()) openFile(thenOpen);
    });
}

void CMainFrame::offerRecovery() {
    const QByteArray preset = qgetenv(kAnswerVariable).toLower();
    // Newest first; after a recovery the rest wait for the next start.
    for (recovery::SetLock& set : m_autosave->claimAbandonedSets()) {
        RecoveryLoad load = loadRecoveryFiles(set.folder(), set.stem());
        if (!load.work) {
            // Kept aside, not removed: a newer program's files, or a disk
            // that failed for a moment, may still hold the work.
            const std::filesystem::path aside = set.folder() / kUnreadableFolder;
            set.moveSetTo(aside);
            showPrompt(QString::fromStdString(formatText(
                m_app.state().LoadText(text::kRecoveryKeptAside), {aside.string(), load.error})));
            continue;
        }
        RecoveryAnswer answer = preset == "recover" ? RecoveryAnswer::Recover
                                : preset == "discard"
                                    ? RecoveryAnswer::Discard
                                    : askToRecover(this, m_app, load.work->record);
        if (answer == RecoveryAnswer::Later) return;
        if (answer == RecoveryAnswer::Discard) {
            set.removeSet();
            continue;
        }
        takeRecoveredWork(std::move(*load.work));
        m_autosave->adopt(std::move(set));
        return;
    }
}

void CMainFrame::takeRecoveredWork(RecoveredWork work) {
    const int layer = work.record.activeLayer;
    applyRecoveredWork(m_app.document(), std::move(work));
    // The work was never saved: it keeps its file (or none) and the mark.
    m_frame.m_currentName = m_app.document().m_fileTitle;
    m_frame.m_saved = false;
    m_autosave->documentChanged();
    m_colorBar->refresh();
    chooseLayer(layerItem(layer));
    showFitted();
    refreshViews();
    refreshUndoActions();
    refreshTitle();
}

}  // namespace knitgrid
