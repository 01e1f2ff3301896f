/*
 * Checks the byte image built from a pattern document, the colour spacing rule behind one of the
 * save warnings, and the save commands that put the image in a file. The image tests change cells
 * or colours of a small document, go through hlyImage, which prepares the work data before
 * building the bytes, and compare single offsets. The save tests answer the path question with a
 * callback and then look at the status, the document's path and title, the frame's state and the
 * disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "common/file_io.h"
#include "hly_test_support.h"
#include "knitgrid/document/color_config.h"
#include "knitgrid/document/hly_commands.h"

namespace fs = std::filesystem;

namespace {

using namespace knitgrid;
using knitgrid::testing::hlyImage;
using knitgrid::testing::i16;
using knitgrid::testing::u16;

struct Blank10x2 : ::testing::Test {
    void SetUp() override { ASSERT_EQ(doc.NewFile(10, 2), SizeCheck::Ok); }
    void set(int row, int col, std::uint8_t v) { doc.m_pattern[doc.cellIndex(row, col)] = v; }
    AppState app;
    // The document reads its colours from app, so app has to be declared first; a colour set there
    // later still shows up in the next image.
    CKnitgridDoc doc{app};
};

TEST_F(Blank10x2, WritesTheFreshPatternFieldForField) {
    auto b = hlyImage(doc, "ab");
    // 768 bytes come before the stitches, then each of the two rows takes 12 bytes, ten stitches
    // and two control bytes: 768 + 2 * 12 = 792.
    ASSERT_EQ(b.size(), 792u);
    EXPECT_EQ(b[0], 'H');
    EXPECT_EQ(b[1], 'L');
    EXPECT_EQ(u16(b, 4), 792);
    EXPECT_EQ((std::vector<int>{b[8], b[9], b[10], b[21]}), (std::vector<int>{'a', 'b', 0, 0}));
    EXPECT_EQ((std::vector<int>{i16(b, 22), i16(b, 24), i16(b, 26), i16(b, 28)}),
              (std::vector<int>{10, 2, 0, 6}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(i16(b, 30 + 2 * i), i < 5 ? 3 : 1);
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(i16(b, 46 + 2 * i), i);
    EXPECT_EQ(b[101], 1);
    EXPECT_EQ((std::vector<int>{u16(b, 102), u16(b, 104), u16(b, 106)}),
              (std::vector<int>{0, 2, 2}));
    EXPECT_EQ((std::vector<int>{b[222 + 4], b[222 + 5], b[222 + 6], b[222 + 7]}),
              (std::vector<int>{255, 64, 128, 0}))
        << "colour 1 as red, green, blue, 0";
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(b[768 + 12 * r + c], 15);
        EXPECT_EQ(b[768 + 12 * r + 10], 0);
        EXPECT_EQ(b[768 + 12 * r + 11], 0);
    }
    // All 20 cells hold 15 and the control bytes are 0, so this second sum is 300.
    EXPECT_EQ(u16(b, 766), 20 * 15);
    unsigned sum = 0;
    // The sum at byte 2 covers byte 4 to the end. That takes in the second sum at 766, which must
    // therefore have its final value first. Only the low 16 bits are kept.
    for (std::size_t i = 4; i < b.size(); ++i)
        sum += b[i];
    EXPECT_EQ(u16(b, 2), static_cast<int>(sum & 0xFFFF));
    // Samples of the gaps: 80 follows the slot map, 100 comes just before the byte checked at 101,
    // 310 follows colour entries 0 to 21 (222 + 4 * 22), and 600 lies before the sum at 766.
    for (std::size_t zero :
         {std::size_t{80}, std::size_t{100}, std::size_t{310}, std::size_t{600}}) {
        EXPECT_EQ(b[zero], 0) << zero;
    }
}

TEST_F(Blank10x2, BlankColourEntriesGiveMinusOneInTheSlotMap) {
    for (int i = 5; i <= 21; ++i)
        app.setColor(i, kBlankColor);
    auto b = hlyImage(doc);
    EXPECT_EQ(i16(b, 46), 0);
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(i16(b, 46 + 2 * i), -1) << i;
    // Slots 0, 15 and 16 keep their numbers because the loop blanks nothing below 5: pattern
    // values 4, 3 and 2 are written as exactly these stitch codes.
    EXPECT_EQ(i16(b, 46 + 30), 15);
    EXPECT_EQ(i16(b, 46 + 32), 16);
    EXPECT_EQ((std::vector<int>{b[222 + 20], b[222 + 21], b[222 + 22], b[222 + 23]}),
              (std::vector<int>{0xCC, 0xCC, 0xCC, 0xCC}));
}

TEST_F(Blank10x2, StitchBytesCarryCodesAndMarks) {
    struct Case {
        std::uint8_t pattern, rubber, combo;
        int byte;
    };
    // The low bits are the stitch code. Set against the plain {3, 3, 3}, a rubber of 0 adds 0x80
    // and a combo of 1 adds 0x40, so {21, 0, 1} gets both: 17 + 0xC0 = 0xD1.
    const Case cases[] = {{2, 0, 3, 16 | 0x80},
                          {3, 3, 1, 15 | 0x40},
                          {4, 3, 3, 0},
                          {21, 0, 1, 17 | 0xC0},
                          {3, 3, 3, 15}};
    for (int i = 0; i < 5; ++i) {
        std::size_t at = doc.cellIndex(0, 2 * i);
        doc.m_pattern[at] = cases[i].pattern;
        doc.m_rubber[at] = cases[i].rubber;
        doc.m_combo[at] = cases[i].combo;
    }
    auto b = hlyImage(doc);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b[768 + 2 * i], cases[i].byte) << i;
}

TEST_F(Blank10x2, ControlColumnsBecomeControlBytes) {
    set(0, 10 + 0, 0);   // R1
    set(1, 10 + 8, 0);   // rubber
    set(1, 10 + 15, 0);  // slow 3
    set(1, 10 + 9, 0);   // PH1
    auto b = hlyImage(doc);
    EXPECT_EQ(b[768 + 10], 1);
    EXPECT_EQ(b[768 + 11], 0);
    EXPECT_EQ(b[768 + 12 + 10], 0);
    // Columns from the pattern's width on are control columns, and a 0 there sets the mark. The
    // three marks of this row gather in one byte: 32 + 128 + 2 = 162.
    EXPECT_EQ(b[768 + 12 + 11], 32 | 128 | 2);
}

// The rule as stated: some pair of cells fewer than twelve columns apart holds
// two different colours of one feeder group (groups of three from 5 on).
bool violatesByDefinition(const std::vector<std::uint8_t>& row) {
    // Values 5 to 7 give 1, 8 to 10 give 2, and 20 and 21 give 6. Integer division turns 0 to 4
    // into 0, the group that the condition below leaves out.
    auto group = [](std::uint8_t v) { return (v - 2) / 3; };
    for (std::size_t j = 0; j < row.size(); ++j) {
        for (std::size_t k = j + 1; k < row.size() && k < j + 12; ++k) {
            if (group(row[j]) > 0 && group(row[k]) == group(row[j]) && row[k] != row[j])
                return true;
        }
    }
    return false;
}

TEST(HlyWriter, SpacingRuleMatchesItsDefinitionOnRandomRows) {
    AppState app;
    CKnitgridDoc doc(app);
    constexpr int kWidth = 40;
    ASSERT_EQ(doc.NewFile(kWidth, 1), SizeCheck::Ok);
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        // Few colours per row, so that rows with and without a conflict both occur.
        std::vector<std::uint8_t> choices = {3, 5, 6, 7, 9, 255};
        std::vector<std::uint8_t> row(kWidth);
        // About a third of the cells draw from the choices. Only 5, 6 and 7 share a group and can
        // clash; 9 and 255 are alone in theirs and 3 has none, so they must not cause a violation.
        for (auto& v : row)
            v = random() % 3 == 0 ? choices[random() % choices.size()] : kBaseIndex;
        std::copy(row.begin(), row.end(), doc.m_pattern.begin());
        EXPECT_EQ(spacingViolationRows(doc).empty(), !violatesByDefinition(row)) << trial;
    }
}

TEST(HlyWriter, SpacingRuleFlagsTwoColoursOfOneGroupCloserThanTwelve) {
    struct Case {
        std::uint8_t a, b;
        int distance;
        bool ok;
    };
    // Distance 11 is the last that counts and 12 the first that is free. 7 and 8 may sit side by
    // side since they belong to groups 1 and 2.
    for (Case c : {Case{5, 7, 11, false},
                   {5, 7, 12, true},
                   {4, 5, 1, true},
                   {5, 5, 3, true},
                   {8, 10, 1, false},
                   {7, 8, 1, true},
                   {20, 21, 5, false}}) {
        AppState app;
        CKnitgridDoc doc(app);
        ASSERT_EQ(doc.NewFile(20, 1), SizeCheck::Ok);
        doc.m_pattern[doc.cellIndex(0, 0)] = c.a;
        doc.m_pattern[doc.cellIndex(0, c.distance)] = c.b;
        // m_spacingOk gets its value here, so it is read only after this call;
        // spacingViolationRows works on the pattern without it.
        prepareHlyWorkData(doc);
        EXPECT_EQ(doc.m_spacingOk == 1, c.ok) << int(c.a) << " " << int(c.b) << " " << c.distance;
        EXPECT_EQ(spacingViolationRows(doc).empty(), c.ok);
    }
}

// A row equal to the one before it takes that row's verdict without a second
// look; a row that differs from it, even by one cell, is checked afresh.
TEST(HlyWriter, SpacingRuleJudgesRepeatedRowsLikeTheRowTheyRepeat) {
    constexpr int kWidth = 20;
    // The 7 stands at index 12 here and at index 11 in the next row, so a shift by one column
    // turns a valid row into a violation.
    const std::vector<std::uint8_t> keeps = {5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 7};
    const std::vector<std::uint8_t> breaks = {5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 7};
    struct Case {
        std::vector<std::vector<std::uint8_t>> rows;
        std::vector<int> violations;
    };
    // In the first case row 2 repeats the violation of row 1, row 3 has to clear it, row 4 repeats
    // the clear verdict and row 5 has to raise it again, which gives {1, 2, 5}.
    const Case cases[] = {
        {{keeps, breaks, breaks, keeps, keeps, breaks}, {1, 2, 5}},
        {{keeps, keeps, keeps, breaks}, {3}},
        {{breaks, breaks, keeps}, {0, 1}},
    };
    for (const Case& c : cases) {
        AppState app;
        CKnitgridDoc doc(app);
        ASSERT_EQ(doc.NewFile(kWidth, static_cast<int>(c.rows.size())), SizeCheck::Ok);
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            std::copy(c.rows[r].begin(), c.rows[r].end(),
                      doc.m_pattern.begin() +
                          static_cast<std::ptrdiff_t>(doc.cellIndex(static_cast<int>(r), 0)));
        }
        EXPECT_EQ(spacingViolationRows(doc), c.violations);
        prepareHlyWorkData(doc);
        EXPECT_EQ(doc.m_spacingOk, 0);
    }
}

TEST_F(Blank10x2, PathBytesAreCutAfterFourteen) {
    auto b = hlyImage(doc, "/a/very/long/path/x.hly");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 22), "/a/very/long/p");
    // Byte 22 is the low byte of the width, 10; a path copied without a limit would run over it.
    EXPECT_EQ(b[22], 10);
}

TEST_F(Blank10x2, ColourTableMovesChecksum1ButNotChecksum2) {
    auto before = hlyImage(doc);
    app.setColor(7, rgb(1, 2, 3));
    auto after = hlyImage(doc);
    EXPECT_NE(u16(before, 2), u16(after, 2));
    EXPECT_EQ(u16(before, 766), u16(after, 766));
}

class SaveCommand : public Blank10x2 {
  protected:
    void SetUp() override {
        Blank10x2::SetUp();
        dir = fs::temp_directory_path() / ("knit_save_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Builds the callback that answers the path question: it notes the suggested name, counts the
    // call and returns the fixed path, where nullopt means cancelled. It captures this, so it must
    // not outlive the fixture.
    AskSavePath answer(std::optional<fs::path> path) {
        return [this, path](const std::string& suggested) {
            asked = suggested;
            ++askCount;
            return path;
        };
    }
    fs::path dir;
    MainFrameState frame;
    std::string asked;
    int askCount = 0;
};

TEST_F(SaveCommand, FirstSaveAsksThenWritesToTheSamePath) {
    frame.m_currentName = "Pattern1";
    auto out = SaveHly(doc, frame, answer(dir / "sock.hly"));
    EXPECT_EQ(out.status, SaveStatus::Saved);
    EXPECT_EQ(asked, "Pattern1");
    EXPECT_EQ(doc.m_fileTitle, "sock");
    EXPECT_EQ(frame.m_currentName, "sock");
    EXPECT_TRUE(frame.m_saved);
    EXPECT_EQ(common::readFile(dir / "sock.hly").size(), 792u);

    // This answer goes unused because the document already has a path, so other.hly can only come
    // from the SaveAsHly call that follows.
    SaveHly(doc, frame, answer(dir / "other.hly"));
    EXPECT_EQ(askCount, 1) << "the second save writes without asking";
    SaveAsHly(doc, frame, answer(dir / "other.hly"));
    EXPECT_EQ(askCount, 2);
    EXPECT_TRUE(fs::exists(dir / "other.hly"));
}

// A pattern imported from a bitmap is offered under an HLY name, never the
// bitmap's own; a pattern file's name keeps every dot it has.
TEST_F(SaveCommand, APictureNamedPatternIsOfferedUnderAnHlyName) {
    for (const auto& [title, offered] : {std::pair{"sock.v2.bmp", "sock.v2.hly"},
                                         {"Photo.JPG", "Photo.hly"},
                                         {"sock.v2", "sock.v2.hly"},
                                         {"2024.05", "2024.05.hly"},
                                         {"Pattern1", "Pattern1"}}) {
        frame.m_currentName = title;
        SaveAsHly(doc, frame, answer(std::nullopt));
        EXPECT_EQ(asked, offered) << title;
    }
}

TEST_F(SaveCommand, OpeningAPatternFileForgetsThePictureImportsSlots) {
    ASSERT_EQ(SaveHly(doc, frame, answer(dir / "sock.hly")).status, SaveStatus::Saved);
    // Filled only after the save, so that nothing but the opening can empty it again.
    doc.m_importedSlots.assign(ColorConfigModel::kSlotCount, kBaseIndex);
    ImportOutcome opened =
        applyHlyFile(doc, frame, dir / "sock.hly", readHlyFile(dir / "sock.hly"));
    ASSERT_EQ(opened.status, ImportStatus::Imported);
    EXPECT_TRUE(doc.m_importedSlots.empty());
}

TEST_F(SaveCommand, RefusalsLeaveTheSavedFlag) {
    frame.m_saved = false;
    AppState app2;
    CKnitgridDoc empty(app2);
    EXPECT_EQ(SaveHly(empty, frame, answer(dir / "a.hly")).status, SaveStatus::NoPicture);
    EXPECT_EQ(SaveHly(doc, frame, answer(std::nullopt)).status, SaveStatus::Cancelled);
    EXPECT_FALSE(frame.m_saved);
    // Of the two calls only the cancelled one asked: a document without a picture is refused
    // before the question.
    EXPECT_EQ(askCount, 1);
}

TEST_F(SaveCommand, SpacingViolationWarnsButSaves) {
    set(0, 0, 5);
    set(0, 1, 7);
    auto out = SaveHly(doc, frame, answer(dir / "w.hly"));
    EXPECT_EQ(out.status, SaveStatus::Saved);
    EXPECT_TRUE(out.spacingWarning);
    EXPECT_FALSE(out.noSlotWarning);
}

// 6C3 is a feeder of the 7F machine only: a 5F pattern drawn with it is
// saved, with a warning rather than silently knitted by another feeder.
TEST_F(SaveCommand, ACellWithoutAFeederSlotWarnsButSaves) {
    doc.ApplyMachineType(5);
    // Saving once before the cell is set shows that the machine type alone does not raise the
    // warning.
    EXPECT_FALSE(SaveHly(doc, frame, answer(dir / "w.hly")).noSlotWarning);
    set(1, 3, kBaseIndex + 18);
    auto out = SaveHly(doc, frame, answer(dir / "w.hly"));
    EXPECT_EQ(out.status, SaveStatus::Saved);
    EXPECT_TRUE(out.noSlotWarning);
}

TEST_F(SaveCommand, FailedSaveReportsTheFileAndKeepsTheFlag) {
    frame.m_saved = false;
    auto out = SaveHly(doc, frame, answer(dir / "missing-folder" / "keep.hly"));
    EXPECT_EQ(out.status, SaveStatus::Failed);
    EXPECT_NE(out.error.find("keep.hly"), std::string::npos);
    EXPECT_FALSE(frame.m_saved);
    EXPECT_FALSE(fs::exists(dir / "missing-folder"));
    EXPECT_TRUE(doc.m_hlyPath.empty()) << "no later save goes to the path never written";
}

// A Save As that is cancelled or fails keeps the file the document had.
TEST_F(SaveCommand, ASaveAsThatDoesNotWriteKeepsTheOldFile) {
    ASSERT_EQ(SaveHly(doc, frame, answer(dir / "sock.hly")).status, SaveStatus::Saved);
    const std::string path = doc.m_hlyPath;
    for (std::optional<fs::path> chosen :
         {std::optional<fs::path>{}, std::optional<fs::path>{dir / "missing-folder" / "b.hly"}}) {
        // Cleared in each pass, because the first save set it and a wrongly set flag would
        // otherwise go unseen.
        frame.m_saved = false;
        EXPECT_NE(SaveAsHly(doc, frame, answer(chosen)).status, SaveStatus::Saved);
        EXPECT_EQ(doc.m_hlyPath, path);
        EXPECT_EQ(doc.m_fileTitle, "sock");
        EXPECT_EQ(frame.m_currentName, "sock");
        EXPECT_FALSE(frame.m_saved);
    }
}

}  // namespace
