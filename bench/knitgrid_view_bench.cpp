// The view engine's hot paths against the machine's floor: composing a frame
// against filling it, flood fill against one pass of std::replace, recording
// and undoing a one-row stroke against memcpy of that row of the three layers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "bench_ratios.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_composer.h"
#include "knitgrid/view/frame/view_geometry.h"
#include "knitgrid/view/tools/flood_fill.h"
#include "varied_pattern.h"

namespace {

using namespace knitgrid;
using namespace knitgrid::view;

// Each benchmark is repeated and its median reported: the machine is shared.
constexpr int kRepetitions = 5;

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;

// A document with a varied picture: stripes of colours, rubber and combo
// marks, so that every layer-priority branch is taken.
struct PatternFixture {
    AppState app;
    CKnitgridDoc doc{app};

    PatternFixture(int width, int height) { bench::fillVariedPattern(doc, width, height); }
};

void BM_FrameFill(benchmark::State& state) {
    std::vector<Pixel> pixels(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    Pixel value = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), ++value);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameFill)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_Compose(benchmark::State& state) {
    PatternFixture fixture(400, 2000);
    ViewGeometry geometry;
    geometry.resize(kFrameWidth, kFrameHeight, {400, 2000});
    geometry.setCellSize(static_cast<int>(state.range(0)));
    geometry.setScrollPosition(0, 100);
    std::vector<Pixel> pixels(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    FrameBuffer frame{pixels.data(), kFrameWidth, kFrameHeight, kFrameWidth};
    for (auto _ : state) {
        composeFrame(fixture.doc, geometry, {}, frame);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Compose)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

constexpr int kFillSide = 1000;

void BM_LayerReplace(benchmark::State& state) {
    PatternFixture fixture(kFillSide, kFillSide);
    std::vector<std::uint8_t>& layer = fixture.doc.m_pattern;
    std::fill(layer.begin(), layer.end(), kBaseIndex);
    std::uint8_t from = kBaseIndex;
    std::uint8_t to = kFirstCFeederIndex;
    for (auto _ : state) {
        std::replace(layer.begin(), layer.end(), from, to);
        std::swap(from, to);
        benchmark::DoNotOptimize(layer.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayerReplace)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_FloodFill(benchmark::State& state) {
    PatternFixture fixture(kFillSide, kFillSide);
    CKnitgridDoc& doc = fixture.doc;
    std::fill(doc.m_pattern.begin(), doc.m_pattern.end(), kBaseIndex);
    LayerView layer{doc.m_pattern.data(), doc.m_width, doc.m_height, doc.m_stride};
    std::uint8_t colour = kFirstCFeederIndex;
    for (auto _ : state) {
        floodFill(layer, kFillSide / 2, kFillSide / 2, colour);
        colour = colour == kBaseIndex ? kFirstCFeederIndex : kBaseIndex;
        benchmark::DoNotOptimize(layer.cells);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloodFill)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Undo of a pen stroke along one row of a large pattern: the step keeps that
// row of the three layers, so recording and undoing it should cost about what
// copying that row costs, whatever the size of the pattern.
constexpr int kUndoWidth = 2000;
constexpr int kUndoHeight = 10000;
constexpr int kStrokeRow = kUndoHeight / 2;

// The floor: one row of the three layers copied out.
void BM_StrokeRowMemcpy(benchmark::State& state) {
    PatternFixture fixture(kUndoWidth, kUndoHeight);
    CKnitgridDoc& doc = fixture.doc;
    const auto stride = static_cast<std::size_t>(doc.m_stride);
    const std::size_t at = doc.cellIndex(kStrokeRow, 0);
    std::vector<std::uint8_t> copy(3 * stride);
    for (auto _ : state) {
        std::memcpy(copy.data(), doc.m_pattern.data() + at, stride);
        std::memcpy(copy.data() + stride, doc.m_rubber.data() + at, stride);
        std::memcpy(copy.data() + 2 * stride, doc.m_combo.data() + at, stride);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StrokeRowMemcpy)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// What is measured is the step: the row captured before the stroke writes
// and the step made after. The stroke itself is one cell at the row's end,
// the last one the step's comparison of the row reaches.
void BM_RecordStroke(benchmark::State& state) {
    PatternFixture fixture(kUndoWidth, kUndoHeight);
    CKnitgridDoc& doc = fixture.doc;
    std::uint8_t& last = doc.m_pattern[doc.cellIndex(kStrokeRow, kUndoWidth - 1)];
    for (auto _ : state) {
        doc.m_history.captureRows(doc, kStrokeRow, kStrokeRow);
        last = last == kFirstCFeederIndex ? kBaseIndex : kFirstCFeederIndex;
        doc.m_history.commitRows(doc, 0);
        benchmark::ClobberMemory();
    }
    state.counters["steps"] = static_cast<double>(doc.m_history.undoCount());
    state.counters["MiB_held"] = static_cast<double>(doc.m_history.bytes()) / (1 << 20);
}
BENCHMARK(BM_RecordStroke)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Undo and redo alternately: each exchanges the kept row with the layers.
void BM_UndoStroke(benchmark::State& state) {
    PatternFixture fixture(kUndoWidth, kUndoHeight);
    CKnitgridDoc& doc = fixture.doc;
    doc.m_history.captureRows(doc, kStrokeRow, kStrokeRow);
    std::fill_n(doc.m_pattern.begin() + static_cast<std::ptrdiff_t>(doc.cellIndex(kStrokeRow, 0)),
                kUndoWidth, kFirstCFeederIndex);
    doc.m_history.commitRows(doc, 0);
    bool undone = false;
    for (auto _ : state) {
        undone = undone ? doc.m_history.redo(doc) == nullptr : doc.m_history.undo(doc) != nullptr;
        benchmark::DoNotOptimize(doc.m_pattern.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UndoStroke)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_Compose/1", "BM_FrameFill", 3.0},
                                 {"BM_Compose/4", "BM_FrameFill", 3.0},
                                 {"BM_Compose/10", "BM_FrameFill", 1.5},
                                 {"BM_FloodFill", "BM_LayerReplace", 6.0},
                                 {"BM_RecordStroke", "BM_StrokeRowMemcpy", 3.0},
                                 {"BM_UndoStroke", "BM_StrokeRowMemcpy", 3.0}});
}
