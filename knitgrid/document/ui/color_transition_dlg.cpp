/*
 * Lets the user choose two colours from identical lists and reports the choice as entry numbers.
 * The constructor collects the colours once and fills both boxes from them, so the same entry
 * number means the same colour left and right. The dialog changes no colours itself; its caller
 * reads leftEntry and rightEntry.
 */
#include "knitgrid/document/ui/color_transition_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/color_combo_box.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"

namespace knitgrid {

CColorTransitionDlg::CColorTransitionDlg(const AppState& app, const ColorTransitionModel& model,
                                         QWidget* parent)
    : QDialog(parent),
      m_left(new CBSColorComboBox(app.languageIndex(), this)),
      m_right(new CBSColorComboBox(app.languageIndex(), this)) {
    setWindowTitle(loadText(app, text::kColorTransitionCaption));
    m_left->setObjectName(QStringLiteral("left"));
    m_right->setObjectName(QStringLiteral("right"));
    std::vector<Color> colors;
    // Stops at kMaxItems because a box takes no more items than that in one call.
    for (int entry = 0; entry < model.entryCount() && entry < CBSColorComboBox::kMaxItems; ++entry)
        colors.push_back(ColorTransitionModel::entryColor(entry, app.colorTable()));
    for (CBSColorComboBox* box : {m_left, m_right}) {
        box->AddItems(colors, false);
        // With no entries there is nothing to select, and leftEntry and rightEntry return -1.
        box->setCurrentIndex(0);
    }
    auto* arrow = new QLabel(QString::fromLatin1(model.arrowText()), this);
    arrow->setObjectName(QStringLiteral("arrow"));
    arrow->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout;
    // Equal stretch gives both boxes the same share of spare width, while the arrow gets none.
    row->addWidget(m_left, 1);
    row->addWidget(arrow);
    row->addWidget(m_right, 1);

    QDialogButtonBox* buttons = okCancelButtons(this, app);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

int CColorTransitionDlg::leftEntry() const {
    return m_left->currentIndex();
}
int CColorTransitionDlg::rightEntry() const {
    return m_right->currentIndex();
}

}  // namespace knitgrid
