// Decoding and reducing a picture tell how far they have come and stop when
// asked; the import dialog's preview is computed aside, the latest request
// winning.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/import_picture_model.h"
#include "knitgrid/picture/picture_import.h"
#include "knitgrid/picture/preview_runner.h"
#include "tests/progress_recorder.h"
#include "tests/test_pictures.h"

namespace knitgrid::picture {
namespace {

using testing::ProgressRecorder;

// Smooth colour ramps with a little noise: thousands of colours, so the
// reduction goes through every stage.
RgbaPicture ramps(int width, int height) {
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    unsigned noise = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const auto jitter = static_cast<int>(noise >> 28);
            picture.rgba.insert(picture.rgba.end(),
                                {static_cast<std::uint8_t>(x * 255 / width),
                                 static_cast<std::uint8_t>(y * 255 / height),
                                 static_cast<std::uint8_t>(
                                     std::min(255, (x + y) * 240 / (width + height) + jitter)),
                                 255});
        }
    return picture;
}

TEST(ReduceProgress, ClimbsToAHundredAndKeepsTheResult) {
    const RgbaPicture picture = ramps(300, 200);
    for (bool dither : {false, true}) {
        ProgressRecorder progress;
        const Bitmap8 reported = reducePicture(picture, {8, dither}, progress.meter());
        const Bitmap8 plain = reducePicture(picture, {8, dither});
        EXPECT_EQ(reported.pixels, plain.pixels);
        EXPECT_EQ(reported.palette, plain.palette);
        EXPECT_TRUE(progress.neverGoesDown());
        ASSERT_FALSE(progress.seen.empty());
        EXPECT_EQ(progress.seen.back(), 100);
        EXPECT_GT(progress.seen.size(), 10u) << dither;
    }
}

// Stopping in each stage: counting colours, choosing the palette (inside the
// quantizer), mapping the pixels.
TEST(ReduceProgress, StopsWithinEachStageAndGivesNoResult) {
    const RgbaPicture picture = ramps(300, 200);
    for (int stopAt : {5, 50, 80}) {
        ProgressRecorder progress;
        progress.stopAt = stopAt;
        EXPECT_THROW(reducePicture(picture, {8, true}, progress.meter()), common::Cancelled)
            << stopAt;
        EXPECT_EQ(progress.reportsPastStop(), 1) << stopAt;
    }
}

// A picture of more pixels than the quantizer is given at once goes to it in
// bands: every band is mapped, the last as well as the first, and (under the
// sanitizer build) nothing is lost on the way.
TEST(ReduceProgress, APictureOfSeveralBandsIsMappedInEveryBand) {
    const RgbaPicture picture = ramps(2100, 2100);
    ProgressRecorder progress;
    const Bitmap8 reduced = reducePicture(picture, {8, false}, progress.meter());
    ASSERT_EQ(reduced.width, 2100);
    ASSERT_LE(reduced.palette.size(), 8u);
    EXPECT_EQ(progress.seen.back(), 100);
    // Top-left and bottom-right corners: each near its own colour.
    auto near = [&](int storedRow, int column) {
        const PaletteEntry colour = reduced.palette[reduced.at(storedRow, column)];
        const std::uint8_t* source =
            &picture.rgba[(static_cast<std::size_t>(2099 - storedRow) * 2100 + column) * 4];
        return std::abs(colour.red - source[0]) + std::abs(colour.green - source[1]) +
                   std::abs(colour.blue - source[2]) <
               160;
    };
    EXPECT_TRUE(near(2099, 0));
    EXPECT_TRUE(near(0, 2099));
}

// JPEG scans and PNG rows (of each of an interlaced picture's passes) are
// reported as they are decoded, and the decoding stops when asked.
TEST(DecodeProgress, JpegAndPngReportTheirProgressAndStopWhenAsked) {
    for (const char* name : {"progressive.jpg", "rose.png", "rose_interlaced.png"}) {
        SCOPED_TRACE(name);
        const auto file = ::knitgrid::testing::kTestPictures / name;
        ProgressRecorder progress;
        PictureLimits limits;
        limits.progress = progress.meter();
        DecodedPicture decoded = readPictureFile(file, limits);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.picture.rgba, readPictureFile(file).picture.rgba);
        EXPECT_TRUE(progress.neverGoesDown());
        EXPECT_EQ(progress.seen.back(), 100);
        EXPECT_GT(progress.seen.size(), 5u);

        ProgressRecorder stopping;
        stopping.stopAt = 50;
        limits.progress = stopping.meter();
        decoded = readPictureFile(file, limits);
        EXPECT_EQ(decoded.error, PictureError::Cancelled);
        EXPECT_TRUE(decoded.picture.rgba.empty());
        EXPECT_EQ(stopping.reportsPastStop(), 1);
    }
}

// Decoded row by row in seven passes, an interlaced picture has the pixels of
// the same picture stored plainly.
TEST(DecodeProgress, AnInterlacedPngDecodesToThePlainOnesPixels) {
    const DecodedPicture interlaced =
        readPictureFile(::knitgrid::testing::kTestPictures / "rose_interlaced.png");
    const DecodedPicture plain = readPictureFile(::knitgrid::testing::kTestPictures / "rose.png");
    ASSERT_TRUE(interlaced.ok());
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(interlaced.picture.width, plain.picture.width);
    EXPECT_EQ(interlaced.picture.rgba, plain.picture.rgba);
}

// A result computed for settings changed since is dropped; the runner hands
// over only the latest request's.
TEST(PreviewJobs, TheLatestRequestWinsAndStaleResultsAreDropped) {
    ImportPictureModel model(ramps(600, 400), 6, std::nullopt);
    model.setNeedles(120);
    const ImportPictureModel::PreviewJob first = model.previewJob();
    model.setReduceOptions({4, false});
    EXPECT_FALSE(model.installPreview(first.generation, first.run()));
    EXPECT_FALSE(model.previewIsCurrent());

    PreviewRunner runner;
    runner.start(first);
    runner.start(model.previewJob());
    for (int i = 0; i < 1000 && runner.busy(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::optional<PreviewRunner::Finished> done = runner.finished();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->generation, model.generation());
    EXPECT_FALSE(runner.finished());  // handed over once
    EXPECT_TRUE(model.installPreview(done->generation, std::move(done->reduced)));
    EXPECT_TRUE(model.previewIsCurrent());
    EXPECT_EQ(model.shownPreview().palette.size(), 4u);
    EXPECT_EQ(model.shownPreview().width, 120);
}

}  // namespace
}  // namespace knitgrid::picture
