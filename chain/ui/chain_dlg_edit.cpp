// Undo and redo, the changed mark and the title, Esc and closing, and the
// files named on the command line.

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "chain/controls/color_list_ctrl.h"
#include "chain/model/chain_texts.h"
#include "chain/model/mode_file.h"
#include "chain/ui/chain_dlg.h"
#include "chain/ui/chain_widgets.h"

namespace chain {
namespace {

std::filesystem::path commandLinePath(const QString& file) {
    // UTF-16 in, so that the path class converts to the platform's own encoding and names outside
    // ASCII survive.
    return std::filesystem::path(file.toStdU16String());
}

QString commandText(std::string_view command, std::string_view step) {
    if (step.empty()) return qText(command);
    return qText(command) + QLatin1Char(' ') + QString::fromStdString(std::string(step));
}

bool isModeFileName(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".mod" || extension == ".MOD";
}

}  // namespace

// The titles carry the name of the step each command would act on, so this has to run after
// whatever changes the history or the modified state.
void CChainDlg::updateEditState() {
    m_undoAction->setText(commandText(text::kUndoMenu, m_editor.undoName()));
    m_undoAction->setEnabled(m_editor.canUndo());
    m_redoAction->setText(commandText(text::kRedoMenu, m_editor.redoName()));
    m_redoAction->setEnabled(m_editor.canRedo());
    // Qt shows the mark where the title holds "[*]", which is why setFileName puts that
    // placeholder into both forms of the title.
    setWindowModified(m_editor.modified());
}

void CChainDlg::setFileName(const std::filesystem::path& path) {
    m_fileName = QString::fromStdU16String(path.filename().u16string());
    const QString caption = qText(text::kDialogCaption);
    if (m_fileName.isEmpty()) {
        setWindowTitle(caption + QStringLiteral("[*]"));
    } else {
        setWindowTitle(m_fileName + QStringLiteral("[*]") + qText(text::kTitleSeparator) + caption);
    }
}

// After undo or redo the whole program may differ: every list, field and
// panel is shown again, with the step and group of the restored state.
void CChainDlg::showWholeProgram() {
    rebuildStepRows();
    // Steps count from 1 and rows from 0: step 3 highlights row 2, and step 0 gives -1, no row.
    m_stepList->highlightRow(m_editor.currentStep() - 1);
    showStepPanel();
    showActionList();
    m_valveName->clear();
}

// Typing not yet taken over is undone first, as in any text field.
void CChainDlg::onUndo() {
    // A true result means that typed text was dropped; that uses up this Undo, and the next one
    // reaches the program's history.
    if (revertFocusedField()) return;
    if (m_editor.undo()) showWholeProgram();
}

void CChainDlg::onRedo() {
    // The result is ignored on purpose: unlike in onUndo, dropping typed text does not use up the
    // command.
    revertFocusedField();
    if (m_editor.redo()) showWholeProgram();
}

bool CChainDlg::revertFocusedField() {
    QWidget* focused = focusWidget();
    for (const FieldRule& rule : fieldTable()) {
        QLineEdit* edit = fieldEdit(rule.id);
        if (edit != focused) continue;
        const QString held = QString::fromStdString(m_editor.fieldText(rule.id));
        // Compared before setText overwrites the typed text. A focused field that still shows the
        // held value returns false, so Undo goes on to the program.
        const bool typed = edit->text() != held;
        edit->setText(held);
        edit->selectAll();
        return typed;
    }
    return false;
}

bool CChainDlg::takeOverForClosing() {
    // Cleared first, so that a refusal left from an earlier edit cannot block this attempt.
    m_refused = false;
    commitFocusedField();
    if (m_refused) return false;
    const std::optional<FieldRefusal> refusal = m_editor.takeOverFields(fieldTexts());
    if (!refusal) return true;
    reportRefusal(*refusal);
    return false;
}

bool CChainDlg::closeAllowed() {
    // The fields come first: a value still being typed then counts in modified(), and a refused
    // one stops the closing before any question is asked.
    return takeOverForClosing() && unsavedChangesSettled(text::kClosePrompt);
}

bool CChainDlg::mayOpen(const std::filesystem::path& path) {
    // Only a catalogue needs the question; other kinds, and names of no known kind, pass straight
    // through.
    if (fileKindFromName(path.filename().string()) != FileKind::Catalogue) return true;
    return takeOverForClosing() && unsavedChangesSettled(text::kOpenCataloguePrompt);
}

bool CChainDlg::unsavedChangesSettled(std::string_view prompt) {
    if (!m_editor.modified()) return true;
    QMessageBox box(QMessageBox::Question, qText(kMessageCaption), qText(prompt),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Save)->setText(qText(text::kSaveAnswer));
    box.button(QMessageBox::Discard)->setText(qText(text::kDiscardAnswer));
    box.button(QMessageBox::Cancel)->setText(qText(text::kCancelAnswer));
    box.setDefaultButton(QMessageBox::Save);
    // Esc in the box counts as Cancel, which ends in the default case and keeps the window and
    // program as they are.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            // "Save..." runs to its end; the window closes (or the file
            // opens) only when the program was written.
            onSave();
            return !m_editor.modified();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void CChainDlg::reject() {
    // QDialog routes Esc here; without the base call the dialog simply stays open.
    if (closeAllowed()) QDialog::reject();
}

void CChainDlg::openFiles(const QStringList& files) {
    for (const QString& file : files) {
        const std::filesystem::path path = commandLinePath(file);
        // Tested first, because a mode file is inserted after the current step instead of being
        // opened, so mayOpen is not asked.
        if (isModeFileName(path)) {
            importModePath(path);
        } else if (fileKindFromName(path.filename().string())) {
            // Declining skips this file alone; the loop carries on with the next name.
            if (mayOpen(path)) showOpened(m_editor.openFile(path), path);
        } else {
            showChainMessage(this, qText(text::kUnknownFileKind) + file);
        }
    }
}

}  // namespace chain
