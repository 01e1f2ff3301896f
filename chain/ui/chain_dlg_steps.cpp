// The step panel of the chain editor: committing fields, the total needle
// count, the step list and its buttons, switches, direction, jac source and
// the feeder and yarn-finger settings.

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "chain/controls/color_list_ctrl.h"
#include "chain/model/chain_texts.h"
#include "chain/model/editor_messages.h"
#include "chain/ui/chain_dlg.h"
#include "chain/ui/chain_widgets.h"

namespace chain {
namespace {

// Focus that leaves for another window (a message box, a menu) is not the
// technician leaving the field.
bool leavesTheField(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

// A field claims Ctrl+Z and Ctrl+Y for its own typing; with nothing typed
// to take back they undo and redo the program's changes instead.
bool leavesShortcutToWindow(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (edit == nullptr) return false;
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo) ||
                      key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
                      key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
    return (undo && !edit->isUndoAvailable()) || (redo && !edit->isRedoAvailable());
}

}  // namespace

bool CChainDlg::eventFilter(QObject* watched, QEvent* event) {
    if (leavesShortcutToWindow(watched, event)) return true;
    if (event->type() == QEvent::FocusOut && !m_committing &&
        leavesTheField(static_cast<QFocusEvent*>(event))) {
        commitFieldOf(watched);
    }
    return QDialog::eventFilter(watched, event);
}

// Commits the field whose edit `edit` is, by its own rule (the total needle
// count asks first; the step number is only shown); nothing for another widget.
std::optional<FieldId> CChainDlg::commitFieldOf(const QObject* edit) {
    for (const FieldRule& rule : fieldTable()) {
        if (fieldEdit(rule.id) != edit) continue;
        if (rule.id == FieldId::TotalNeedles) {
            commitTotalNeedles();
        } else if (rule.id != FieldId::Step) {
            commitField(rule.id);
        }
        return rule.id;
    }
    return std::nullopt;
}

void CChainDlg::reportRefusal(const FieldRefusal& refusal) {
    // The focus going back to the refused field commits no other field.
    const bool committing = m_committing;
    m_committing = true;
    m_refused = true;
    showChainMessage(this, QString::fromStdString(fieldRangeMessage(refusal)));
    QLineEdit* edit = fieldEdit(refusal.field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    // When Tab or a click left the field, the line edit's own focus-out
    // handling runs after this and drops the selection: select again once
    // the event is done, so that typing replaces the restored value.
    // When Tab moved the focus on, the move completes after this handler:
    // the focus is taken back once it has.
    QTimer::singleShot(0, edit, [this, edit] {
        const bool wasCommitting = m_committing;
        m_committing = true;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        m_committing = wasCommitting;
    });
    m_committing = committing;
}

void CChainDlg::reportEditRefusal(EditRefusal refusal) {
    const std::string_view message = refusalMessage(refusal);
    if (!message.empty()) showChainMessage(this, qText(message));
}

void CChainDlg::commitField(FieldId id) {
    m_committing = true;
    const std::optional<FieldRefusal> refusal = m_editor.commitField(id, fieldTexts());
    if (refusal) {
        displayFields();  // the left field's old value is back
        reportRefusal(*refusal);
    } else if (id == FieldId::ShownGroup || id == FieldId::Act) {
        // The editor lists the group named in "Act" with or without a step.
        showActionList();
    } else {
        displayFields();
        if (id >= FieldId::Track1 && id <= FieldId::Track6) updatePanels();
    }
    m_committing = false;
}

void CChainDlg::commitTotalNeedles() {
    m_committing = true;
    const ChainEditor::TotalNeedleChange change = m_editor.beginTotalNeedleChange(fieldTexts());
    if (change.refusal) {
        displayFields();
        reportRefusal(*change.refusal);
    } else if (change.changed) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, qText(text::kNeedleChangeCaption), qText(text::kNeedleChangeQuestion),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        const bool stepsFollow = answer == QMessageBox::Yes;
        const std::vector<int> held =
            m_editor.finishTotalNeedleChange(change.oldCount, stepsFollow);
        if (stepsFollow && m_editor.currentStep() != 0) showStepPanel();
        displayFields();
        updatePanels();
        const std::string heldMessage = heldNeedlesMessage(held);
        if (!heldMessage.empty()) showChainMessage(this, QString::fromStdString(heldMessage));
    }
    m_committing = false;
}

// Enter: the field being edited is committed as if it had been left; the
// window stays open.
void CChainDlg::commitFocusedField() {
    QWidget* focused = focusWidget();
    const std::optional<FieldId> committed = commitFieldOf(focused);
    if (committed && focusWidget() == focused) fieldEdit(*committed)->selectAll();
}

// --- Step list ---------------------------------------------------------------

void CChainDlg::onStepClicked(int row) {
    m_editor.selectStep(row);
    if (row >= 0) afterStepShown(true);
}

void CChainDlg::onStepKey(bool down) {
    if (auto row = m_editor.stepKey(down)) {
        m_stepList->highlightRow(*row);
        afterStepShown(true);
    }
}

void CChainDlg::onPreviousStep() {
    m_stepList->setFocus();
    if (auto row = m_editor.previousStep()) {
        m_stepList->highlightRow(*row);
        afterStepShown(true);
    }
}

void CChainDlg::onNextStep() {
    m_stepList->setFocus();
    if (auto row = m_editor.nextStep()) {
        m_stepList->highlightRow(*row);
        afterStepShown(true);
    }
}

void CChainDlg::onAddStep() {
    if (const std::optional<int> code = OnPosition()) {
        int row = -1;
        const EditRefusal refusal = m_editor.addStep(*code, m_stepList->selectedRow(), &row);
        if (refusal != EditRefusal::None) {
            reportEditRefusal(refusal);
        } else {
            m_stepList->insertItem(row, qText(m_editor.stepRowText(row)));
            m_stepList->highlightRow(row);
            afterStepShown(true);
        }
    }
    m_stepList->setFocus();
}

void CChainDlg::onStepDoubleClicked(int row) {
    const std::optional<int> code = OnPosition();
    if (!code) return;
    if (row < 0) {
        // Empty space: a new step at the end, left without highlight.
        int added = -1;
        const EditRefusal refusal = m_editor.addStep(*code, -1, &added);
        if (refusal != EditRefusal::None) {
            reportEditRefusal(refusal);
            return;
        }
        m_stepList->insertItem(added, qText(m_editor.stepRowText(added)));
        m_stepList->highlightRow(-1);
        afterStepShown(true);
        return;
    }
    m_editor.changeStepPosition(row, *code);
    m_stepList->setItemText(row, 0, qText(m_editor.stepRowText(row)));
}

void CChainDlg::onDeleteStep() {
    const int selected = m_stepList->selectedRow();
    if (selected < 0) return;
    const std::optional<int> highlighted = m_editor.deleteStep(selected);
    m_stepList->deleteItem(selected);
    m_stepList->highlightRow(highlighted.value_or(-1));
    m_stepList->setFocus();
    afterStepShown(true);
}

void CChainDlg::onCopySteps() {
    const std::optional<StepCopyRequest> request = OnStepCopy();
    if (!request) return;
    const EditRefusal refusal = m_editor.copySteps(request->from, request->to, request->copyTo);
    if (refusal != EditRefusal::None) {
        reportEditRefusal(refusal);
        return;
    }
    const int count = request->to - request->from + 1;
    for (int i = 0; i < count; ++i) {
        const int row = request->copyTo - 1 + i;
        m_stepList->insertItem(row, qText(m_editor.stepRowText(row)));
    }
    // The shown step stays the same record, wherever the copies went.
    if (m_editor.currentStep() != 0) m_stepList->highlightRow(m_editor.currentStep() - 1);
    showStepPanel();
}

// --- Switches, direction, jac source ------------------------------------------

void CChainDlg::onSwitchClicked(Switch which) {
    m_editor.toggleSwitch(which);
    showSwitches();
    updatePanels();
}

void CChainDlg::onDirectionClicked() {
    // The direction label takes no focus: what is typed is taken over first,
    // as a menu command does, before the step is shown again.
    commitFocusedField();
    const std::optional<int> direction = OnDirection(m_editor.directionInEdit());
    if (!direction) return;
    m_editor.setDirection(*direction);
    if (m_editor.currentStep() == 0) {
        m_direction->setText(qText(m_editor.stepView().directionText));
        return;
    }
    // The direction decides the picker fields and which positions of the
    // step's feeders, yarn fingers and actions are too close to a picker.
    afterStepShown(true);
}

void CChainDlg::onJacSourceClicked() {
    const std::optional<int> source = OnJacSource(m_editor.jacSourceInEdit());
    if (!source) return;
    m_editor.setJacSource(*source);
    m_jacSource->setText(qText(m_editor.stepView().jacSourceText));
}

// --- Feeder and yarn-finger settings --------------------------------------------

void CChainDlg::editFeeder(int row) {
    if (!m_editor.canEditFeeder(row)) return;
    const ChainStep& step =
        m_editor.program().steps[static_cast<std::size_t>(m_editor.currentStep() - 1)];
    const std::optional<YarnSetting> setting =
        OnYarnSetting(qText(text::kFeederSettingLabel), qText(feederRowName(row)),
                      step.feeders[static_cast<std::size_t>(row)]);
    if (setting && m_editor.setFeeder(row, *setting)) afterStepShown(true);
}

void CChainDlg::editYarn(int row) {
    if (!m_editor.canEditYarn(row)) return;
    const ChainStep& step =
        m_editor.program().steps[static_cast<std::size_t>(m_editor.currentStep() - 1)];
    const std::optional<YarnSetting> setting = OnYarnSetting(
        QString(), qText(yarnRowName(row)), step.yarns[static_cast<std::size_t>(row)]);
    if (setting && m_editor.setYarn(row, *setting)) afterStepShown(true);
}

}  // namespace chain
