// The view engine's hot paths against the machine's floor: composing a frame
// against filling it, flood fill against one pass of std::replace, recording
// an undo snapshot against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "bench_ratios.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/edit/undo_history.h"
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

constexpr int kUndoWidth = 1000;
constexpr int kUndoHeight = 5000;

void BM_LayersMemcpy(benchmark::State& state) {
    PatternFixture fixture(kUndoWidth, kUndoHeight);
    CKnitgridDoc& doc = fixture.doc;
    LayerSnapshot copy{doc.m_pattern, doc.m_rubber, doc.m_combo};
    for (auto _ : state) {
        std::memcpy(copy.pattern.data(), doc.m_pattern.data(), doc.m_pattern.size());
        std::memcpy(copy.rubber.data(), doc.m_rubber.data(), doc.m_rubber.size());
        std::memcpy(copy.combo.data(), doc.m_combo.data(), doc.m_combo.size());
        benchmark::DoNotOptimize(copy.pattern.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayersMemcpy)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The same copies into four destinations in turn, as the history must: a
// snapshot's slot was last written four edits ago and is no longer in the
// cache, while the single destination above may partly stay there.
void BM_LayersMemcpyRotating(benchmark::State& state) {
    PatternFixture fixture(kUndoWidth, kUndoHeight);
    CKnitgridDoc& doc = fixture.doc;
    std::array<LayerSnapshot, kUndoSnapshots> copies;
    copies.fill(LayerSnapshot{doc.m_pattern, doc.m_rubber, doc.m_combo});
    std::size_t next = 0;
    for (auto _ : state) {
        LayerSnapshot& copy = copies[next];
        next = (next + 1) % copies.size();
        std::memcpy(copy.pattern.data(), doc.m_pattern.data(), doc.m_pattern.size());
        std::memcpy(copy.rubber.data(), doc.m_rubber.data(), doc.m_rubber.size());
        std::memcpy(copy.combo.data(), doc.m_combo.data(), doc.m_combo.size());
        benchmark::DoNotOptimize(copy.pattern.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayersMemcpyRotating)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_RecordUndo(benchmark::State& state) {
    PatternFixture fixture(kUndoWidth, kUndoHeight);
    CKnitgridDoc& doc = fixture.doc;
    for (int i = 0; i < kUndoSnapshots; ++i)
        recordSnapshot(doc);  // every slot in use
    for (auto _ : state) {
        recordSnapshot(doc);
        benchmark::DoNotOptimize(doc.m_undo[0].pattern.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordUndo)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_Compose/1", "BM_FrameFill", 3.0},
                                 {"BM_Compose/4", "BM_FrameFill", 3.0},
                                 {"BM_Compose/10", "BM_FrameFill", 1.5},
                                 {"BM_FloodFill", "BM_LayerReplace", 6.0},
                                 {"BM_RecordUndo", "BM_LayersMemcpy", 1.2},
                                 {"BM_RecordUndo", "BM_LayersMemcpyRotating", 1.2}});
}
