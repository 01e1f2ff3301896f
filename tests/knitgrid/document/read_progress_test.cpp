// Reading a large pattern file or bitmap tells how far it has come and stops
// when asked, without changing what it reads.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>

#include "bmp_builder.h"
#include "common/file_io.h"
#include "hly_test_support.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/hly_commands.h"
#include "tests/progress_recorder.h"

namespace knitgrid {
namespace {

namespace fs = std::filesystem;
using testing::ProgressRecorder;

// Wider than 255, so a run-length coded row cannot fit in one run; the height leaves room for the
// more than 20 reports expected below.
constexpr int kWidth = 300;
constexpr int kHeight = 400;

std::vector<std::uint8_t> hlyFile() {
    AppState app;
    CKnitgridDoc doc(app);
    EXPECT_EQ(doc.NewFile(kWidth, kHeight), SizeCheck::Ok);
    for (int r = 0; r < kHeight; ++r)
        for (int c = 0; c < kWidth; ++c)
            doc.m_pattern[doc.cellIndex(r, c)] = static_cast<std::uint8_t>(2 + (r + c) % 5);
    return testing::hlyImage(doc);
}

std::vector<std::vector<std::uint8_t>> stripes() {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int r = 0; r < kHeight; ++r)
        rows.emplace_back(kWidth, static_cast<std::uint8_t>(r % 7));
    return rows;
}

std::vector<std::uint8_t> plainBitmap() {
    testing::BmpBuilder bmp;
    bmp.width = kWidth;
    bmp.rowsTopFirst = stripes();
    bmp.palette = testing::distinctPalette(8);
    return bmp.build();
}

// The same stripes run-length coded: each row two runs, then its end.
std::vector<std::uint8_t> rleBitmap() {
    testing::BmpBuilder bmp;
    bmp.width = kWidth;
    bmp.rowsTopFirst = stripes();
    bmp.palette = testing::distinctPalette(8);
    bmp.compression = 1;
    // Bitmap rows are stored bottom first: stored row 0 is picture row 399, whose stripe value is
    // 399 % 7 = 0.
    for (int stored = 0; stored < kHeight; ++stored) {
        const auto value = static_cast<std::uint8_t>((kHeight - 1 - stored) % 7);
        // A run's count is one byte, so the 300 pixels are split into 200 and 100; the pair 0, 0
        // ends the row.
        bmp.rle.insert(bmp.rle.end(), {200, value, kWidth - 200, value, 0, 0});
    }
    // The pair 0, 1 ends the whole bitmap.
    bmp.rle.insert(bmp.rle.end(), {0, 1});
    return bmp.build();
}

// What a reader gave, as bytes to compare.
using Reader =
    std::function<std::vector<std::uint8_t>(const fs::path&, const common::ProgressMeter&)>;

std::vector<std::uint8_t> readHly(const fs::path& path, const common::ProgressMeter& meter) {
    HlyFileRead read = readHlyFile(path, meter);
    // A cancelled read throws before it gets here, so the stopping test does not trip over this
    // check of the status.
    EXPECT_EQ(read.outcome.status, ImportStatus::Imported);
    std::vector<std::uint8_t> bytes = read.contents.stitchBytes;
    bytes.insert(bytes.end(), read.contents.controlA.begin(), read.contents.controlA.end());
    return bytes;
}

std::vector<std::uint8_t> readBitmap(const fs::path& path, const common::ProgressMeter& meter) {
    BitmapLoad load = loadBitmapFile(path, meter);
    EXPECT_TRUE(load.loaded);
    // EXPECT_TRUE does not leave the function, so a failed load has to give an empty result here
    // instead of being dereferenced.
    return load.loaded ? load.loaded->bitmap.pixels : std::vector<std::uint8_t>{};
}

struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    Reader read;
};

class ReadProgressTest : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes that run at the same time from
    // deleting each other's files in the destructor.
    ReadProgressTest()
        : dir(fs::temp_directory_path() / ("knit_progress_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~ReadProgressTest() override { fs::remove_all(dir); }
    std::vector<Case> cases() {
        return {{"hly", hlyFile(), readHly},
                {"bmp", plainBitmap(), readBitmap},
                {"rle8 bmp", rleBitmap(), readBitmap}};
    }
    fs::path dir;
};

TEST_F(ReadProgressTest, ProgressClimbsToAHundredAndTheResultIsTheSame) {
    for (const Case& c : cases()) {
        const fs::path file = dir / c.name;
        common::writeFileAtomically(file, c.file);
        ProgressRecorder progress;
        // The second read gets a default meter and serves as the reference: reporting progress
        // must not change a single byte.
        EXPECT_EQ(c.read(file, progress.meter()), c.read(file, {})) << c.name;
        // An ASSERT, because calling back() on an empty list further down would be undefined.
        ASSERT_FALSE(progress.seen.empty()) << c.name;
        EXPECT_TRUE(progress.neverGoesDown()) << c.name;
        EXPECT_EQ(progress.seen.back(), 100) << c.name;
        // The rows report as they go, not only at the end.
        EXPECT_GT(progress.seen.size(), 20u) << c.name;
    }
}

TEST_F(ReadProgressTest, StoppingHalfWayGivesNoResult) {
    for (const Case& c : cases()) {
        const fs::path file = dir / c.name;
        common::writeFileAtomically(file, c.file);
        ProgressRecorder progress;
        progress.stopAt = 50;
        EXPECT_THROW(c.read(file, progress.meter()), common::Cancelled) << c.name;
        // The single report counted is the one that triggers the stop; a reader that swallowed
        // Cancelled and carried on would add more.
        EXPECT_EQ(progress.reportsPastStop(), 1) << c.name;  // nothing more after the stop
        EXPECT_LT(progress.seen.back(), 100) << c.name;
    }
}

}  // namespace
}  // namespace knitgrid
