// What telling the progress costs the long readers and the colour reduction:
// each is run with a sink that is told every percent, against the same work
// with no sink. The file images are copied into each iteration's buffer in
// both, since the readers take their input's storage.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ratios.h"
#include "common/progress.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/colour_reduce.h"

namespace {

using namespace knitgrid;

constexpr int kRepetitions = 5;
// A 20 MB pattern, as in the file benchmarks.
constexpr int kWidth = 2000;
constexpr int kHeight = 10000;
// A photo-sized picture for the reduction.
constexpr int kPictureSide = 1000;

// A sink that takes every report and never asks to stop, as the progress
// dialog's does.
struct CountingSink : common::ProgressSink {
    int reports = 0;
    // Returning true lets the work run to its end, so both halves of a pair do the same amount of
    // it.
    bool progress(int) override {
        ++reports;
        return true;
    }
};

// The inputs for every benchmark here, built in memory so that no disk access enters the timings.
// The pattern image and the bitmap carry the same 2000 by 10000 cells of colours, and the picture
// is a separate gradient.
struct Files {
    std::vector<std::uint8_t> hly;
    std::vector<std::uint8_t> bitmap;
    picture::RgbaPicture picture;

    Files() {
        AppState app;
        CKnitgridDoc doc(app);
        doc.NewFile(kWidth, kHeight);
        Bitmap8 pixels{kWidth, kHeight, {}, {}};
        pixels.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
        for (int i = 0; i < 16; ++i)
            pixels.palette.push_back({static_cast<std::uint8_t>(i * 16), 0, 128, 0});
        for (int r = 0; r < kHeight; ++r)
            for (int c = 0; c < kWidth; ++c) {
                // Blocks 12 cells wide and 5 rows high, shifted through the colours: row 7, column
                // 30 gives 1 + 2 = colour 3. The remainder keeps each value within the 16 palette
                // entries pushed above.
                const auto colour = static_cast<std::uint8_t>((r / 5 + c / 12) % 16);
                pixels.pixels[static_cast<std::size_t>(r) * kWidth + c] = colour;
                // The document stores the same colour offset by kBaseIndex, while the bitmap holds
                // the bare palette index.
                doc.m_pattern[doc.cellIndex(r, c)] = static_cast<std::uint8_t>(kBaseIndex + colour);
            }
        prepareHlyWorkData(doc);
        hly = buildHlyImage(doc, "/patterns/large.hly");
        bitmap = writeBitmap8(pixels);
        picture.width = picture.height = kPictureSide;
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x)
                picture.rgba.insert(picture.rgba.end(),
                                    {static_cast<std::uint8_t>(x * 255 / kPictureSide),
                                     static_cast<std::uint8_t>(y * 255 / kPictureSide),
                                     static_cast<std::uint8_t>((x * y) % 251), 255});
    }
};

// Built on the first call and shared from then on. Callers copy from it or read it in place;
// moving a buffer out would leave later iterations with an empty input.
Files& files() {
    static Files f;
    return f;
}

// Both halves of the pair run this same loop and differ in the sink alone, so the copy of the
// image weighs equally on each.
void parseHlyFile(benchmark::State& state, common::ProgressSink* sink) {
    std::vector<std::uint8_t> image;
    for (auto _ : state) {
        image = files().hly;
        HlyContents contents = parseHly(std::move(image), common::ProgressMeter(sink));
        benchmark::DoNotOptimize(contents.stitchBytes.data());
        // Hands the vector back to `image`, so that the next iteration's copy can reuse its
        // storage instead of allocating a new block.
        image = std::move(contents.stitchBytes);
    }
}
void BM_ParseHly(benchmark::State& state) {
    parseHlyFile(state, nullptr);
}
void BM_ParseHlyWithProgress(benchmark::State& state) {
    CountingSink sink;
    parseHlyFile(state, &sink);
}
BENCHMARK(BM_ParseHly)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseHlyWithProgress)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void readBitmapFile(benchmark::State& state, common::ProgressSink* sink) {
    std::vector<std::uint8_t> file;
    for (auto _ : state) {
        // A fresh copy for each pass, because the reader is given the buffer by move and the
        // shared one has to stay whole.
        file = files().bitmap;
        Bitmap8ReadResult read = readBitmap8(std::move(file), common::ProgressMeter(sink));
        benchmark::DoNotOptimize(read.bitmap.pixels.data());
        file = std::move(read.bitmap.pixels);
    }
}
void BM_ReadBitmap(benchmark::State& state) {
    readBitmapFile(state, nullptr);
}
void BM_ReadBitmapWithProgress(benchmark::State& state) {
    CountingSink sink;
    readBitmapFile(state, &sink);
}
BENCHMARK(BM_ReadBitmap)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadBitmapWithProgress)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void reduce(benchmark::State& state, common::ProgressSink* sink) {
    for (auto _ : state) {
        Bitmap8 reduced =
            picture::reducePicture(files().picture, {16, false}, common::ProgressMeter(sink));
        benchmark::DoNotOptimize(reduced.pixels.data());
    }
}
void BM_Reduce(benchmark::State& state) {
    reduce(state, nullptr);
}
void BM_ReduceWithProgress(benchmark::State& state) {
    CountingSink sink;
    reduce(state, &sink);
}
BENCHMARK(BM_Reduce)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceWithProgress)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Each row names the run with a sink, its twin without one, and the ratio for the pair: 1.05
    // stands for 105 ms against 100 ms. The names are plain strings, so renaming a benchmark
    // function means changing them here too.
    return bench::runWithRatios(argc, argv,
                                {{"BM_ParseHlyWithProgress", "BM_ParseHly", 1.05},
                                 {"BM_ReadBitmapWithProgress", "BM_ReadBitmap", 1.05},
                                 {"BM_ReduceWithProgress", "BM_Reduce", 1.05}});
}
