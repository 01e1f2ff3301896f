/*
 * Checks which rows a tracker reports after edits to a document. Each look compares with the state
 * at the look before and then becomes the new baseline, so a second look without an edit reports
 * nothing.
 */
#include <gtest/gtest.h>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/preview/row_changes.h"

namespace knitgrid::preview {
namespace {

TEST(RowChangeTracker, FindsTheRowsAnEditChangedAndEverythingForTheRest) {
    AppState app;
    CKnitgridDoc doc(app);
    RowChangeTracker tracker;
    EXPECT_TRUE(tracker.look(doc).everything);  // the first look
    EXPECT_TRUE(tracker.look(doc).none());
    ASSERT_EQ(doc.NewFile(30, 40), SizeCheck::Ok);
    EXPECT_TRUE(tracker.look(doc).everything);
    EXPECT_TRUE(tracker.look(doc).none());

    // Each layer, the last column and the first; control columns do not show.
    doc.m_pattern[doc.cellIndex(5, 29)] = 4;
    doc.m_rubber[doc.cellIndex(17, 0)] = kRubberIndex;
    doc.m_combo[doc.cellIndex(39, 12)] = kComboIndex;
    // With 30 needles the fabric ends at column 29, so this write must not put row 20 in the list.
    doc.m_pattern[doc.cellIndex(20, 30)] = 0;
    DocumentChanges changes = tracker.look(doc);
    EXPECT_FALSE(changes.everything);
    EXPECT_EQ(changes.rows, (std::vector<int>{5, 17, 39}));
    EXPECT_TRUE(tracker.look(doc).none());

    // Colours and the cycle table have no single row, so changing them reports everything.
    app.setColor(4, rgb(1, 2, 3));
    EXPECT_TRUE(tracker.look(doc).everything);
    doc.m_cycles[0].cycles = 80;
    EXPECT_TRUE(tracker.look(doc).everything);
    doc.m_cycleCount = 0;
    EXPECT_TRUE(tracker.look(doc).everything);
    EXPECT_TRUE(tracker.look(doc).none());
}

}  // namespace
}  // namespace knitgrid::preview
