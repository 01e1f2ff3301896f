/*
 * Builds one check box per control column and keeps m_flags as the state the boxes show. A toggle
 * writes its column into m_flags, then showFlags copies all the flags back to the boxes, so a
 * change that one flag causes in others becomes visible at once.
 */
#include "knitgrid/view/ui/control_area_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"

namespace knitgrid::view {
namespace {

constexpr int kBoxesPerRow = 4;

// The label of a control column: fixed names, or a text of the language.
struct ControlLabel {
    const char* fixed;
    int textId;
};
// Indexed by control column, so the order must match that of the flags. A null fixed name selects
// textId; otherwise textId is ignored.
constexpr std::array<ControlLabel, kControlColumns> kLabels = {{
    {"R1", 0},
    {"R2", 0},
    {"R3", 0},
    {"R4", 0},
    {"R5", 0},
    {"R6", 0},
    {"R7", 0},
    {"R8", 0},
    {nullptr, text::kRubberName},
    {"PH1", 0},
    {"PH2", 0},
    {"PH3", 0},
    {nullptr, text::kBlowName},
    {nullptr, text::kSlow1Name},
    {nullptr, text::kSlow2Name},
    {nullptr, text::kSlow3Name},
}};

}  // namespace

CControlAreaDlg::CControlAreaDlg(const AppState& app, QWidget* parent) : QDialog(parent) {
    setWindowTitle(loadText(app, text::kControlAreaCaption));
    auto* grid = new QGridLayout;
    for (int column = 0; column < kControlColumns; ++column) {
        const ControlLabel& label = kLabels[static_cast<std::size_t>(column)];
        QString name = label.fixed ? QString::fromLatin1(label.fixed) : loadText(app, label.textId);
        auto* box = new QCheckBox(name, this);
        box->setObjectName(QStringLiteral("control%1").arg(column));
        connect(box, &QCheckBox::toggled, this, [this, column](bool on) {
            m_flags.set(column, on);
            showFlags();
        });
        // Fills the grid row by row: column 9 (PH1) lands in row 2, second place.
        grid->addWidget(box, column / kBoxesPerRow, column % kBoxesPerRow);
        m_boxes[static_cast<std::size_t>(column)] = box;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(okCancelButtons(this, app));
}

void CControlAreaDlg::showFlags() {
    for (int column = 0; column < kControlColumns; ++column) {
        QCheckBox* checkBox = box(column);
        // Without the blocker, setChecked would emit toggled for a box that changes and re-enter
        // the handler that called this method.
        QSignalBlocker quiet(checkBox);
        checkBox->setChecked(m_flags.isSet(column));
    }
}

}  // namespace knitgrid::view
