/*
 * Checks how a pattern document is resized and how a machine type is chosen and applied. Resizing
 * returns 0 on success or the id of the text that explains the refusal, and a refusal leaves the
 * document as it was. The fixture's document has no picture until hundredByFifty gives it one,
 * which the refusal test uses for its first case.
 */
#include "knitgrid/document/resize.h"

#include <gtest/gtest.h>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

class Resize : public ::testing::Test {
  protected:
    // A 100 × 50 pattern whose cell (r, c) holds 4 + (r + c) % 18 and whose
    // control R1 is on in every row; the rubber layer marks cell (0, 0).
    void hundredByFifty() {
        ASSERT_EQ(doc.NewFile(100, 50), SizeCheck::Ok);
        for (int r = 0; r < 50; ++r) {
            for (int c = 0; c < 100; ++c) {
                doc.m_pattern[doc.cellIndex(r, c)] = static_cast<std::uint8_t>(4 + (r + c) % 18);
            }
            // Control cells sit to the right of the pattern columns in the same row, so their
            // position depends on the width and they have to be moved when it changes.
            doc.m_pattern[doc.cellIndex(r, 100 + control::kR1)] = kRubberIndex;
        }
        doc.m_rubber[doc.cellIndex(0, 0)] = kRubberIndex;
    }

    AppState app;
    CKnitgridDoc doc{app};
};

TEST_F(Resize, KeepsTheTopLeftCellsAndTheControlAreaAndFollowsTheBottomInTheCycles) {
    hundredByFifty();
    doc.m_cycleCount = 2;
    // Ends on the last row of the old height, so it follows the bottom: the end goes from 50 to 60
    // and the cycle count rises by the same 10. The record after it ends at row 20 and stays.
    doc.m_cycles[0] = {0, 50, 50};
    doc.m_cycles[1] = {10, 20, 5};
    doc.m_cycles[2] = {0, 50, 50};  // not in use: stays
    ASSERT_EQ(resizeDocument(doc, 80, 60), 0);
    EXPECT_EQ(doc.m_width, 80);
    EXPECT_EQ(doc.m_height, 60);
    EXPECT_EQ(doc.m_stride, 96);
    EXPECT_EQ(doc.m_pattern.size(), 96u * 60);
    EXPECT_EQ(int(doc.m_history.undoCount()), 0) << "the resized grid starts with an empty history";
    for (int r = 0; r < 60; ++r) {
        for (int c = 0; c < 80; ++c) {
            int expected = r < 50 ? 4 + (r + c) % 18 : kBaseIndex;
            ASSERT_EQ(doc.m_pattern[doc.cellIndex(r, c)], expected) << r << "," << c;
        }
        EXPECT_EQ(doc.m_pattern[doc.cellIndex(r, 80 + control::kR1)], r < 50 ? 0 : 3) << r;
        EXPECT_EQ(doc.m_pattern[doc.cellIndex(r, 80 + control::kR1 + 1)], kBaseIndex);
    }
    EXPECT_EQ(doc.m_rubber[doc.cellIndex(0, 0)], kRubberIndex);
    EXPECT_EQ(doc.m_cycles[0], (CycleRecord{0, 60, 60}));
    EXPECT_EQ(doc.m_cycles[1], (CycleRecord{10, 20, 5}));
    EXPECT_EQ(doc.m_cycles[2], (CycleRecord{0, 50, 50}));
}

TEST_F(Resize, ShrinkingLowersTheCyclesInSixteenBits) {
    hundredByFifty();
    doc.m_cycleCount = 2;
    doc.m_cycles[0] = {0, 50, 70};
    doc.m_cycles[1] = {0, 50, 3};
    ASSERT_EQ(resizeDocument(doc, 100, 40), 0);
    EXPECT_EQ(doc.m_cycles[0], (CycleRecord{0, 40, 60}));
    // The height drops by 10, and 3 - 10 = -7 wraps around to 65536 - 7 = 65529.
    EXPECT_EQ(doc.m_cycles[1], (CycleRecord{0, 40, 65529}));
}

TEST_F(Resize, RefusesWithoutAPictureAndSizesItCannotHold) {
    EXPECT_EQ(resizeDocument(doc, 10, 10), text::kNoPicture);
    hundredByFifty();
    const std::vector<std::uint8_t> before = doc.m_pattern;
    struct Case {
        int width, height, text;
    };
    // A side must lie between 1 and 32767. With both sides at 32767 each passes that check, and
    // the total size is refused with a text of its own.
    for (const Case& c :
         {Case{0, 10, text::kSizeOutOfRange}, Case{10, -1, text::kSizeOutOfRange},
          Case{32768, 10, text::kSizeOutOfRange}, Case{32767, 32767, text::kSizeTooLarge}}) {
        EXPECT_EQ(resizeDocument(doc, c.width, c.height), c.text) << c.width << "x" << c.height;
    }
    EXPECT_EQ(doc.m_width, 100);
    EXPECT_EQ(doc.m_height, 50);
    EXPECT_EQ(doc.m_pattern, before);
}

// Button and type map onto each other both ways, and type 8 has no button, so nothing is selected.
// Applying a type replaces the feeder slots: seven entries for type 7, five for type 5, the last
// one being 1.
TEST(MachineTypeCommand, DialogSelectsTheButtonOfTheTypeAndTheTypeIsApplied) {
    using namespace machine_type_dialog;
    EXPECT_EQ(buttonFor(5), kButton5F);
    EXPECT_EQ(buttonFor(7), kButton8F);
    EXPECT_EQ(buttonFor(8), std::nullopt);
    EXPECT_EQ(machineTypeOf(kButton8F), 7);
    EXPECT_EQ(machineTypeOf(kButton6F), 6);

    AppState app;
    CKnitgridDoc doc(app);
    applyMachineTypeCommand(doc, machineTypeOf(kButton8F));
    EXPECT_EQ(doc.m_machineType, 7);
    EXPECT_EQ(doc.m_feederSlots, (std::vector<std::int16_t>{3, 3, 3, 3, 3, 3, 1}));
    EXPECT_EQ(buttonFor(doc.m_machineType), kButton8F);
    applyMachineTypeCommand(doc, 5);
    EXPECT_EQ(doc.m_feederSlots, (std::vector<std::int16_t>{3, 3, 3, 3, 1}));
}

}  // namespace
}  // namespace knitgrid
