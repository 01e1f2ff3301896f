/*
 * Fits whatever colours it is given into a combo box of two entries and reports the index of the
 * selected one. The dialog keeps no copy of the choice: chosenEntry reads the combo box when
 * asked.
 */
#include "knitgrid/document/ui/rubber_color_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/color_combo_box.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"

namespace knitgrid {
namespace {

constexpr std::size_t kRubberEntries = 2;
constexpr std::array<Color, kRubberEntries> kPresetColors = {rgb(0, 0, 0), rgb(255, 255, 255)};

}  // namespace

CRubberColorDlg::CRubberColorDlg(const AppState& app, std::span<const Color> pictureColors,
                                 QWidget* parent)
    : QDialog(parent), m_combo(new CBSColorComboBox(app.languageIndex(), this)) {
    setWindowTitle(loadText(app, text::kRubberAssignCaption));
    m_combo->setObjectName(QStringLiteral("colors"));
    // From here to the blank item the count is brought to two: no colours become the two presets,
    // three lose the third, and one is followed by a blank. The span may point at the presets
    // because they are static.
    if (pictureColors.empty()) pictureColors = kPresetColors;
    if (pictureColors.size() > kRubberEntries) pictureColors = pictureColors.first(kRubberEntries);
    m_combo->AddItems(pictureColors, true);
    if (pictureColors.size() < kRubberEntries) m_combo->AddBlankItem();
    m_combo->setCurrentIndex(0);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(loadText(app, text::kSelectLabel), this));
    row->addWidget(m_combo, 1);
    row->addWidget(new QLabel(loadText(app, text::kDistributeToRubber), this));

    QDialogButtonBox* buttons = okCancelButtons(this, app);

    // The row was made without a parent; adding it to this layout hands over its ownership.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

int CRubberColorDlg::chosenEntry() const {
    return m_combo->currentIndex();
}

}  // namespace knitgrid
