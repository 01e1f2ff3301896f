// The machine checks against the spacing pass of Save HLY on the same large
// pattern, and the re-check of one edited row against a scan of that row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "bench_ratios.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/document_check.h"
#include "knitgrid/document/hly_spacing.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace {

using namespace knitgrid;

// Each benchmark is repeated and its median reported: the machine is shared.
constexpr int kRepetitions = 5;

// A 20 MB pattern: 2000 needles, 10000 courses.
constexpr int kWidth = 2000;
constexpr int kHeight = 10000;

// Blocks of twelve columns: every other block is 1F, the blocks between take
// the fifteen C-feeder colours 1C1 .. 5C3 in turn, moving on every five rows.
// Two colours of one feeder group never stand closer than a block apart, so
// the pattern keeps every rule and each check goes over every row. Rubber
// and combo marks are scattered.
constexpr int kBlockWidth = 12;
constexpr int kColours = 15;
constexpr int kRowsPerShift = 5;

std::uint8_t patternValue(int row, int column) {
    const int block = column / kBlockWidth;
    if (block % 2 == 0) return kBaseIndex;
    return static_cast<std::uint8_t>(kFirstCFeederIndex +
                                     (block / 2 + row / kRowsPerShift) % kColours);
}

struct LargePattern {
    AppState app;
    CKnitgridDoc doc{app};

    // With `shifted`, row r is moved right by r % 5 columns, so that no row
    // repeats the one before it.
    explicit LargePattern(bool shifted) {
        doc.NewFile(kWidth, kHeight);
        for (int r = 0; r < kHeight; ++r) {
            const int shift = shifted ? r % kRowsPerShift : 0;
            for (int c = 0; c < kWidth; ++c) {
                const std::size_t at = doc.cellIndex(r, c);
                doc.m_pattern[at] = c < shift ? kBaseIndex : patternValue(r, c - shift);
                if ((r + c) % 17 == 0) doc.m_rubber[at] = kRubberIndex;
                if ((r * 3 + c) % 19 == 0) doc.m_combo[at] = kComboIndex;
            }
        }
    }
};

LargePattern& largePattern(bool shifted) {
    static LargePattern repeating(false);
    static LargePattern everyRowNew(true);
    return shifted ? everyRowNew : repeating;
}

// What Save HLY spends on the spacing rule: every row through the row check
// that passes repeated rows with a comparison.
void spacingPass(benchmark::State& state, bool shifted) {
    const CKnitgridDoc& doc = largePattern(shifted).doc;
    for (auto _ : state) {
        RowSpacingCheck spacing(doc.m_width);
        bool keeps = true;
        for (int r = 0; r < doc.m_height; ++r)
            keeps &= spacing.keepsSpacing(&doc.m_pattern[doc.cellIndex(r, 0)]);
        benchmark::DoNotOptimize(keeps);
    }
}

void fullCheck(benchmark::State& state, bool shifted) {
    const CKnitgridDoc& doc = largePattern(shifted).doc;
    DocumentCheck check;
    for (auto _ : state) {
        check.checkAll(doc);
        benchmark::DoNotOptimize(check.totalCount());
    }
    if (!check.clean()) state.SkipWithError("the large pattern should keep every rule");
}

void BM_SaveSpacingPass(benchmark::State& state) {
    spacingPass(state, false);
}
BENCHMARK(BM_SaveSpacingPass)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_FullCheck(benchmark::State& state) {
    fullCheck(state, false);
}
BENCHMARK(BM_FullCheck)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_SaveSpacingPassNoRowRepeated(benchmark::State& state) {
    spacingPass(state, true);
}
BENCHMARK(BM_SaveSpacingPassNoRowRepeated)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_FullCheckNoRowRepeated(benchmark::State& state) {
    fullCheck(state, true);
}
BENCHMARK(BM_FullCheckNoRowRepeated)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The rows edited in turn, spread over the pattern.
int editedRow(int i) {
    return static_cast<int>((static_cast<long long>(i) * 7919) % kHeight);
}

// A scan of one row: every picture cell of its three layers read once.
void BM_ScanOneRow(benchmark::State& state) {
    const CKnitgridDoc& doc = largePattern(false).doc;
    int i = 0;
    for (auto _ : state) {
        const std::size_t at = doc.cellIndex(editedRow(i++), 0);
        int marked = 0;
        for (int c = 0; c < kWidth; ++c) {
            marked += doc.m_pattern[at + c] != kBaseIndex;
            marked += doc.m_rubber[at + c] != kBaseIndex;
            marked += doc.m_combo[at + c] != kBaseIndex;
        }
        benchmark::DoNotOptimize(marked);
    }
}
BENCHMARK(BM_ScanOneRow)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The same row through the spacing check alone, for comparison.
void BM_SpacingOfOneRow(benchmark::State& state) {
    const CKnitgridDoc& doc = largePattern(false).doc;
    int i = 0;
    for (auto _ : state) {
        const std::size_t at = doc.cellIndex(editedRow(i++), 0);
        benchmark::DoNotOptimize(rowKeepsSpacing(&doc.m_pattern[at], kWidth));
    }
}
BENCHMARK(BM_SpacingOfOneRow)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// After an edit of one row: that row and the cycle table checked again.
void BM_RecheckOneRow(benchmark::State& state) {
    const CKnitgridDoc& doc = largePattern(false).doc;
    DocumentCheck check;
    check.checkAll(doc);
    int i = 0;
    for (auto _ : state) {
        const std::array<int, 1> rows = {editedRow(i++)};
        check.recheckRows(doc, rows);
        benchmark::DoNotOptimize(check.totalCount());
    }
}
BENCHMARK(BM_RecheckOneRow)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"BM_FullCheck", "BM_SaveSpacingPass", 2.0},
         {"BM_FullCheckNoRowRepeated", "BM_SaveSpacingPassNoRowRepeated", 2.0},
         {"BM_RecheckOneRow", "BM_ScanOneRow", 3.0},
         {"BM_RecheckOneRow", "BM_SpacingOfOneRow", 3.0}});
}
