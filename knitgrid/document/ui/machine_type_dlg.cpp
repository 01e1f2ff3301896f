/*
 * Offers the machine types as radio buttons and keeps the current result in m_machineType,
 * translating between types and button ids through machine_type_dialog.
 */
#include "knitgrid/document/ui/machine_type_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "knitgrid/document/resize.h"
#include "knitgrid/document/ui/dialog_buttons.h"

namespace knitgrid {
namespace {

struct MachineButton {
    int id;
    const char* label;
};
constexpr MachineButton kMachineButtons[] = {
    {machine_type_dialog::kButton5F, "5F机型"},
    {machine_type_dialog::kButton6F, "6F机型"},
    {machine_type_dialog::kButton8F, "8F机型"},
};

}  // namespace

CMachineTypeDlg::CMachineTypeDlg(int machineType, QWidget* parent)
    : QDialog(parent), m_buttons(new QButtonGroup(this)), m_machineType(machineType) {
    setWindowTitle(QStringLiteral("机型"));
    auto* layout = new QVBoxLayout(this);
    for (const MachineButton& entry : kMachineButtons) {
        auto* button = new QRadioButton(QString::fromUtf8(entry.label), this);
        button->setObjectName(QString::fromUtf8(entry.label));
        // The id given here is what idClicked later passes to machineTypeOf, and what
        // m_buttons->button looks up for the preselection.
        m_buttons->addButton(button, entry.id);
        layout->addWidget(button);
    }
    // A type without a button leaves all of them unchecked, and machineType() keeps returning that
    // value until a click. Checking a button from code does not raise idClicked, so the
    // preselection leaves m_machineType alone.
    if (std::optional<int> selected = machine_type_dialog::buttonFor(machineType))
        m_buttons->button(*selected)->setChecked(true);
    connect(m_buttons, &QButtonGroup::idClicked, this,
            [this](int id) { m_machineType = machine_type_dialog::machineTypeOf(id); });

    QDialogButtonBox* buttons =
        okCancelButtons(this, QStringLiteral("确定"), QStringLiteral("取消"));
    layout->addWidget(buttons);
}

}  // namespace knitgrid
