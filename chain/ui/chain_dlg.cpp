// The chain editor's window: start-up, showing the editor's state, the
// window's own events (Enter, Esc, closing, the context menu).

#include "chain/ui/chain_dlg.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "chain/controls/color_list_ctrl.h"
#include "chain/model/chain_texts.h"
#include "chain/model/control_tips.h"
#include "chain/ui/about_dlg.h"
#include "chain/ui/chain_widgets.h"

namespace chain {

CChainDlg::CChainDlg(int machineType, std::filesystem::path startDirectory, QWidget* parent)
    : QDialog(parent), m_editor(machineType), m_startDirectory(std::move(startDirectory)) {
    setFileName({});
    setWindowIcon(chainProgramIcon());
    setFont(chainDialogFont());
    buildMenus();

    auto* columns = new QHBoxLayout;
    columns->addWidget(buildLeftColumn());
    columns->addWidget(buildMiddleColumn(), 1);
    columns->addWidget(buildRightColumn());
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(m_menuBar);
    outer->addLayout(columns);

    // Enter in a field moves the focus here, which commits the field left.
    m_enterButton = makeButton(1208, text::kEnterButton);
    m_enterButton->setDefault(true);
    m_enterButton->hide();
    connect(m_enterButton, &QPushButton::clicked, this, &CChainDlg::commitFocusedField);

    applyColours();
    applyMachineType();
    for (std::size_t s = 0; s < m_switches.size(); ++s)
        m_switches[s]->setBackground(kPanelColours[0]);
    for (QWidget* w : m_offsetWidgets)
        w->hide();
    displayFields();
    m_valveNameMessage = QString::fromStdString(m_editor.loadValveNames(m_startDirectory));
    m_editor.setHistoryListener([this] { updateEditState(); });
    updateEditState();
}

CChainDlg::~CChainDlg() {
    // Fields losing the focus while the window goes away commit nothing.
    for (QLineEdit* edit : m_fields)
        edit->removeEventFilter(this);
}

void CChainDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // The missing valve name file is announced once the window stands.
    if (!m_valveNameMessage.isEmpty()) {
        QTimer::singleShot(0, this, [this] { showChainMessage(this, m_valveNameMessage); });
    }
}

FieldTexts CChainDlg::fieldTexts() const {
    FieldTexts texts;
    for (const FieldRule& rule : fieldTable())
        texts[fieldIndex(rule.id)] = fieldEdit(rule.id)->text().toStdString();
    return texts;
}

// Every field with its value; a value read from a file that lies outside the
// field's range shows in red, and the tooltip says so.
void CChainDlg::displayFields() {
    // A field disabled while it has the focus passes it on: that is no edit.
    const QScopedValueRollback<bool> showing(m_committing, true);
    const QColor normalText = palette().color(QPalette::Text);
    for (const FieldRule& rule : fieldTable()) {
        QLineEdit* edit = fieldEdit(rule.id);
        edit->setText(QString::fromStdString(m_editor.fieldText(rule.id)));
        edit->setEnabled(m_editor.fieldEnabled(rule.id));
        const bool outOfRange = m_editor.fieldOutOfRange(rule.id);
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Text, outOfRange ? QColor(Qt::red) : normalText);
        edit->setPalette(colours);
        edit->setToolTip(QString::fromStdString(
            fieldToolTip(rule.id, outOfRange, m_editor.fieldValue(rule.id))));
    }
}

void CChainDlg::fillSettingRows(CColorListCtrl* list, const SettingRow* rows, int count) {
    for (int r = 0; r < count; ++r) {
        list->setItemText(r, 0, QString::fromStdString(rows[r].name.text));
        list->setItemText(r, 1, QString::fromStdString(rows[r].number.text));
        list->SetCellColor(r, 0, rows[r].name.colour);
        list->SetCellColor(r, 1, rows[r].number.colour);
    }
}

void CChainDlg::showSwitches() {
    const StepView view = m_editor.stepView();
    for (std::size_t s = 0; s < m_switches.size(); ++s)
        m_switches[s]->setBackground(view.switchBackgrounds[s]);
}

// The step panel after the editor showed a step: feeder and yarn-finger
// lists, direction, jac source, the picker fields, switches and all fields.
void CChainDlg::showStepPanel() {
    // Hiding the OFFSET row while one of its fields has the focus passes the
    // focus on before the fields show the step: that is no edit to commit.
    const QScopedValueRollback<bool> showing(m_committing, true);
    const StepView view = m_editor.stepView();
    fillSettingRows(m_feederList, view.feeders.data(), kFeederCount);
    fillSettingRows(m_yarnList, view.yarns.data(), kYarnCount);
    m_direction->setText(qText(view.directionText));
    m_jacSource->setText(qText(view.jacSourceText));
    for (QWidget* w : m_offsetWidgets)
        w->setVisible(view.offsetFieldsShown);
    showSwitches();
    updatePanels();
    displayFields();
}

// The action list of the shown group with its colours and timing warnings.
void CChainDlg::showActionList() {
    const std::vector<ActionRow> rows = m_editor.actionRows();
    m_actionList->deleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r =
            m_actionList->insertItem(static_cast<int>(i), QString::fromStdString(rows[i].air.text));
        m_actionList->setItemText(r, 1, QString::fromStdString(rows[i].io.text));
        m_actionList->setItemText(r, 2, QString::fromStdString(rows[i].angle.text));
        m_actionList->SetCellColor(r, 0, rows[i].air.colour);
        m_actionList->SetCellColor(r, 1, rows[i].io.colour);
        m_actionList->SetCellColor(r, 2, rows[i].angle.colour);
    }
    displayFields();
    updatePanels();
}

void CChainDlg::rebuildStepRows() {
    m_stepList->deleteAllItems();
    for (int row = 0; row < m_editor.program().stepCount; ++row)
        m_stepList->insertItem(row, qText(m_editor.stepRowText(row)));
}

void CChainDlg::afterStepShown(bool actionGroupListed) {
    showStepPanel();
    if (actionGroupListed) showActionList();
}

void CChainDlg::listActionGroup(int groupNumber) {
    if (!isValidActionGroup(groupNumber)) return;
    m_editor.listActionGroup(groupNumber - 1);
    showActionList();
}

void CChainDlg::showValveName(int valveNumber) {
    m_valveName->setText(isValidValve(valveNumber) ? QString::fromStdString(std::string(
                                                         m_editor.program().valveName(valveNumber)))
                                                   : QString());
}

void CChainDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        m_enterButton->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Esc only takes back what was typed into the field; it never closes
        // the window (and with it the program).
        event->accept();
        revertFocusedField();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CChainDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addSeparator();
    if (!m_aboutAction->text().isEmpty()) menu.addAction(m_aboutAction);
    menu.exec(event->globalPos());
}

void CChainDlg::showAbout() {
    CAboutDlg about(this);
    about.exec();
}

}  // namespace chain
