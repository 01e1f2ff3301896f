// The sock preview against the machine's floor: one 800 × 800 frame of the
// tube (and of the unrolled fabric) against filling the same frame, and an
// edit on a 200 × 2000 pattern until the preview has drawn it again (finding
// the changed row, drawing its courses) against the same fill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numbers>
#include <vector>

#include "bench_ratios.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/knitting_order.h"
#include "knitgrid/preview/row_changes.h"
#include "knitgrid/preview/sock_render.h"
#include "varied_pattern.h"

namespace {

using namespace knitgrid;
using namespace knitgrid::preview;

constexpr int kRepetitions = 5;
constexpr int kFrameSide = 800;
constexpr int kNeedles = 200;
constexpr int kRows = 2000;
// The tube fills the frame's width: 200 needles of 12 pixels make a tube
// 764 pixels across.
constexpr StitchSize kTubeStitch{12, 10};
constexpr StitchSize kUnrolledStitch{10, 8};

struct PreviewFixture {
    AppState app;
    CKnitgridDoc doc{app};
    KnittingOrder order;
    std::vector<Pixel> pixels =
        std::vector<Pixel>(static_cast<std::size_t>(kFrameSide) * kFrameSide);
    view::FrameBuffer frame{pixels.data(), kFrameSide, kFrameSide, kFrameSide};

    PreviewFixture() {
        bench::fillVariedPattern(doc, kNeedles, kRows);
        order = knittingOrder(doc);
    }
    SockSource sock() const { return {doc, order}; }
};

void BM_PreviewFrameFill(benchmark::State& state) {
    std::vector<Pixel> pixels(static_cast<std::size_t>(kFrameSide) * kFrameSide);
    Pixel value = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), ++value);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PreviewFrameFill)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Turning: every frame at another angle, somewhere along the sock.
void BM_TubeFrame(benchmark::State& state) {
    PreviewFixture f;
    StitchTiles tiles(kTubeStitch);
    double turn = 0;
    for (auto _ : state) {
        turn += 0.01;
        drawTube(f.sock(), tiles, {turn, 5000}, f.frame);
        benchmark::DoNotOptimize(f.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TubeFrame)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Scrolling the unrolled fabric by a pixel a frame.
void BM_UnrolledFrame(benchmark::State& state) {
    PreviewFixture f;
    StitchTiles tiles(kUnrolledStitch);
    int scroll = 0;
    for (auto _ : state) {
        scroll = (scroll + 1) % 1000;
        drawUnrolled(f.sock(), tiles, {500, 5000 + scroll}, f.frame);
        benchmark::DoNotOptimize(f.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnrolledFrame)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// One pen cell in a row on screen: the tracker finds it among the 2000 rows
// and the tube draws that row's course again.
void BM_EditToTube(benchmark::State& state) {
    PreviewFixture f;
    StitchTiles tiles(kTubeStitch);
    RowChangeTracker tracker;
    tracker.look(f.doc);
    const TubeView view{0.4, 5000};
    drawTube(f.sock(), tiles, view, f.frame);
    const int row = 5000 / kTubeStitch.height + 3;
    std::uint8_t& cell = f.doc.m_pattern[f.doc.cellIndex(row, 3)];
    RowFilter redraw(kRows, false);
    for (auto _ : state) {
        cell = cell == kBaseIndex ? kFirstCFeederIndex : kBaseIndex;
        DocumentChanges changes = tracker.look(f.doc);
        std::fill(redraw.begin(), redraw.end(), false);
        for (int r : changes.rows)
            redraw[static_cast<std::size_t>(r)] = true;
        drawTube(f.sock(), tiles, view, f.frame, redraw);
        benchmark::DoNotOptimize(f.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditToTube)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_TubeFrame", "BM_PreviewFrameFill", 4.0},
                                 {"BM_UnrolledFrame", "BM_PreviewFrameFill", 4.0},
                                 {"BM_EditToTube", "BM_PreviewFrameFill", 4.0}});
}
