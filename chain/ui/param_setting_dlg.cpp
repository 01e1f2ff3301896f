#include "chain/ui/param_setting_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chain/ui/jac_param_warning.h"
#include "chain/ui/valve_modify_dlg.h"

namespace chain {
namespace {

constexpr int kValveListWidth = 460;
constexpr int kValveListHeight = 420;
constexpr int kEditWidth = 64;
constexpr int kRowPadding = 6;
enum ValveColumn { kNumberColumn, kNameColumn, kStateColumn, kAngleColumn, kValveColumns };

// The rubber grid: the four actions across, IN and OUT down.
constexpr int kRubberActions = 4;
constexpr int kFirstRubberSlot = 10;
// The labelled values stand in two columns of four.
constexpr int kValuesPerColumn = 4;
constexpr int kSelectorColumns = 6;  // "Jac Base Angle：" spans 1C .. 1F

// Rows of the grid of edits, top to bottom.
enum GridRow {
    kSelectorHeadingRow,
    kSelectorLabelRow,
    kSelectorEditRow,
    kRubberHeadingRow,
    kRubberLabelRow,
    kRubberInRow,
    kRubberOutRow,
    kValuesGapRow,
    kFirstValueRow,
    kBottomRow = kFirstValueRow + kValuesPerColumn,
};
constexpr int kHeadingGap = 32;
constexpr int kValuesGap = 16;

QLabel* heading(ParamGroup group, QWidget* parent) {
    auto* label = new QLabel(qtText(paramGroupHeading(group)), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QString cellText(const QTableWidget* list, int row, int column) {
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

CParamSettingDlg::CParamSettingDlg(const ParamSettings& settings, int machineType, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_machineType(machineType) {
    setWindowTitle(QStringLiteral("Parameters Setting"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CParamSettingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CParamSettingDlg::reject);

    auto* columns = new QHBoxLayout;
    columns->addWidget(buildParamEdits());
    columns->addWidget(buildValveList());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

QLineEdit* CParamSettingDlg::addEdit(std::size_t index, const std::string& text) {
    const ParamSlotRule& rule = paramSlotTable()[index];
    auto* edit = new QLineEdit(QString::fromStdString(text), this);
    edit->setObjectName(QStringLiteral("edit%1").arg(rule.editId));
    edit->setFixedWidth(kEditWidth);
    edit->setVisible(isParamShown(rule, m_machineType));
    m_edits[index] = edit;
    return edit;
}

QLabel* CParamSettingDlg::addLabel(const ParamSlotRule& rule) {
    auto* label = new QLabel(qtText(paramLabel(rule, m_machineType)), this);
    label->setObjectName(QStringLiteral("label%1").arg(rule.editId));
    label->setVisible(isParamShown(rule, m_machineType));
    return label;
}

QWidget* CParamSettingDlg::buildParamEdits() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    const auto& table = paramSlotTable();
    const ParamTexts texts = paramTextsOf(m_settings.params);
    int selectorColumn = 0;
    int valueRow = 0;
    grid->addWidget(heading(ParamGroup::JacBaseAngle, panel), kSelectorHeadingRow, 0, 1,
                    kSelectorColumns);
    grid->addWidget(heading(ParamGroup::MainRingleAngle, panel), kSelectorHeadingRow,
                    kSelectorColumns, 1, 3);
    grid->addWidget(heading(ParamGroup::RubberAngle, panel), kRubberHeadingRow, 0, 1,
                    kSelectorColumns);
    for (std::size_t index = 0; index < table.size(); ++index) {
        const ParamSlotRule& rule = table[index];
        QLineEdit* edit = addEdit(index, texts[index]);
        switch (rule.group) {
            case ParamGroup::JacBaseAngle:
            case ParamGroup::MainRingleAngle:
                // One column per needle selector, label above its edit.
                grid->addWidget(addLabel(rule), kSelectorLabelRow, selectorColumn);
                grid->addWidget(edit, kSelectorEditRow, selectorColumn++);
                break;
            case ParamGroup::RubberAngle: {
                const int offset = rule.slot - kFirstRubberSlot;
                const int column = 1 + offset % kRubberActions;
                const int row = kRubberInRow + offset / kRubberActions;
                if (row == kRubberInRow) grid->addWidget(addLabel(rule), kRubberLabelRow, column);
                if (offset % kRubberActions == 0)
                    grid->addWidget(new QLabel(qtText(rule.row), panel), row, 0);
                grid->addWidget(edit, row, column);
                break;
            }
            case ParamGroup::MachineValue: {
                // Two columns of labelled values under the rubber angles.
                const int row = kFirstValueRow + valueRow % kValuesPerColumn;
                const int column = valueRow / kValuesPerColumn * 3;
                grid->addWidget(addLabel(rule), row, column, 1, 2, Qt::AlignRight);
                grid->addWidget(edit, row, column + 2);
                ++valueRow;
                break;
            }
        }
    }
    grid->setRowMinimumHeight(kRubberHeadingRow, kHeadingGap);
    grid->setRowMinimumHeight(kValuesGapRow, kValuesGap);
    grid->setRowStretch(kBottomRow, 1);
    return panel;
}

QWidget* CParamSettingDlg::buildValveList() {
    m_valveList = new QTableWidget(kValveCount, kValveColumns, this);
    m_valveList->setObjectName(QStringLiteral("valveList1211"));
    m_valveList->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("气阀名称"),
                                            QStringLiteral("状态"), QStringLiteral("角度")});
    m_valveList->verticalHeader()->hide();
    m_valveList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    m_valveList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_valveList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_valveList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_valveList->setShowGrid(true);
    m_valveList->setFixedWidth(kValveListWidth);
    m_valveList->setMinimumHeight(kValveListHeight);
    const int quarter = kValveListWidth / 4;
    for (int column : {kNumberColumn, kStateColumn, kAngleColumn})
        m_valveList->setColumnWidth(column, quarter - 40);
    m_valveList->setColumnWidth(kNameColumn, quarter + 100);

    for (int i = 0; i < kValveCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const ValveRow row = valveRowOf(i, m_settings.valveEntries[at], m_settings.valveNames[at]);
        const std::string* texts[kValveColumns] = {&row.number, &row.name, &row.state, &row.angle};
        for (int column = 0; column < kValveColumns; ++column)
            m_valveList->setItem(i, column,
                                 new QTableWidgetItem(QString::fromStdString(*texts[column])));
    }
    connect(m_valveList, &QTableWidget::doubleClicked, this,
            &CParamSettingDlg::modifySelectedValve);
    return m_valveList;
}

void CParamSettingDlg::modifySelectedValve() {
    const QModelIndexList selected = m_valveList->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.front().row();
    CValveModifyDlg dlg(cellText(m_valveList, row, kNameColumn),
                        cellText(m_valveList, row, kStateColumn),
                        cellText(m_valveList, row, kAngleColumn), this);
    if (dlg.exec() != QDialog::Accepted) return;
    m_valveList->item(row, kNameColumn)->setText(dlg.valveName());
    m_valveList->item(row, kStateColumn)->setText(dlg.ioText());
    m_valveList->item(row, kAngleColumn)->setText(dlg.angleText());
}

void CParamSettingDlg::accept() {
    ParamTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_edits[i]->text().toStdString();
    MachineParams params = m_settings.params;
    if (const auto refused = takeBackParamTexts(texts, m_machineType, params)) {
        showChainWarning(this, paramRangeMessage());
        QLineEdit* edit = m_edits[static_cast<std::size_t>(*refused)];
        edit->setFocus();
        edit->selectAll();
        return;
    }
    m_settings.params = params;
    for (int i = 0; i < kValveCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const ValveRow row{{},
                           cellText(m_valveList, i, kNameColumn).toStdString(),
                           cellText(m_valveList, i, kStateColumn).toStdString(),
                           cellText(m_valveList, i, kAngleColumn).toStdString()};
        takeBackValveRow(row, m_settings.valveEntries[at], m_settings.valveNames[at]);
    }
    QDialog::accept();
}

}  // namespace chain
