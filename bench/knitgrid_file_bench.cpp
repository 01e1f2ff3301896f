// Opening, importing and saving a large pattern against the machine's floor:
// copying the file's bytes into the three layers, which any reader of the
// file must at least do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench_ratios.h"
#include "knitgrid/document/app_state.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace {

using namespace knitgrid;

// Each benchmark is repeated and its median reported: the machine is shared.
constexpr int kRepetitions = 5;

// A 20 MB pattern: 2000 needles, 10000 courses.
constexpr int kWidth = 2000;
constexpr int kHeight = 10000;

// The picture's sixteen colours in blocks of twelve columns: every other
// block is colour 0, the blocks between take colours 1 .. 15 in turn, moving
// on every five rows. Two colours of one feeder group then never stand closer
// than a block apart, so the pattern keeps the spacing rule. Colour i becomes
// colour index 3 + i on import (the bottom row meets them in order).
constexpr int kBlockWidth = 12;
constexpr int kPictureColors = 16;
constexpr int kRowsPerShift = 5;

std::uint8_t pictureColor(int storedRow, int column) {
    int block = column / kBlockWidth;
    if (block % 2 == 0) return 0;
    return static_cast<std::uint8_t>(1 + (block / 2 + storedRow / kRowsPerShift) %
                                             (kPictureColors - 1));
}

// The document of the picture, with some rubber and combo marks and a control
// in every tenth row, and its HLY and bitmap files as Save writes them.
struct LargePattern {
    AppState app;
    CKnitgridDoc doc{app};
    std::vector<std::uint8_t> hlyFile;
    std::vector<std::uint8_t> bitmapFile;

    LargePattern() {
        doc.NewFile(kWidth, kHeight);
        Bitmap8 bitmap{kWidth, kHeight, {}, {}};
        bitmap.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
        for (int i = 0; i < kPictureColors; ++i) {
            auto level = static_cast<std::uint8_t>(i * 16);
            bitmap.palette.push_back({level, static_cast<std::uint8_t>(255 - level), 128, 0});
        }
        for (int r = 0; r < kHeight; ++r) {
            int storedRow = kHeight - 1 - r;
            for (int c = 0; c < kWidth; ++c) {
                std::uint8_t color = pictureColor(storedRow, c);
                std::size_t at = doc.cellIndex(r, c);
                bitmap.pixels[static_cast<std::size_t>(storedRow) * kWidth + c] = color;
                doc.m_pattern[at] = static_cast<std::uint8_t>(kBaseIndex + color);
                if ((r + c) % 17 == 0) doc.m_rubber[at] = kRubberIndex;
                if ((r * 3 + c) % 19 == 0) doc.m_combo[at] = kComboIndex;
            }
            if (r % 10 == 0) doc.m_pattern[doc.cellIndex(r, kWidth + r / 10 % kControlColumns)] = 0;
        }
        doc.m_colorCount = kPictureColors;
        prepareHlyWorkData(doc);
        hlyFile = buildHlyImage(doc, "/patterns/large.hly");
        bitmapFile = writeBitmap8(bitmap);
    }
};

LargePattern& largePattern() {
    static LargePattern pattern;
    return pattern;
}

// The floor: the HLY file's bytes copied into the three layers.
void BM_FileIntoThreeLayers(benchmark::State& state) {
    const std::vector<std::uint8_t>& file = largePattern().hlyFile;
    AppState app;
    CKnitgridDoc doc(app);
    doc.NewFile(kWidth, kHeight);
    std::size_t bytes = std::min(file.size(), doc.layerSize());
    for (auto _ : state) {
        std::memcpy(doc.m_pattern.data(), file.data(), bytes);
        std::memcpy(doc.m_rubber.data(), file.data(), bytes);
        std::memcpy(doc.m_combo.data(), file.data(), bytes);
        benchmark::DoNotOptimize(doc.m_pattern.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FileIntoThreeLayers)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Import HLY without the file system: parse the bytes, rebuild the document.
void BM_ParseAndApplyHly(benchmark::State& state) {
    LargePattern& large = largePattern();
    AppState app;
    CKnitgridDoc doc(app);
    for (auto _ : state) {
        applyHly(doc, parseHly(large.hlyFile));
        benchmark::DoNotOptimize(doc.m_pattern.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ParseAndApplyHly)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Save HLY into memory: the work data and the whole file image.
void BM_SaveHly(benchmark::State& state) {
    CKnitgridDoc& doc = largePattern().doc;
    for (auto _ : state) {
        prepareHlyWorkData(doc);
        std::vector<std::uint8_t> image = buildHlyImage(doc, "/patterns/large.hly");
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SaveHly)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The same save when no row repeats the one before it, so that the spacing
// rule looks at every row: each row of the picture is moved right by 0 .. 4
// columns in turn, the columns it leaves taking the base colour.
void BM_SaveHlyNoRowRepeated(benchmark::State& state) {
    LargePattern& large = largePattern();
    AppState app;
    CKnitgridDoc doc(app);
    applyHly(doc, parseHly(large.hlyFile));
    for (int r = 0; r < kHeight; ++r) {
        auto row = doc.m_pattern.begin() + static_cast<std::ptrdiff_t>(doc.cellIndex(r, 0));
        const int shift = r % kRowsPerShift;
        std::copy_backward(row, row + (kWidth - shift), row + kWidth);
        std::fill(row, row + shift, kBaseIndex);
    }
    for (auto _ : state) {
        prepareHlyWorkData(doc);
        std::vector<std::uint8_t> image = buildHlyImage(doc, "/patterns/large.hly");
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    if (doc.m_spacingOk != 1) state.SkipWithError("the moved rows should keep the spacing rule");
}
BENCHMARK(BM_SaveHlyNoRowRepeated)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The pattern import of the picture's bitmap file, read from memory.
void BM_ImportPatternBitmap(benchmark::State& state) {
    LargePattern& large = largePattern();
    AppState app;
    CKnitgridDoc doc(app);
    doc.NewFile(kWidth, kHeight);
    for (auto _ : state) {
        Bitmap8ReadResult read = readBitmap8(large.bitmapFile);
        BitmapColors colors = countBitmapColors(read.bitmap);
        importPatternBitmap(doc, LoadedBitmap{"large.bmp", std::move(read.bitmap), colors});
        benchmark::DoNotOptimize(doc.m_pattern.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ImportPatternBitmap)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_ParseAndApplyHly", "BM_FileIntoThreeLayers", 3.0},
                                 {"BM_SaveHly", "BM_FileIntoThreeLayers", 3.0},
                                 {"BM_SaveHlyNoRowRepeated", "BM_FileIntoThreeLayers", 3.0},
                                 {"BM_ImportPatternBitmap", "BM_FileIntoThreeLayers", 3.0}});
}
