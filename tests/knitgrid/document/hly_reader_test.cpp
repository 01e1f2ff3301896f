/*
 * Tests reading pattern files by writing a document to a byte image with hlyImage, changing bytes
 * where a case needs it, and parsing it again. Parsing and applying are separate: parseHly checks
 * the image and returns its contents or throws, and only applyHly changes a document, so a refused
 * file cannot leave one half filled. ImportHly joins both with the file access and reports failure
 * through its result. Reading back usually goes into a second document, often with its own
 * AppState, so that values left from the first cannot pass for values read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "common/file_io.h"
#include "hly_test_support.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_format.h"
#include "knitgrid/document/hly_reader.h"

namespace fs = std::filesystem;

namespace {

using namespace knitgrid;
using knitgrid::testing::hlyImage;

// A 12 × 3 pattern using every pattern value 2 .. N + 2, marks and controls.
void fillSample(CKnitgridDoc& doc) {
    ASSERT_EQ(doc.NewFile(12, 3), SizeCheck::Ok);
    // NewFile keeps the machine type, so this is 13, 16 or 19 depending on what the caller applied
    // before.
    const int n = doc.slotTotal();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 12; ++c) {
            std::size_t at = doc.cellIndex(r, c);
            // Up to 20 different values are needed on a 7F machine, and the 36 cells are enough to
            // reach them all.
            doc.m_pattern[at] = static_cast<std::uint8_t>(2 + (r * 12 + c) % (n + 1));
            doc.m_rubber[at] = (r + c) % 3 == 0 ? 0 : 3;
            doc.m_combo[at] = (r + c) % 4 == 0 ? 1 : 3;
        }
        for (int k = 0; k < kControlColumns; ++k) {
            std::uint8_t v = (r + k) % 2 == 0 ? 0 : 3;
            std::size_t at = doc.cellIndex(r, 12 + k);
            // A control column holds the same value in all three layers, 0 for on and 3 for off.
            doc.m_pattern[at] = doc.m_rubber[at] = doc.m_combo[at] = v;
        }
    }
}

TEST(HlyReader, ReadsBackWhatTheWriterWrote) {
    for (int machine : {5, 6, 7}) {
        AppState app;
        CKnitgridDoc doc(app);
        doc.ApplyMachineType(machine);
        fillSample(doc);
        doc.m_cycles[1] = {5, 9, 2};
        doc.m_cycleCount = 2;
        // Has to follow fillSample, because NewFile inside it restores the default colours. The
        // blank entry then shows that the table comes from the file and not from the defaults.
        app.setColor(8, kBlankColor);
        auto image = hlyImage(doc);

        AppState app2;
        CKnitgridDoc back(app2);
        applyHly(back, parseHly(image));
        EXPECT_EQ(back.m_machineType, machine);
        EXPECT_EQ(back.m_pattern, doc.m_pattern);
        EXPECT_EQ(back.m_rubber, doc.m_rubber);
        EXPECT_EQ(back.m_combo, doc.m_combo);
        EXPECT_EQ(back.m_cycleCount, 2);
        EXPECT_EQ(back.m_cycles[1], (CycleRecord{5, 9, 2}));
        EXPECT_EQ(app2.colorTable(), app.colorTable());
        EXPECT_EQ(back.m_activeLayer, kPatternLayer);
    }
}

// Every kind of cell a reader must rebuild: each stitch code of the machine
// (tuck and 1F among them), rubber and combo marks, and one control column on
// per row. The steps vary the pattern between tests.
struct CellSteps {
    int rowStep, rubberEvery, comboEvery, controlStep;
};
void fillEveryKindOfCell(CKnitgridDoc& doc, CellSteps steps) {
    const int n = doc.slotTotal();
    for (int r = 0; r < doc.m_height; ++r) {
        for (int c = 0; c < doc.m_width; ++c) {
            std::size_t at = doc.cellIndex(r, c);
            doc.m_pattern[at] = static_cast<std::uint8_t>(2 + (r * steps.rowStep + c) % (n + 1));
            doc.m_rubber[at] = (r + c) % steps.rubberEvery == 0 ? 0 : 3;
            doc.m_combo[at] = (r * 2 + c) % steps.comboEvery == 0 ? 1 : 3;
        }
        // The column moves by controlStep per row and must stay inside the 16 control columns: 4
        // rows with a step of 3 use offsets 0, 3, 6 and 9. The other control cells keep the 3 that
        // NewFile gave them.
        std::size_t control = doc.cellIndex(r, doc.m_width + steps.controlStep * r);
        doc.m_pattern[control] = doc.m_rubber[control] = doc.m_combo[control] = 0;
    }
}

// Rows longer than the converters' chunks of 32 cells, with a rest, read from
// a copy and in place alike, and written back to the same bytes.
TEST(HlyReader, WideRowsReadInPlaceAsFromACopyAndWriteBackTheSameBytes) {
    // Two chunks of 32 cells and a rest of 6.
    constexpr int kWidth = 70;
    constexpr int kHeight = 5;
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(kWidth, kHeight), SizeCheck::Ok);
    fillEveryKindOfCell(doc, {7, 3, 5, 1});
    const auto image = hlyImage(doc);

    HlyContents copied = parseHly(image);
    // The temporary copy is handed over as an rvalue, which selects the reading in place; image
    // itself is still needed for the comparisons below.
    HlyContents inPlace = parseHly(std::vector<std::uint8_t>(image));
    EXPECT_EQ(inPlace.stitchBytes, copied.stitchBytes);
    EXPECT_EQ(inPlace.controlA, copied.controlA);
    EXPECT_EQ(inPlace.controlB, copied.controlB);
    ASSERT_EQ(copied.stitchBytes.size(), std::size_t{kWidth} * kHeight);
    // A row in the file takes its cells and two more bytes, while stitchBytes holds the cells
    // alone. Cell 1 of row 1 is therefore at 768 + 72 + 1 = 841 in the image but at 71 here.
    EXPECT_EQ(copied.stitchBytes[kWidth + 1], image[768 + (kWidth + 2) + 1]);

    AppState app2;
    CKnitgridDoc back(app2);
    applyHly(back, std::move(inPlace));
    EXPECT_EQ(back.m_pattern, doc.m_pattern);
    EXPECT_EQ(back.m_rubber, doc.m_rubber);
    EXPECT_EQ(back.m_combo, doc.m_combo);
    EXPECT_EQ(hlyImage(back), image);
}

// A file read over a picture of its own size: every cell of the old one is
// written over, in place, and the old stitch codes' memory takes the new
// ones; a refused file leaves that memory with its owner.
TEST(HlyReader, ReadOverAPictureOfTheSameSizeKeepsNothingOfItButItsMemory) {
    constexpr int kWidth = 45;  // a chunk of 32 cells and a rest
    constexpr int kHeight = 4;
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(kWidth, kHeight), SizeCheck::Ok);
    fillEveryKindOfCell(doc, {5, 4, 3, 3});
    const auto image = hlyImage(doc);

    AppState app2;
    CKnitgridDoc back(app2);
    ASSERT_EQ(back.NewFile(kWidth, kHeight), SizeCheck::Ok);
    for (auto* layer : {&back.m_pattern, &back.m_rubber, &back.m_combo}) {
        // 0x55 is no valid cell value in any layer, so a cell the reader fails to overwrite shows
        // up in the comparisons, control columns included.
        std::fill(layer->begin(), layer->end(), std::uint8_t{0x55});
    }
    prepareHlyWorkData(back);
    // Remembered to show later that the buffer was reused: a new allocation would normally have
    // another address.
    const std::uint8_t* oldCodes = back.m_stitchCodes.data();

    auto refused = image;
    // Cuts the image off where the rows begin, leaving a complete header that announces rows which
    // are not there.
    refused.resize(hly::kRowsOffset);
    EXPECT_THROW(parseHly(refused, std::move(back.m_stitchCodes)), common::FormatError);
    // std::move only offers the buffer; parseHly may take it over only once the image has passed
    // its checks, so after the exception it still has its 180 bytes.
    ASSERT_EQ(back.m_stitchCodes.size(), std::size_t{kWidth} * kHeight);

    applyHly(back, parseHly(image, std::move(back.m_stitchCodes)));
    EXPECT_EQ(back.m_stitchCodes.data(), oldCodes);
    EXPECT_EQ(back.m_pattern, doc.m_pattern);
    EXPECT_EQ(back.m_rubber, doc.m_rubber);
    EXPECT_EQ(back.m_combo, doc.m_combo);
    EXPECT_EQ(back.m_stitchCodes, doc.m_stitchCodes);
    EXPECT_EQ(hlyImage(back), image);
}

TEST(HlyReader, StitchCodesAtAndAboveNReadAsTuck) {
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(4, 1), SizeCheck::Ok);
    auto image = hlyImage(doc);
    // The image was written for the default machine type. Changing this byte alone makes the same
    // row bytes read by the 5F rules.
    image[hly::kMachineTypeOffset] = 5;  // N = 13
    const std::uint8_t codes[] = {11, 12, 13, 0x3F};
    std::copy(std::begin(codes), std::end(codes), image.begin() + hly::kRowsOffset);
    CKnitgridDoc back(app);
    applyHly(back, parseHly(image));
    // Code 11 is the last colour, value 15; code N - 1 = 12 is 1F, value 3; 13 and anything above
    // read as tuck, value 2.
    EXPECT_EQ((std::vector<int>(back.m_pattern.begin(), back.m_pattern.begin() + 4)),
              (std::vector<int>{15, 3, 2, 2}));
}

TEST(HlyReader, NormalisesMachineTypeAndCountFields) {
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(4, 1), SizeCheck::Ok);
    auto image = hlyImage(doc);
    image[hly::kMachineTypeOffset] = 8;
    image[hly::kCycleCountOffset] = 3;
    // A record takes 6 bytes, so this is the low byte of the start row of the record with index 5.
    image[hly::kCyclesOffset + 6 * 5] = 77;  // record 6, beyond the count
    image[hly::kColorCountOffset] = 200;
    CKnitgridDoc back(app);
    applyHly(back, parseHly(image));
    EXPECT_EQ(back.m_machineType, 7);
    EXPECT_EQ(back.m_feederSlots.size(), 7u);
    EXPECT_EQ(back.m_cycleCount, 3);
    EXPECT_EQ(back.m_cycles[5].start, 77) << "records beyond the count are read too";
    EXPECT_EQ(back.m_colorCount, 16);

    image[hly::kCycleCountOffset] = 50;
    // A count above the 20 records a file can hold is cut to 20 instead of being refused.
    EXPECT_EQ(parseHly(image).cycleCount, 20);
}

TEST(HlyReader, RefusesFilesItCannotHold) {
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(4, 2), SizeCheck::Ok);
    const auto good = hlyImage(doc);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"short rows", [](auto& b) { b.pop_back(); }},
        {"only a header", [](auto& b) { b.resize(100); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"zero width", [](auto& b) { b[hly::kWidthOffset] = 0; }},
        {"negative height", [](auto& b) { b[hly::kHeightOffset + 1] = 0x80; }},
        {"too large",
         [](auto& b) {
             // Both sides become 0x7FFF = 32767, each within range but together too large, the
             // same limit that NewFile applies.
             b[hly::kWidthOffset] = b[hly::kHeightOffset] = 0xFF;
             b[hly::kWidthOffset + 1] = b[hly::kHeightOffset + 1] = 0x7F;
         }},
    };
    for (const Case& c : cases) {
        auto bad = good;
        c.damage(bad);
        EXPECT_THROW(parseHly(bad), common::FormatError) << c.what;
    }
    auto longer = good;
    longer.push_back(0);
    EXPECT_NO_THROW(parseHly(longer)) << "trailing bytes are ignored";
}

TEST(ImportHly, ABadFileChangesNothing) {
    // The process number keeps test runs that go on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("knit_import_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    AppState app;
    CKnitgridDoc doc(app);
    ASSERT_EQ(doc.NewFile(6, 2), SizeCheck::Ok);
    doc.m_hlyPath = "/old.hly";
    doc.m_fileTitle = "old";
    MainFrameState frame{"old", true};
    // 700 bytes end before the rows would start at 768, so this file opens and reads but is
    // refused by the parser. The missing file in the loop fails earlier, at opening.
    common::writeFileAtomically(dir / "bad.hly", std::vector<std::uint8_t>(700, 0));

    for (const char* name : {"bad.hly", "missing.hly"}) {
        auto out = ImportHly(doc, frame, dir / name);
        EXPECT_NE(out.status, ImportStatus::Imported) << name;
        // The message has to name the file that failed, whichever of the two steps went wrong.
        EXPECT_NE(out.error.find(name), std::string::npos);
        EXPECT_EQ(doc.m_width, 6);
        EXPECT_EQ(doc.m_hlyPath, "/old.hly");
        EXPECT_EQ(doc.m_fileTitle, "old");
        EXPECT_EQ(frame.m_currentName, "old");
    }

    AppState app2;
    CKnitgridDoc other(app2);
    ASSERT_EQ(other.NewFile(3, 3), SizeCheck::Ok);
    common::writeFileAtomically(dir / "good.hly", hlyImage(other));
    // The same document and frame are used again after the failures, so this also shows that a
    // refused import does not stand in the way of the next one.
    EXPECT_EQ(ImportHly(doc, frame, dir / "good.hly").status, ImportStatus::Imported);
    EXPECT_EQ(doc.m_width, 3);
    // The title and the frame's name are the file name without folder or extension, while the path
    // is kept in full.
    EXPECT_EQ(doc.m_fileTitle, "good");
    EXPECT_EQ(frame.m_currentName, "good");
    EXPECT_TRUE(frame.m_saved) << "an import does not touch the saved flag";
    EXPECT_EQ(doc.m_hlyPath, (dir / "good.hly").string());
    fs::remove_all(dir);
}

}  // namespace
