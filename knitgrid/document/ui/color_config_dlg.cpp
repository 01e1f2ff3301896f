/*
 * Shows the picture's colours and the colour slots as clickable swatches and passes each click on
 * to the ColorConfigModel. The swatches have no link to the model, so after a change the dialog
 * itself updates the cells concerned through showSlot, showAllSlots or markPicked. The constructor
 * sets up the model first, then builds both groups, which fill the two cell arrays, and only then
 * colours the slots. The document is handed over for conversion in accept, which Cancel does not
 * go through.
 */
#include "knitgrid/document/ui/color_config_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "knitgrid/document/colors.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/color_swatch.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"

namespace knitgrid {
namespace {

constexpr int kPictureCellsPerRow = 8;
// Carriers 5 and 6 have labels the machine type hides.
constexpr int kCarrier5 = 5;
constexpr int kCarrier6 = 6;

struct NamedSlot {
    int slot;
    int textId;
};
constexpr NamedSlot kNamedSlots[] = {
    {ColorConfigModel::kRubberSlot, text::kRubberName},
    {ColorConfigModel::kComboSlot, text::kComboName},
    {ColorConfigModel::kTuckSlot, text::kTuckName},
};

}  // namespace

CColorConfigDlg::CColorConfigDlg(CKnitgridDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_model(doc) {
    const AppState& app = doc.app();
    setWindowTitle(loadText(app, text::kColorSettingCaption));

    auto* refresh = new QPushButton(loadText(app, text::kRefresh), this);
    refresh->setObjectName(QStringLiteral("refresh"));
    connect(refresh, &QPushButton::clicked, this, [this] {
        m_model.clearAllSlots();
        showAllSlots();
    });
    // Enter presses OK: "刷新" empties every slot and runs only when clicked.
    refresh->setAutoDefault(false);
    refresh->setFocusPolicy(Qt::ClickFocus);
    QDialogButtonBox* buttons = okCancelButtons(this, app);
    // ResetRole raises neither accepted nor rejected, so the dialog stays open after the slots are
    // emptied.
    buttons->addButton(refresh, QDialogButtonBox::ResetRole);
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makePictureGroup());
    layout->addWidget(makeSlotGroup());
    layout->addWidget(buttons);
    // Must follow makeSlotGroup: showSlot dereferences the entries of m_slotCells, which are null
    // until that group is built.
    showAllSlots();
}

QWidget* CColorConfigDlg::makePictureGroup() {
    const AppState& app = m_doc.app();
    auto* group = new QGroupBox(loadText(app, text::kPictureColorsGroup), this);
    auto* grid = new QGridLayout(group);
    for (int cell = 0; cell < kMaxPictureColors; ++cell) {
        auto* swatch = new CColorSwatch(group);
        swatch->setObjectName(QStringLiteral("picture%1").arg(cell));
        // The picture cells get their colour once, here; later steps of the dialog change only
        // their frame.
        swatch->setColor(m_model.pictureSwatch(cell, app.colorTable()));
        connect(swatch, &CColorSwatch::clicked, this, [this, cell] {
            // The picked colour keeps a frame until a slot takes it.
            if (m_model.pickPictureColor(cell)) markPicked(cell);
        });
        // Cells run left to right, eight to a row: cell 10 lands in row 1, column 2.
        grid->addWidget(swatch, cell / kPictureCellsPerRow, cell % kPictureCellsPerRow);
        m_pictureCells[static_cast<std::size_t>(cell)] = swatch;
    }
    return group;
}

QWidget* CColorConfigDlg::makeSlotGroup() {
    auto* group = new QGroupBox(loadText(m_doc.app(), text::kMatchColorsGroup), this);
    auto makeSlot = [this, group](int slot) {
        auto* swatch = new CColorSwatch(group);
        swatch->setObjectName(QStringLiteral("slot%1").arg(slot));
        connect(swatch, &CColorSwatch::clicked, this, [this, slot] {
            // When the model stores nothing, the slot's colour and the frame on the picture colour
            // both stay as they are.
            if (!m_model.storePicked(slot)) return;
            showSlot(slot);
            markPicked(-1);
        });
        connect(swatch, &CColorSwatch::rightPressed, this, [this, slot] {
            m_model.clearSlot(slot);
            showSlot(slot);
        });
        // A hidden slot still gets a swatch and an array entry, because showAllSlots goes through
        // every slot index without testing for null.
        swatch->setVisible(m_model.slotShown(slot));
        m_slotCells[static_cast<std::size_t>(slot)] = swatch;
        return swatch;
    };

    // Feeders: 1F alone, then three slots per carrier 1C .. 6C.
    auto* feeders = new QGridLayout;
    feeders->addWidget(new QLabel(QStringLiteral("1F"), group), 0, 0);
    feeders->addWidget(makeSlot(0), 0, 1);
    // The counter runs on across the carriers, so carrier c starts at slot 3c - 2: 1C holds 1 to
    // 3, 5C holds 13 to 15, 6C holds 16 to 18.
    int slot = 1;
    for (int carrier = 1; carrier <= kCarrierCount; ++carrier) {
        auto* label = new QLabel(QStringLiteral("%1C").arg(carrier), group);
        feeders->addWidget(label, carrier, 0);
        for (int feeder = 0; feeder < kFeedersPerCarrier; ++feeder)
            feeders->addWidget(makeSlot(slot++), carrier, 1 + feeder);
        if (carrier == kCarrier5) m_label5C = label;
        if (carrier == kCarrier6) m_label6C = label;
    }
    m_label5C->setVisible(m_model.label5CShown());
    m_label6C->setVisible(m_model.label6CShown());

    // Rubber, combo colour and tuck beside the feeders.
    auto* marks = new QGridLayout;
    int row = 0;
    for (const NamedSlot& named : kNamedSlots) {
        marks->addWidget(new QLabel(loadText(m_doc.app(), named.textId), group), row, 0);
        marks->addWidget(makeSlot(named.slot), row, 1);
        ++row;
    }
    // The empty row below the last name takes the spare height, which keeps the named rows
    // together at the top.
    marks->setRowStretch(row, 1);

    auto* layout = new QHBoxLayout(group);
    layout->addLayout(feeders);
    layout->addSpacing(24);
    layout->addLayout(marks);
    layout->addStretch(1);
    return group;
}

void CColorConfigDlg::showSlot(int slot) {
    slotCell(slot)->setColor(m_model.slotSwatch(slot, m_doc.app().colorTable()));
}

void CColorConfigDlg::markPicked(int cell) {
    // Going through all cells also unframes the one picked before; -1 matches no index and so
    // removes the frame altogether.
    for (int i = 0; i < kMaxPictureColors; ++i)
        m_pictureCells[static_cast<std::size_t>(i)]->setMarked(i == cell);
}

void CColorConfigDlg::showAllSlots() {
    for (int slot = 0; slot < ColorConfigModel::kSlotCount; ++slot)
        showSlot(slot);
}

void CColorConfigDlg::accept() {
    m_model.apply(m_doc);
    QDialog::accept();
}

}  // namespace knitgrid
