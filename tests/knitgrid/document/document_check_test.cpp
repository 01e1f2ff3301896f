/*
 * Runs DocumentCheck over small grids built in memory and compares what it lists with problems
 * written out by hand. A table of cases covers the rules one by one; the later tests cover partial
 * re-checks, the limit on listed problems and the wording of a problem line. In each check test
 * the grid is filled first, checkAll then looks at the whole document, and recheckRows or
 * recheckCycles afterwards brings the stored result up to date for the parts named. The check
 * keeps its results between calls, so rows or cycle records edited without a re-check still show
 * their old problems.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "knitgrid/document/check_texts.h"
#include "knitgrid/document/document_check.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {
namespace {

// Expected problems, written as the tool lists them.
Problem spacing(int row, int first, int second, int v, int w) {
    Problem p;
    p.kind = CheckKind::Spacing;
    p.row = row;
    p.from = first;
    p.to = second;
    p.value = static_cast<std::uint8_t>(v);
    p.secondValue = static_cast<std::uint8_t>(w);
    return p;
}
// One problem stands for a whole run of neighbouring needles with the same value, from the first
// needle to the last, both included.
Problem noSlot(int row, int from, int to, int v, NoSlotCause cause = NoSlotCause::MachineType) {
    Problem p;
    p.kind = CheckKind::NoSlot;
    p.row = row;
    p.from = from;
    p.to = to;
    p.value = static_cast<std::uint8_t>(v);
    p.noSlotCause = cause;
    return p;
}
// A run of bad marks may mix values; only the first one is stored. Rubber cells 2 and 1 side by
// side therefore give one problem with value 2.
Problem marks(MarkLayer layer, int row, int from, int to, int firstValue) {
    Problem p;
    p.kind = CheckKind::Marks;
    p.layer = layer;
    p.row = row;
    p.from = from;
    p.to = to;
    p.value = static_cast<std::uint8_t>(firstValue);
    return p;
}
Problem cycle(int record, CycleFault fault) {
    Problem p;
    p.kind = CheckKind::Cycle;
    p.record = record;
    p.fault = fault;
    return p;
}
Problem uncovered(int from, int to) {
    Problem p;
    p.kind = CheckKind::Uncovered;
    p.from = from;
    p.to = to;
    return p;
}
Problem floatRun(int row, int v, int from, int to) {
    Problem p;
    p.kind = CheckKind::Float;
    p.row = row;
    p.value = static_cast<std::uint8_t>(v);
    p.from = from;
    p.to = to;
    return p;
}

// Layer, cycle fault and slot cause are not part of this text, so two different problems can read
// the same here.
std::string describe(const Problem& p) {
    return std::string(kindName(p.kind)) + " row " + std::to_string(p.row) + " " +
           std::to_string(p.from) + ".." + std::to_string(p.to) + " v " + std::to_string(p.value) +
           "/" + std::to_string(p.secondValue) + " record " + std::to_string(p.record);
}

// Problems come out grouped by kind in the order of kAllCheckKinds, so expected lists must follow
// that order too: spacing before marks, for example, even when the rows are mixed.
std::vector<Problem> listed(const DocumentCheck& check) {
    std::vector<Problem> all;
    for (CheckKind kind : kAllCheckKinds) {
        std::vector<Problem> some = check.problems(kind);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

void expectProblems(const DocumentCheck& check, const std::vector<Problem>& expected) {
    std::vector<Problem> found = listed(check);
    std::vector<std::string> foundText, expectedText;
    for (const Problem& p : found)
        foundText.push_back(describe(p));
    for (const Problem& p : expected)
        expectedText.push_back(describe(p));
    // The texts are compared first because a mismatch then prints readable lines; the comparison
    // of the Problems themselves follows because describe() drops some fields.
    EXPECT_EQ(foundText, expectedText);
    EXPECT_EQ(found, expected);
    // The total counts problems beyond the listing limit as well, so this helper suits only
    // documents whose problems are all listed.
    EXPECT_EQ(check.totalCount(), static_cast<int>(expected.size()));
}

// A small document: a new grid of 1F cells with one cycle record covering it.
struct SmallDoc {
    // Must stay above doc: members are initialised in the order they are declared, and doc is
    // constructed from app.
    AppState app;
    CKnitgridDoc doc{app};

    SmallDoc(int width, int height, int machineType = 6) {
        doc.ApplyMachineType(machineType);
        doc.NewFile(width, height);
    }
    // Writes from needle 0 onwards and leaves the cells after the last given value as they were.
    void setRow(int row, const std::vector<int>& values) {
        for (std::size_t c = 0; c < values.size(); ++c)
            set(doc.m_pattern, row, static_cast<int>(c), values[c]);
    }
    void set(std::vector<std::uint8_t>& layer, int row, int column, int value) {
        layer[doc.cellIndex(row, column)] = static_cast<std::uint8_t>(value);
    }
    // Replaces the count and the leading records only. Older records after them stay in the array
    // but lie beyond the count.
    void cycles(const std::vector<CycleRecord>& records) {
        doc.m_cycleCount = static_cast<int>(records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            doc.m_cycles[i] = records[i];
    }
};

struct CheckCase {
    const char* name;
    int width;
    int height;
    int machineType;
    std::function<void(SmallDoc&)> build;
    // An empty initialiser means no longest float is set, which switches the float check off.
    CheckSettings settings;
    std::vector<Problem> expected;
};

const std::vector<CheckCase>& checkCases() {
    static const std::vector<CheckCase> cases = {
        {"a new file is clean", 30, 5, 6, [](SmallDoc&) {}, {}, {}},
        {"spacing pairs reach the right edge; twelve apart is allowed",
         20,
         1,
         6,
         [](SmallDoc& d) {
             // Needles 7 and 8 are 1 apart and needles 8 and 19 are 11 apart, so both pairs are
             // reported. Needles 7 and 19 are exactly 12 apart and pass. Needle 19 is the last one
             // of the row, which shows that the search reaches the edge.
             d.set(d.doc.m_pattern, 0, 7, 6);
             d.set(d.doc.m_pattern, 0, 8, 5);
             d.set(d.doc.m_pattern, 0, 19, 7);
         },
         {},
         {spacing(0, 7, 8, 6, 5), spacing(0, 8, 19, 5, 7)}},
        {"a repeated row has the problems of the row it repeats, its marks its own",
         14,
         3,
         6,
         [](SmallDoc& d) {
             // Rows 0 and 1 get the same pattern, with values 8 and 9 at distance 11, so the
             // spacing problem must appear once for each row under its own row number.
             for (int r : {0, 1}) {
                 d.set(d.doc.m_pattern, r, 0, 8);
                 d.set(d.doc.m_pattern, r, 11, 9);
             }
             // Only row 1 gets the bad rubber cell. A result carried over from an equal pattern
             // row must not hide it or copy it to row 0.
             d.set(d.doc.m_rubber, 1, 4, 2);
         },
         {},
         {spacing(0, 0, 11, 8, 9), spacing(1, 0, 11, 8, 9), marks(MarkLayer::Rubber, 1, 4, 4, 2)}},
        {"values 0 .. 4 never break the spacing rule; 0 and 1 have no slot",
         10,
         1,
         6,
         [](SmallDoc& d) {
             // Equal neighbours would merge into one run, but 1 and 0 at needles 8 and 9 differ
             // and so stay two problems.
             d.setRow(0, {0, 1, 2, 3, 4, 4, 3, 2, 1, 0});
         },
         {},
         {noSlot(0, 0, 0, 0), noSlot(0, 1, 1, 1), noSlot(0, 8, 8, 1), noSlot(0, 9, 9, 0)}},
        {"a 5F machine has no slot for 5C and 6C colours",
         30,
         2,
         5,
         [](SmallDoc& d) {
             // Three equal cells side by side must come out as the single run 2 to 4.
             for (int c = 2; c <= 4; ++c)
                 d.set(d.doc.m_pattern, 1, c, 19);
             d.set(d.doc.m_pattern, 1, 20, 16);
             // A 5F machine has 13 slots for the values 3 to 15, so 15 passes and 16 is the first
             // value without one.
             d.set(d.doc.m_pattern, 0, 20, 15);  // 4C3: the 5F machine's last colour
         },
         {},
         {noSlot(1, 2, 4, 19), noSlot(1, 20, 20, 16)}},
        {"a colour whose table entry is blank has no slot",
         12,
         1,
         6,
         [](SmallDoc& d) {
             // Has to come after the grid is made, since NewFile puts the default colour table
             // back.
             d.app.setColor(9, kBlankColor);
             d.set(d.doc.m_pattern, 0, 3, 9);
         },
         {},
         {noSlot(0, 3, 3, 9, NoSlotCause::BlankColour)}},
        {"rubber value 2 and combo value 0 are no marks",
         12,
         2,
         6,
         [](SmallDoc& d) {
             // Rubber cells may hold 0 for a mark or 3 for empty, combo cells 1 or 3. The same
             // number can thus be right in one layer and wrong in the other, as 0 and 1 are here.
             d.set(d.doc.m_rubber, 1, 5, 2);
             d.set(d.doc.m_rubber, 1, 6, 1);
             d.set(d.doc.m_combo, 1, 5, 0);
             d.set(d.doc.m_rubber, 0, 0, 0);  // a rubber mark
             d.set(d.doc.m_combo, 0, 0, 1);   // a combo mark
         },
         {},
         {marks(MarkLayer::Rubber, 1, 5, 6, 2), marks(MarkLayer::Combo, 1, 5, 5, 0)}},
        {"a reversed record",
         10,
         50,
         6,
         [](SmallDoc& d) {
             // The reversed record is reported for that fault alone, although rows 30 to 40 also
             // lie inside record 0.
             d.cycles({{0, 50, 50}, {40, 30, 3}});
         },
         {},
         {cycle(1, CycleFault::Reversed)}},
        {"a record overlapping an earlier one",
         10,
         20,
         6,
         [](SmallDoc& d) {
             d.cycles({{0, 9, 2}, {5, 19, 1}});
         },
         {},
         {cycle(1, CycleFault::Overlap)}},
        {"records that meet at a row overlap",
         10,
         20,
         6,
         [](SmallDoc& d) {
             // Both ends of a record belong to it, so row 10 is claimed twice.
             d.cycles({{0, 10, 2}, {10, 19, 1}});
         },
         {},
         {cycle(1, CycleFault::Overlap)}},
        {"rows between records are uncovered",
         10,
         20,
         6,
         [](SmallDoc& d) {
             // The records need not be in row order. Together they cover 0 to 4 and 10 to 19,
             // which leaves the gap 5 to 9.
             d.cycles({{10, 19, 1}, {0, 4, 1}});
         },
         {},
         {uncovered(5, 9)}},
        {"an end past the height is beyond, an end at the height is the last row",
         10,
         20,
         6,
         [](SmallDoc& d) {
             // With 20 rows the last is row 19. Record 0 ends at 20 and is accepted; record 1 ends
             // at 25 and also repeats rows of record 0, so it has two faults; record 2 starts at
             // 20, past the last row, and is beyond but overlaps nothing.
             d.cycles({{0, 20, 1}, {0, 25, 1}, {20, 20, 1}});
         },
         {},
         {cycle(1, CycleFault::Beyond), cycle(1, CycleFault::Overlap),
          cycle(2, CycleFault::Beyond)}},
        {"no record leaves every row uncovered",
         10,
         20,
         6,
         [](SmallDoc& d) { d.cycles({}); },
         {},
         {uncovered(0, 19)}},
        {"a float of L + 1 needles is one, of L needles not",
         16,
         1,
         6,
         [](SmallDoc& d) {
             // The limit is 5 needles. Value 5 is missing from needles 1 to 6, which is 6 and too
             // long; value 8 is missing from 9 to 13, which is 5 and allowed. The stretch from
             // needle 8 to the right edge, where 5 does not return, is not reported. Values 5 and
             // 8 side by side at needles 7 and 8 give no spacing problem either: both are C2
             // colours, of different groups.
             d.set(d.doc.m_pattern, 0, 0, 5);
             d.set(d.doc.m_pattern, 0, 7, 5);  // 1C2 absent from 6 needles
             d.set(d.doc.m_pattern, 0, 8, 8);
             d.set(d.doc.m_pattern, 0, 14, 8);  // 2C2 absent from 5 needles
         },
         CheckSettings{5},
         {floatRun(0, 5, 1, 6)}},
        {"no float check without a longest float",
         16,
         1,
         6,
         [](SmallDoc& d) {
             // Value 5 is missing from the 14 needles in between, so any small limit would have
             // reported it.
             d.set(d.doc.m_pattern, 0, 0, 5);
             d.set(d.doc.m_pattern, 0, 15, 5);
         },
         {},
         {}},
    };
    return cases;
}

TEST(DocumentCheck, FindsTheProblemsOfEachSmallDocument) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        SmallDoc d(c.width, c.height, c.machineType);
        c.build(d);
        DocumentCheck check(c.settings);
        check.checkAll(d.doc);
        expectProblems(check, c.expected);
        // Checking every row again finds the same.
        std::vector<int> rows;
        for (int r = 0; r < c.height; ++r)
            rows.push_back(r);
        // Cycle problems belong to no row list, so this also shows that a row re-check keeps them
        // and adds no duplicates.
        check.recheckRows(d.doc, rows);
        expectProblems(check, c.expected);
    }
}

TEST(DocumentCheck, AnEditThatFixesAProblemRemovesItAndOneThatMakesItAddsIt) {
    // Type 7 is needed because the values 20 and 21 used below have no slot on a 6F machine, whose
    // last value is 18.
    SmallDoc d(30, 10, 7);
    d.set(d.doc.m_pattern, 4, 10, 5);
    d.set(d.doc.m_pattern, 4, 12, 6);
    d.set(d.doc.m_rubber, 7, 3, 2);
    DocumentCheck check;
    check.checkAll(d.doc);
    expectProblems(check, {spacing(4, 10, 12, 5, 6), marks(MarkLayer::Rubber, 7, 3, 3, 2)});

    const std::uint64_t before = check.generation();
    d.set(d.doc.m_pattern, 4, 12, 3);   // fixed
    d.set(d.doc.m_pattern, 2, 29, 21);  // made: 6C3 near 6C2
    // Needles 20 and 29 are 9 apart, under the 12 required.
    d.set(d.doc.m_pattern, 2, 20, 20);
    const std::vector<int> changed = {2, 4};
    check.recheckRows(d.doc, changed);
    EXPECT_GT(check.generation(), before);
    expectProblems(check, {spacing(2, 20, 29, 20, 21), marks(MarkLayer::Rubber, 7, 3, 3, 2)});
    EXPECT_EQ(check.count(CheckKind::Spacing), 1);

    // A row left out of the re-check keeps what it had.
    d.set(d.doc.m_rubber, 7, 3, 3);
    // Row 7 is clean in the grid by now, but the list names only rows 2 and 4, so the old mark
    // problem is still counted until row 7 is named.
    check.recheckRows(d.doc, changed);
    EXPECT_EQ(check.count(CheckKind::Marks), 1);
    const std::vector<int> markRow = {7};
    check.recheckRows(d.doc, markRow);
    expectProblems(check, {spacing(2, 20, 29, 20, 21)});
}

TEST(DocumentCheck, ReCheckingFollowsTheCycleTableAndTheMachineType) {
    SmallDoc d(30, 10, 6);
    d.set(d.doc.m_pattern, 3, 0, 16);  // 5C1: a slot on 6F, none on 5F
    DocumentCheck check;
    check.checkAll(d.doc);
    EXPECT_TRUE(check.clean());

    d.cycles({{0, 4, 1}, {2, 9, 1}});
    // Looks at the cycle table again without any row being named; records 0 to 4 and 2 to 9 share
    // rows 2 to 4.
    check.recheckCycles(d.doc);
    expectProblems(check, {cycle(1, CycleFault::Overlap)});

    // The machine type changes what every row means: all rows are checked.
    d.doc.ApplyMachineType(5);
    // The row list is empty on purpose: the check has to notice the new machine type by itself and
    // still find row 3. The overlap found earlier must survive.
    check.recheckRows(d.doc, {});
    expectProblems(check, {noSlot(3, 0, 0, 16), cycle(1, CycleFault::Overlap)});
}

TEST(DocumentCheck, CountsEveryProblemButListsALimitedNumberPerRow) {
    constexpr int kWidth = 400;
    SmallDoc d(kWidth, 3);
    for (int r : {0, 1}) {
        // Alternating values put the two colours at odd distances and equal colours at even ones,
        // so only odd distances count as pairs.
        for (int c = 0; c < kWidth; ++c)
            d.set(d.doc.m_pattern, r, c, 5 + c % 2);  // 1C2 and 1C3 side by side
    }
    // Each needle meets the other colour at odd distances 1, 3 .. 11.
    int pairs = 0;
    // Counts each pair once, from its left needle. Six distances are possible, less those cut off
    // at the right edge: 6 * 400 - 36 = 2364 pairs per row, or 4728 for the two rows.
    for (int c = 0; c < kWidth; ++c) {
        for (int k = c + 1; k <= c + 11 && k < kWidth; k += 2)
            ++pairs;
    }
    DocumentCheck check;
    check.checkAll(d.doc);
    EXPECT_EQ(check.count(CheckKind::Spacing), 2 * pairs);
    // The list for a row stops at the limit while count() goes on, which keeps the stored result
    // small on a badly broken row.
    EXPECT_EQ(check.rowProblems(0).size(), std::size_t{DocumentCheck::kListedPerRowKind});
    EXPECT_EQ(check.rowProblems(1).size(), std::size_t{DocumentCheck::kListedPerRowKind});
    EXPECT_EQ(check.rowProblems(1).front(), spacing(1, 0, 1, 5, 6));

    const std::vector<int> rowOne = {1};
    check.recheckRows(d.doc, rowOne);
    // The re-check must take the old count of row 1 off before adding the new one; otherwise the
    // total would grow by 2364.
    EXPECT_EQ(check.count(CheckKind::Spacing), 2 * pairs);
}

TEST(ProblemText, TellsPlaceAndFaultInBothLanguages) {
    SmallDoc d(30, 100, 5);
    // The problems below are made by hand and need not exist in this grid. The document only
    // supplies the machine type and the cycle record that the texts quote, so record 0 must be set
    // first.
    d.cycles({{40, 30, 3}});
    // Rows and needles are printed as stored, counted from 0. Colour values run in threes from 4:
    // 5 is 1C2, 7 is 2C1 and 19 is 6C1.
    EXPECT_EQ(problemLine(spacing(57, 12, 19, 5, 7), d.doc, kLanguageEnglish),
              "row 57, needles 12–19: 1C2 and 2C1 closer than 12 needles");
    EXPECT_EQ(problemLine(spacing(57, 12, 19, 5, 7), d.doc, kLanguageChinese),
              "第57行，第12–19针：1C2与2C1相距不足12针");
    // A run of one needle uses the singular and a single number instead of a range.
    EXPECT_EQ(problemLine(noSlot(3, 4, 4, 19), d.doc, kLanguageEnglish),
              "row 3, needle 4: 6C1 has no feeder slot on a 5F machine");
    EXPECT_EQ(problemLine(cycle(0, CycleFault::Reversed), d.doc, kLanguageEnglish),
              "cycle record 0 (rows 40–30, 3 courses): end row above the start row");
    EXPECT_EQ(problemLine(uncovered(0, 39), d.doc, kLanguageChinese),
              "第0–39行：没有循环记录包含这些行");
    // The length counts both ends: 30 - 2 + 1 = 29.
    EXPECT_EQ(problemLine(floatRun(8, 3, 2, 30), d.doc, kLanguageEnglish),
              "row 8, needles 2–30: 1F floats behind 29 needles");
    EXPECT_EQ(problemLine(marks(MarkLayer::Combo, 1, 0, 2, 0), d.doc, kLanguageEnglish),
              "row 1, needles 0–2: combo layer cells neither a combo mark nor empty");
}

}  // namespace
}  // namespace knitgrid
