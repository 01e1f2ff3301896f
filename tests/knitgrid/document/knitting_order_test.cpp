#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/knitting_order.h"

namespace knitgrid {
namespace {

struct OrderCase {
    std::string name;
    int height;
    std::vector<CycleRecord> records;  // the records in use
    std::vector<std::int32_t> rows;    // the rows course by course
    std::vector<KnittingRun> runs;
};

std::vector<std::int32_t> rowsFrom(int first, int last, int times) {
    std::vector<std::int32_t> rows;
    for (int t = 0; t < times; ++t)
        for (int r = first; r <= last; ++r)
            rows.push_back(r);
    return rows;
}

std::vector<std::int32_t> joined(std::vector<std::int32_t> a, const std::vector<std::int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<OrderCase> orderCases() {
    return {
        // A new file's record: every row once.
        {"default record", 6, {{0, 6, 6}}, rowsFrom(0, 5, 1), {{0, 0, 5, 6, 0}}},
        // Rows 10 .. 19 three times over.
        {"repeat", 40, {{10, 19, 30}}, rowsFrom(10, 19, 3), {{0, 10, 19, 30, 0}}},
        // A repeat that stops inside its rows.
        {"partial repeat", 10, {{2, 4, 7}}, {2, 3, 4, 2, 3, 4, 2}, {{0, 2, 4, 7, 0}}},
        // Two records knit one after the other, in table order, not by row.
        {"two records",
         30,
         {{20, 21, 4}, {0, 2, 3}},
         joined(rowsFrom(20, 21, 2), rowsFrom(0, 2, 1)),
         {{0, 20, 21, 4, 0}, {1, 0, 2, 3, 4}}},
        // An end below its start knits nothing; the next record still knits.
        {"reversed record", 30, {{19, 10, 5}, {3, 3, 2}}, {3, 3}, {{1, 3, 3, 2, 0}}},
        // An end beyond the last row is clipped to it.
        {"end beyond last row", 5, {{3, 100, 5}}, {3, 4, 3, 4, 3}, {{0, 3, 4, 5, 0}}},
        // A start beyond the last row: the clipped end lies below it.
        {"start beyond last row", 5, {{7, 9, 4}}, {}, {}},
        {"no cycles", 5, {{0, 4, 0}}, {}, {}},
        {"no record", 5, {}, {}, {}},
    };
}

TEST(KnittingOrder, ReadsTheCycleTableCourseByCourse) {
    for (const OrderCase& c : orderCases()) {
        SCOPED_TRACE(c.name);
        AppState app;
        CKnitgridDoc doc(app);
        ASSERT_EQ(doc.NewFile(4, c.height), SizeCheck::Ok);
        doc.m_cycleCount = static_cast<std::int32_t>(c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i)
            doc.m_cycles[i] = c.records[i];
        // Records beyond the count knit nothing, whatever they hold.
        doc.m_cycles[c.records.size()] = {0, 3, 50};

        KnittingOrder order = knittingOrder(doc);
        EXPECT_EQ(order.rows, c.rows);
        EXPECT_EQ(order.runs, c.runs);
        EXPECT_EQ(order.courseCount(), c.rows.size());
    }
}

TEST(KnittingOrder, NewFileKnitsEveryRowOnceAndAnEmptyDocumentNothing) {
    AppState app;
    CKnitgridDoc doc(app);
    EXPECT_TRUE(knittingOrder(doc).rows.empty());
    ASSERT_EQ(doc.NewFile(3, 500), SizeCheck::Ok);
    EXPECT_EQ(knittingOrder(doc).rows, rowsFrom(0, 499, 1));
}

TEST(KnittingOrder, FullTableOfLongestRecords) {
    // Twenty records of 65535 cycles: the largest sock a table can describe.
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(2, 3), SizeCheck::Ok);
    doc.m_cycleCount = kMaxCycles;
    doc.m_cycles.fill({0, 65535, 65535});
    KnittingOrder order = knittingOrder(doc);
    ASSERT_EQ(order.courseCount(), std::size_t{kMaxCycles} * 65535);
    EXPECT_EQ(order.rows.back(), 65534 % 3);
    EXPECT_EQ(order.runs.back().firstCourse, std::size_t{kMaxCycles - 1} * 65535);
    // A count past the table's size reads as the whole table.
    doc.m_cycleCount = 1000;
    EXPECT_EQ(knittingOrder(doc).courseCount(), order.courseCount());
}

}  // namespace
}  // namespace knitgrid
