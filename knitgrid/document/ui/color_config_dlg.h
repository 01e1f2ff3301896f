#pragma once

#include <QDialog>
#include <array>

#include "knitgrid/document/color_config.h"

class QLabel;

namespace knitgrid {

class CKnitgridDoc;
class CColorSwatch;

// Colour settings dialog 130: the picture's colours above, the feeder, rubber,
// combo and tuck slots below. A click on a picture colour picks it, a click
// on a slot stores the picked colour there, a right-button press empties the
// slot, "刷新" empties all. OK converts the document; Cancel leaves it as it
// was. The picture colours are those counted last (countPictureColors).
class CColorConfigDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CColorConfigDlg(CKnitgridDoc& doc, QWidget* parent = nullptr);

    const ColorConfigModel& model() const { return m_model; }
    CColorSwatch* pictureCell(int cell) const {
        return m_pictureCells.at(static_cast<std::size_t>(cell));
    }
    CColorSwatch* slotCell(int slot) const {
        return m_slotCells.at(static_cast<std::size_t>(slot));
    }

    // Rearranges the colour table and converts the pattern, then closes.
    void accept() override;

  private:
    QWidget* makePictureGroup();
    QWidget* makeSlotGroup();
    void showSlot(int slot);
    void showAllSlots();
    // Frames the picture colour cell `cell`; −1 for none.
    void markPicked(int cell);

    CKnitgridDoc& m_doc;
    ColorConfigModel m_model;
    std::array<CColorSwatch*, kMaxPictureColors> m_pictureCells{};
    std::array<CColorSwatch*, ColorConfigModel::kSlotCount> m_slotCells{};
    QLabel* m_label5C = nullptr;
    QLabel* m_label6C = nullptr;
};

}  // namespace knitgrid
