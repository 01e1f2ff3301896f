/*
 * Drives the dialog that assigns the colours of a picture to feeder slots. The fixture paints a
 * small document and counts its colours, and a dialog built on it shows them in its picture cells.
 * A click on a picture cell picks a colour, a click on a slot stores it in the dialog's model, and
 * a right press clears the slot. The document and the application's colour table stay as they are
 * until OK converts both.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "knitgrid/document/color_config.h"
#include "knitgrid/document/ui/color_config_dlg.h"
#include "knitgrid/document/ui/color_swatch.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace knitgrid {
namespace {

using testing::DocFixture;

// Slot numbers here run three below the colour indices they turn into: slot 0 gives index 3 and
// slot 4 gives index 7, as the conversion test checks.
constexpr int kSlot2C1 = 4;

// A 3 × 2 picture of the colour indices 3, 4 and 5 as a bitmap import leaves
// them, counted as the command counts them before the dialog.
class ColorConfigDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::uint8_t cells[2][3] = {{3, 4, 5}, {5, 4, 3}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                f.doc->m_pattern[f.doc->cellIndex(r, c)] = cells[r][c];
        countPictureColors(*f.doc);
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void rightPress(QWidget* w) { QTest::mousePress(w, Qt::RightButton); }
    // Returns the first label with exactly this text, or null. Callers dereference the result at
    // once, so ask only for texts the dialog contains.
    QLabel* label(CColorConfigDlg& dlg, const QString& text) {
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (l->text() == text) return l;
        return nullptr;
    }

    // Width 3 and height 2, which must match the cells array in SetUp.
    DocFixture f{3, 2};
};

TEST_F(ColorConfigDlgTest, EnterKeepsTheAssignmentsAndCloses) {
    CColorConfigDlg dlg(*f.doc);
    dlg.show();
    click(dlg.pictureCell(1));
    click(dlg.slotCell(kSlot2C1));
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.model().slot(kSlot2C1), 4);
}

TEST_F(ColorConfigDlgTest, ClickStoresThePickedColourAndRightPressClearsIt) {
    CColorConfigDlg dlg(*f.doc);
    dlg.show();
    EXPECT_EQ(dlg.pictureCell(1)->color(), f.app.color(4));
    // The picture has three colours, so the fourth picture cell has nothing to show.
    EXPECT_EQ(dlg.pictureCell(3)->color(), kBlankColor);

    click(dlg.slotCell(kSlot2C1));  // nothing picked yet: stays empty
    EXPECT_EQ(dlg.model().slot(kSlot2C1), ColorConfigModel::kNoColor);
    click(dlg.pictureCell(1));
    click(dlg.slotCell(kSlot2C1));
    EXPECT_EQ(dlg.model().slot(kSlot2C1), 4);
    EXPECT_EQ(dlg.slotCell(kSlot2C1)->color(), f.app.color(4));

    rightPress(dlg.slotCell(kSlot2C1));
    EXPECT_EQ(dlg.model().slot(kSlot2C1), ColorConfigModel::kNoColor);
    EXPECT_EQ(dlg.slotCell(kSlot2C1)->color(), kBlankColor);

    click(dlg.slotCell(0));
    click(dlg.findChild<QPushButton*>("refresh"));
    EXPECT_EQ(dlg.model().slot(0), ColorConfigModel::kNoColor);
    EXPECT_EQ(dlg.slotCell(0)->color(), kBlankColor);
}

TEST_F(ColorConfigDlgTest, MachineTypeHidesTheSlotsBeyondN) {
    struct Case {
        int machineType;
        int shownFeeders;
        bool shows5C;
        bool shows6C;
    };
    // Each step up in type uncovers three more feeder slots: 13, 16, 19. With type 6, slots 0 to
    // 15 show and slot 16 is the first hidden one.
    for (Case c : {Case{5, 13, false, false}, Case{6, 16, true, false}, Case{7, 19, true, true}}) {
        f.doc->m_machineType = static_cast<std::int16_t>(c.machineType);
        CColorConfigDlg dlg(*f.doc);
        for (int slot = 0; slot < ColorConfigModel::kFeederSlotCount; ++slot)
            EXPECT_EQ(dlg.slotCell(slot)->isHidden(), slot >= c.shownFeeders) << c.machineType;
        for (int slot : {ColorConfigModel::kRubberSlot, ColorConfigModel::kComboSlot,
                         ColorConfigModel::kTuckSlot})
            EXPECT_FALSE(dlg.slotCell(slot)->isHidden());
        EXPECT_EQ(label(dlg, "5C")->isHidden(), !c.shows5C) << c.machineType;
        EXPECT_EQ(label(dlg, "6C")->isHidden(), !c.shows6C) << c.machineType;
    }
}

TEST_F(ColorConfigDlgTest, OkConvertsTheDocumentAndCancelChangesNothing) {
    auto configure = [this](CColorConfigDlg& dlg) {
        dlg.show();
        click(dlg.pictureCell(0));
        click(dlg.slotCell(0));
        click(dlg.pictureCell(1));
        click(dlg.slotCell(ColorConfigModel::kRubberSlot));
        click(dlg.pictureCell(2));
        click(dlg.slotCell(kSlot2C1));
    };
    // Copies, so they still hold the state from before the conversion; table[5] is also needed at
    // the end to recognise the moved colour.
    const std::vector<std::uint8_t> pattern = f.doc->m_pattern;
    const ColorTable table = f.app.colorTable();
    {
        // Cancel runs first on the same document, with the same assignments that OK converts
        // afterwards, so the button alone makes the difference.
        CColorConfigDlg dlg(*f.doc);
        configure(dlg);
        testing::clickButton(&dlg, QDialogButtonBox::Cancel);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(f.doc->m_pattern, pattern);
    EXPECT_EQ(f.app.colorTable(), table);

    CColorConfigDlg dlg(*f.doc);
    configure(dlg);
    testing::clickButton(&dlg, QDialogButtonBox::Ok);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // 3 stays 1F, 4 becomes a rubber mark over 1F, 5 becomes 2C1 (index 7).
    const CKnitgridDoc& doc = *f.doc;
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(0, 0)], 3);
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(0, 1)], 3);
    EXPECT_EQ(doc.m_rubber[doc.cellIndex(0, 1)], kRubberIndex);
    EXPECT_EQ(doc.m_pattern[doc.cellIndex(0, 2)], 7);
    // Colour 5 moved with its cells to index 7. Index 4 goes blank because its cells now use index
    // 3 with a rubber mark.
    EXPECT_EQ(f.app.color(7), table[5]);
    EXPECT_EQ(f.app.color(4), kBlankColor);
}

}  // namespace
}  // namespace knitgrid
