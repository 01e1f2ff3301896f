/*
 * Exercises a fresh document's defaults, the making of a blank grid, the size limits of NewFile
 * and the choice of machine type. The documents are built on an AppState that supplies the startup
 * machine type, the language and the colour table, so a test sets these before it constructs or
 * fills the document. NewFile then resets the grid, title, path and colours but leaves the machine
 * type chosen earlier.
 */
#include <gtest/gtest.h>

#include "knitgrid/document/knitgrid_doc.h"

namespace {

using namespace knitgrid;

TEST(CKnitgridDoc, StartsEmptyWithTheDefaultMachineTypeAndUnnamedTitle) {
    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    app.m_defaultMachineType = 5;
    CKnitgridDoc doc(app);
    EXPECT_EQ(doc.m_width, 0);
    EXPECT_EQ(doc.m_activeLayer, kNoPicture);
    EXPECT_EQ(doc.m_machineType, 5);
    // The counts add up to 13, which is 3 * 5 - 2, the total slotTotal() gives for type 5.
    EXPECT_EQ(doc.m_feederSlots, (std::vector<std::int16_t>{3, 3, 3, 3, 1}));
    EXPECT_EQ(doc.m_fileTitle, "Unnamed");
    EXPECT_FALSE(doc.hasPicture());
}

TEST(CKnitgridDoc, UnknownStartupMachineTypeFallsBackTo6F) {
    AppState app;
    app.m_defaultMachineType = 0;  // a setup.ini written under the other language
    EXPECT_EQ(CKnitgridDoc(app).m_machineType, 6);
}

TEST(CKnitgridDoc, NewFileMakesABlankGridInNoFileAndKeepsTheMachineType) {
    AppState app;
    app.setColor(5, kBlankColor);
    CKnitgridDoc doc(app);
    doc.ApplyMachineType(7);
    doc.m_hlyPath = "/patterns/a.hly";
    doc.m_cycles[3] = {1, 2, 3};
    int refreshes = 0;
    doc.onRefreshColorBar = [&] { ++refreshes; };

    ASSERT_EQ(doc.NewFile(4, 3), SizeCheck::Ok);
    // Four pattern columns and 16 control columns make a stride of 20, so three rows give the 60
    // cells per layer checked below.
    EXPECT_EQ(doc.m_stride, 20);
    EXPECT_EQ(doc.m_activeLayer, kPatternLayer);
    for (const auto* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        EXPECT_EQ(layer->size(), 60u);
        EXPECT_TRUE(std::all_of(layer->begin(), layer->end(), [](auto v) { return v == 3; }));
    }
    EXPECT_EQ(app.color(5), defaultColorTable()[5]);
    EXPECT_EQ(doc.m_cycleCount, 1);
    EXPECT_EQ(doc.m_cycles[0], (CycleRecord{0, 3, 3}));
    EXPECT_EQ(doc.m_cycles[3], (CycleRecord{1, 2, 3})) << "records beyond the first are kept";
    EXPECT_EQ(doc.m_machineType, 7);
    EXPECT_TRUE(doc.m_hlyPath.empty()) << "Save must ask for a name, not overwrite a.hly";
    EXPECT_EQ(doc.m_fileTitle, "未命名");
    EXPECT_EQ(doc.m_history.stepCount(), 0u) << "a new grid made outside a command starts afresh";
    EXPECT_EQ(doc.m_history.bytes(), 0u);
    EXPECT_EQ(refreshes, 1);
}

TEST(CKnitgridDoc, NewFileRefusesSizesItCannotHold) {
    struct Case {
        int width, height;
        SizeCheck expected;
    };
    // A side may run from 1 to 32767. The 32767 x 32767 grid passes that range test on both sides
    // and fails only on its total size, hence the separate result.
    for (Case c : {Case{0, 0, SizeCheck::OutOfRange},
                   {-1, 10, SizeCheck::OutOfRange},
                   {32768, 1, SizeCheck::OutOfRange},
                   {10, 32768, SizeCheck::OutOfRange},
                   {32767, 32767, SizeCheck::TooLarge},
                   {32767, 1, SizeCheck::Ok}}) {
        AppState app;
        CKnitgridDoc doc(app);
        ASSERT_EQ(doc.NewFile(5, 5), SizeCheck::Ok);
        EXPECT_EQ(doc.NewFile(c.width, c.height), c.expected) << c.width << " x " << c.height;
        if (c.expected != SizeCheck::Ok) {
            EXPECT_EQ(doc.m_width, 5) << "unchanged on refusal";
        }
    }
}

TEST(CKnitgridDoc, ApplyMachineTypeNormalisesAndRebuildsSlots) {
    struct Case {
        int requested, type;
        std::size_t slots;
    };
    // 8 and 0 both become 7 here, whereas the constructor turns an unknown startup type into 6.
    // For 7 the slots total 3 * 7 - 2 = 19.
    for (Case c : {Case{5, 5, 5}, {6, 6, 6}, {7, 7, 7}, {8, 7, 7}, {0, 7, 7}}) {
        AppState app;
        CKnitgridDoc doc(app);
        doc.ApplyMachineType(c.requested);
        EXPECT_EQ(doc.m_machineType, c.type);
        ASSERT_EQ(doc.m_feederSlots.size(), c.slots);
        EXPECT_EQ(doc.m_feederSlots.back(), 1);
        EXPECT_EQ(doc.slotTotal(), 3 * c.type - 2);
    }
}

}  // namespace
