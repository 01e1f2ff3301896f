/*
 * Exercises crash recovery from the text record up to whole sets of files on disk. A snapshot of
 * the document is written as an HLY file plus a side file holding its path, layer, machine type,
 * time, length and hash; loading checks the two against each other and yields work that is then
 * applied to a document. A lock held by the running program marks a set as in use, and claiming
 * looks for sets whose lock is free. The fixture builds a filled document and a private folder,
 * and writeDeadSet leaves a set there as a finished run would.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/file_io.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/recovery_files.h"
#include "knitgrid/document/recovery_io.h"
#include "knitgrid/document/recovery_record.h"

namespace fs = std::filesystem;

namespace {

using namespace knitgrid;

// Each value lies within the range the parser accepts, so the refusal test can break one field at
// a time and know that field is the cause. The path carries a space and non-ASCII letters to show
// that both survive the text form.
RecoveryRecord sampleRecord() {
    RecoveryRecord r;
    r.path = "/home/u/socks/袜子 1.hly";
    r.activeLayer = 2;
    r.machineType = 7;
    r.savedAt = 1797480000;
    r.hlyBytes = 60000;
    // The leading zero digit must be written too: the refusal test looks for all sixteen digits
    // and expects fifteen to be refused.
    r.hlyHash = 0x0123456789abcdefULL;
    return r;
}

TEST(RecoveryRecord, ReadsBackWhatItWrites) {
    RecoveryRecord r = sampleRecord();
    std::string error;
    EXPECT_EQ(parseRecoveryRecord(formatRecoveryRecord(r), &error), r) << error;
    // An empty path is valid and means untitled, whereas a path that is present must start with a
    // slash, as the refusal test shows.
    r.path.clear();  // untitled work
    EXPECT_EQ(parseRecoveryRecord(formatRecoveryRecord(r), &error), r) << error;
}

// Every field is checked: one bad line refuses the whole file with a reason.
TEST(RecoveryRecord, RefusesEveryBrokenField) {
    const std::string good = formatRecoveryRecord(sampleRecord());
    // Works on a copy of the good text and changes the first match. If the wording sought is not
    // there, the expectation reports it and replace then throws, so a changed format cannot turn a
    // case into an unbroken text unnoticed.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each text differs from the good one in one place. The pairs probe both ends of a range, such
    // as layer 0 and layer 4, and the forms a lenient number reader would let through: "2x", an
    // empty number, a hash one digit short or with the letter g. The final group covers a line
    // that is missing, doubled, unknown or without its equals sign.
    const std::string broken[] = {
        "",
        good.substr(0, good.size() - 1),  // last line cut
        replaced("knitgrid recovery 1", "knitgrid recovery 2"),
        replaced("layer=2", "layer=0"),
        replaced("layer=2", "layer=4"),
        replaced("layer=2", "layer=2x"),
        replaced("machine=7", "machine=8"),
        replaced("machine=7", "machine=-6"),
        replaced("time=1797480000", "time=0"),
        replaced("time=1797480000", "time=99999999999"),
        replaced("hly-bytes=60000", "hly-bytes=767"),
        replaced("hly-bytes=60000", "hly-bytes="),
        replaced("hly-hash=0123456789abcdef", "hly-hash=0123456789abcde"),
        replaced("hly-hash=0123456789abcdef", "hly-hash=0123456789abcdeg"),
        replaced("path=/home", "path=home"),
        replaced("path=/home", "path=/ho\tme"),
        replaced("layer=2\n", ""),                     // missing
        replaced("layer=2\n", "layer=2\nlayer=2\n"),   // twice
        replaced("layer=2\n", "layer=2\ncolour=5\n"),  // unknown
        replaced("layer=2\n", "layer 2\n"),
    };
    for (const std::string& text : broken) {
        std::string error;
        EXPECT_FALSE(parseRecoveryRecord(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A stem is "knitgrid-", the process number, a dash and the start time in milliseconds. Reading a
// file name back needs both numbers and a file extension: "knitgrid-12.hly" has one number, "1x"
// is not a number, and "knitgrid-1-2" has no extension. A temporary name such as ".hly.tmp123"
// still leads to its stem, so leftovers can be matched to their run.
TEST(RecoveryFiles, StemsNameTheRunAndItsFiles) {
    const std::string stem = recovery::runStem(4242, 1797480000123);
    EXPECT_EQ(stem, "knitgrid-4242-1797480000123");
    EXPECT_EQ(recovery::startOfStem(stem), 1797480000123);
    EXPECT_EQ(recovery::stemOfFileName(stem + ".hly"), stem);
    EXPECT_EQ(recovery::stemOfFileName(stem + ".hly.tmp123"), stem);
    for (const char* other :
         {"knitgrid-12.hly", "knitgrid-1x-2.hly", "notes.txt", "knitgrid-1-2"}) {
        EXPECT_FALSE(recovery::stemOfFileName(other).has_value()) << other;
    }
}

// A number in the environment text wins over the setting, and text that is no number, or empty,
// falls through to it. Without a setting, or with a negative one, the result is 60. Zero is kept
// as a value of its own, and a huge number is held to one day, 86400 seconds.
TEST(RecoveryFiles, AutosaveSecondsFromTheEnvironmentThenTheSetting) {
    EXPECT_EQ(recovery::autosaveSeconds(nullptr, std::nullopt), 60);
    EXPECT_EQ(recovery::autosaveSeconds(nullptr, 300), 300);
    EXPECT_EQ(recovery::autosaveSeconds(nullptr, 0), 0) << "0 turns autosave off";
    EXPECT_EQ(recovery::autosaveSeconds(nullptr, -5), 60);
    EXPECT_EQ(recovery::autosaveSeconds("1", 300), 1);
    EXPECT_EQ(recovery::autosaveSeconds("soon", 300), 300);
    EXPECT_EQ(recovery::autosaveSeconds("", 300), 300);
    EXPECT_EQ(recovery::autosaveSeconds("99999999999", std::nullopt), 24 * 60 * 60);
}

// A small pattern with something in every part an HLY file holds.
class RecoveryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps test programs running side by side out of each other's folder;
        // the removal below clears what an earlier process with the same number may have left.
        m_folder = fs::temp_directory_path() / ("knit_recovery_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        // The size comes first, since the cells written below exist only once the layers have been
        // laid out for it.
        ASSERT_EQ(m_doc.NewFile(30, 12), SizeCheck::Ok);
        m_doc.ApplyMachineType(5);
        for (int row = 0; row < m_doc.m_height; ++row) {
            for (int column = 0; column < m_doc.m_width; ++column) {
                // Gives the values 3 to 8, changing along rows and columns, so a shifted or
                // transposed grid would not compare equal.
                m_doc.m_pattern[m_doc.cellIndex(row, column)] =
                    static_cast<std::uint8_t>(3 + (row + column) % 6);
            }
            // Rubber runs down one diagonal and combo down the opposite one, so a mix-up of the
            // two layers would show.
            m_doc.m_rubber[m_doc.cellIndex(row, row)] = kRubberIndex;
            m_doc.m_combo[m_doc.cellIndex(row, 29 - row)] = kComboIndex;
            // Control cells on, as every layer holds them.
            for (auto* layer : {&m_doc.m_pattern, &m_doc.m_rubber, &m_doc.m_combo}) {
                (*layer)[m_doc.cellIndex(row, m_doc.m_width + row % kControlColumns)] = 0;
            }
        }
        m_doc.m_cycles[1] = CycleRecord{2, 5, 9};
        m_doc.m_cycleCount = 2;
        // The colour table belongs to the application state and not to the document, so recovery
        // has to carry it over as well.
        m_app.setColor(6, 0x00123456);
        m_doc.m_activeLayer = kComboLayer;
        m_doc.m_hlyPath = (m_folder / "sock.hly").string();
        m_doc.m_fileTitle = "sock";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A set as a run writes it, its lock let go as when the run dies.
    void writeDeadSet(const std::string& stem) {
        // The lock is taken before the files are written and let go when the function returns, so
        // no other run could claim a half-written set.
        recovery::SetLock lock = recovery::SetLock::create(m_folder, stem);
        auto snapshot = takeRecoverySnapshot(m_doc);
        writeRecoveryFiles(m_folder, stem, *snapshot, 1797480000);
    }

    fs::path m_folder;
    // Must be declared before m_doc, which is constructed with a reference to it and destroyed
    // ahead of it.
    AppState m_app;
    CKnitgridDoc m_doc{m_app};
};

TEST_F(RecoveryFolder, WritesWhatSaveWritesAndReadsItBack) {
    const std::string stem = recovery::runStem(1, 2);
    writeDeadSet(stem);
    m_doc.m_cycles[1].cycles = 10;  // the snapshot is a copy: later edits are not in it

    // The expected image is built from the live document, which therefore has to match the state
    // that was written again.
    m_doc.m_cycles[1].cycles = 9;
    prepareHlyWorkData(m_doc);
    EXPECT_EQ(common::readFile(recovery::hlyFile(m_folder, stem)),
              buildHlyImage(m_doc, hlyPathBytes(m_doc.m_hlyPath)))
        << "byte for byte the file Save HLY writes";

    RecoveryLoad load = loadRecoveryFiles(m_folder, stem);
    // Stops the test here, since the lines below dereference the work.
    ASSERT_TRUE(load.work.has_value()) << load.error;
    EXPECT_EQ(load.work->record.path, m_doc.m_hlyPath);
    EXPECT_EQ(load.work->record.activeLayer, kComboLayer);
    EXPECT_EQ(load.work->record.machineType, 5);
    EXPECT_EQ(load.work->record.savedAt, 1797480000);

    // A fresh state and document make sure that the values compared below come from the files and
    // not from the document that wrote them.
    AppState otherApp;
    CKnitgridDoc recovered{otherApp};
    // Moves the work out of the load result, so the checks of its record have to stand before this
    // line.
    applyRecoveredWork(recovered, std::move(*load.work));
    EXPECT_EQ(recovered.m_width, 30);
    EXPECT_EQ(recovered.m_height, 12);
    EXPECT_EQ(recovered.m_pattern, m_doc.m_pattern);
    EXPECT_EQ(recovered.m_rubber, m_doc.m_rubber);
    EXPECT_EQ(recovered.m_combo, m_doc.m_combo);
    EXPECT_EQ(recovered.m_machineType, 5);
    EXPECT_EQ(recovered.m_cycleCount, 2);
    EXPECT_EQ(recovered.m_cycles[1], (CycleRecord{2, 5, 9}));
    EXPECT_EQ(otherApp.colorTable(), m_app.colorTable());
    EXPECT_EQ(recovered.m_activeLayer, kComboLayer);
    EXPECT_EQ(recovered.m_hlyPath, m_doc.m_hlyPath);
    EXPECT_EQ(recovered.m_fileTitle, "sock");
    // Recovered work starts with an empty history: there is no undoing back to what the document
    // held before.
    EXPECT_FALSE(recovered.m_history.canUndo());
}

TEST_F(RecoveryFolder, UntitledWorkKeepsNoPath) {
    m_doc.m_hlyPath.clear();
    writeDeadSet("knitgrid-1-2");
    RecoveryLoad load = loadRecoveryFiles(m_folder, "knitgrid-1-2");
    ASSERT_TRUE(load.work.has_value()) << load.error;
    // With no path to show, the name offered to the user is the text with id 2143.
    EXPECT_EQ(recoveredName(m_app, load.work->record), m_app.LoadText(2143));
    applyRecoveredWork(m_doc, std::move(*load.work));
    EXPECT_TRUE(m_doc.m_hlyPath.empty());
}

// A name may hold a tab or a line break; the side file cannot, so such work
// comes back untitled rather than not at all.
TEST_F(RecoveryFolder, APathWithAControlCharacterComesBackUntitled) {
    m_doc.m_hlyPath = (m_folder / "sock\tv2\n.hly").string();
    writeDeadSet("knitgrid-1-2");
    RecoveryLoad load = loadRecoveryFiles(m_folder, "knitgrid-1-2");
    ASSERT_TRUE(load.work.has_value()) << load.error;
    EXPECT_TRUE(load.work->record.path.empty());
}

// A write puts the new document beside the old one, then the side file, then
// the new document in place. Stopped after either of the first two steps (a
// crash, a full disk), the set still reads back: as the last write left it,
// or as the one that was under way.
TEST_F(RecoveryFolder, AWriteStoppedAtAnyStepLeavesASetThatReadsBack) {
    const std::string stem = "knitgrid-1-2";
    const fs::path hly = recovery::hlyFile(m_folder, stem);
    const fs::path next = recovery::nextHlyFile(m_folder, stem);
    const fs::path side = recovery::sideFile(m_folder, stem);
    // Two finished writes supply the old and the new bytes of both files, from which the
    // interrupted states are put together below.
    writeDeadSet(stem);
    const std::vector<std::uint8_t> oldHly = common::readFile(hly);
    const std::vector<std::uint8_t> oldSide = common::readFile(side);
    const std::vector<std::uint8_t> oldPattern = m_doc.m_pattern;
    // The cell held 3 + 8 % 6 = 5. The new value 9 lies outside the 3 to 8 of the fixture's
    // filling, so the two patterns surely differ.
    m_doc.m_pattern[m_doc.cellIndex(4, 4)] = 9;
    writeDeadSet(stem);
    EXPECT_FALSE(fs::exists(next)) << "a finished write leaves no next file";
    const std::vector<std::uint8_t> newHly = common::readFile(hly);
    const std::vector<std::uint8_t> newSide = common::readFile(side);

    // The files as they stand after one step and the pattern expected from them. The members are
    // references, so the byte vectors and m_doc have to outlive the table and stay unchanged while
    // it is used.
    struct Stop {
        const char* after;
        const std::vector<std::uint8_t>& side;
        const std::vector<std::uint8_t>& hly;
        const std::vector<std::uint8_t>& pattern;
    };
    // In both rows the document in place is the old one and the next file holds the new one; just
    // the side file differs. So the side file decides which document is loaded: the old record
    // picks the one in place, the new record picks the next file.
    const Stop stops[] = {{"the new document", oldSide, oldHly, oldPattern},
                          {"the side file", newSide, oldHly, m_doc.m_pattern}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.after);
        // All three files are laid out afresh in each round, so whatever loading did to them in
        // the round before has no influence.
        common::writeFileAtomically(side, stop.side);
        common::writeFileAtomically(hly, stop.hly);
        common::writeFileAtomically(next, newHly);
        RecoveryLoad load = loadRecoveryFiles(m_folder, stem);
        ASSERT_TRUE(load.work.has_value()) << load.error;
        AppState otherApp;
        CKnitgridDoc recovered{otherApp};
        applyRecoveredWork(recovered, std::move(*load.work));
        EXPECT_EQ(recovered.m_pattern, stop.pattern);
    }
}

// Damage of any kind is found before anything is applied, with a reason.
TEST_F(RecoveryFolder, DamagedSetsAreRefusedWithAReason) {
    const std::string stem = "knitgrid-1-2";
    auto hly = [&] { return recovery::hlyFile(m_folder, stem); };
    auto side = [&] { return recovery::sideFile(m_folder, stem); };
    auto rewrite = [](const fs::path& file, auto change) {
        std::vector<std::uint8_t> bytes = common::readFile(file);
        change(bytes);
        common::writeFileAtomically(file, bytes);
    };
    // The damages cover a missing file on either side, a document one byte short or long, one
    // flipped bit that leaves the length right so that only the hash can tell, and a side file
    // with a changed letter. The last one gets past length and hash and has to be caught by
    // reading the document itself.
    const std::function<void()> damages[] = {
        [&] { fs::remove(hly()); },
        [&] { fs::remove(side()); },
        [&] { rewrite(hly(), [](auto& b) { b.pop_back(); }); },
        [&] { rewrite(hly(), [](auto& b) { b.push_back(0); }); },
        [&] { rewrite(hly(), [](auto& b) { b[800] ^= 1; }); },
        [&] { rewrite(side(), [](auto& b) { b[3] = 'X'; }); },
        // A file whose hash fits but whose header does not: width 0.
        [&] {
            rewrite(hly(), [](auto& b) { b[22] = b[23] = 0; });
            std::vector<std::uint8_t> bytes = common::readFile(hly());
            RecoveryRecord record = *parseRecoveryRecord(
                std::string(reinterpret_cast<const char*>(common::readFile(side()).data()),
                            common::readFile(side()).size()),
                nullptr);
            // The length has not changed, so renewing the hash is enough to make the record fit
            // the altered document.
            RecoveryHash hash;
            hash.add(bytes);
            record.hlyHash = hash.value();
            std::string text = formatRecoveryRecord(record);
            common::writeFileAtomically(
                side(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        },
    };
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(i);
        // Writes a complete set again before each damage, so the damages do not add up and each
        // refusal has one cause.
        writeDeadSet(stem);
        damages[i]();
        RecoveryLoad load = loadRecoveryFiles(m_folder, stem);
        EXPECT_FALSE(load.work.has_value());
        EXPECT_FALSE(load.error.empty());
    }
}

// Only sets whose run is gone are offered, newest run first; each is held by
// the run that claimed it, so a second run starting does not offer it too.
TEST_F(RecoveryFolder, OffersOnlySetsOfRunsThatAreGone) {
    // The second number is the start time that sets the order. By it the abandoned sets rank newer
    // (300), unlocked (200), older (100), which differs from the order of their process numbers
    // and from the order they are written in.
    const std::string own = recovery::runStem(10, 500);
    const std::string alive = recovery::runStem(11, 400);
    const std::string older = recovery::runStem(12, 100);
    const std::string newer = recovery::runStem(13, 300);
    const std::string unlocked = recovery::runStem(14, 200);
    const std::string lockOnly = recovery::runStem(15, 600);
    // Kept in a named variable so that the lock is held to the end of the test, as is the one
    // called living below.
    recovery::SetLock ownLock = recovery::SetLock::create(m_folder, own);
    writeRecoveryFiles(m_folder, own, *takeRecoverySnapshot(m_doc), 1797480000);
    writeDeadSet(older);
    writeDeadSet(newer);
    writeDeadSet(unlocked);
    // A set without its lock file counts as abandoned too and is still offered.
    fs::remove(recovery::lockFile(m_folder, unlocked));
    recovery::SetLock living = recovery::SetLock::create(m_folder, alive);
    writeRecoveryFiles(m_folder, alive, *takeRecoverySnapshot(m_doc), 1797480000);
    // The returned lock is a temporary that ends with this statement, which leaves a run that had
    // started but saved no work.
    recovery::SetLock::create(m_folder, lockOnly);
    std::ofstream(m_folder / "notes.txt") << "not ours";

    auto stems = [](const std::vector<recovery::SetLock>& sets) {
        std::vector<std::string> names;
        for (const recovery::SetLock& set : sets)
            names.push_back(set.stem());
        return names;
    };
    {
        // The claimed locks live in this vector, so the sets stay taken until the enclosing block
        // ends; the second claim after the block relies on that.
        std::vector<recovery::SetLock> first = recovery::claimAbandonedSets(m_folder, own);
        EXPECT_EQ(stems(first), (std::vector<std::string>{newer, unlocked, older}));
        EXPECT_FALSE(fs::exists(recovery::lockFile(m_folder, lockOnly)))
            << "a lock without work is cleared away";
        // Asked under a different stem, the set of run 10 is no longer the caller's own and stays
        // out because ownLock holds it.
        EXPECT_TRUE(recovery::claimAbandonedSets(m_folder, "knitgrid-99-1").empty())
            << "held by the first run while it offers them";
        // Deletes the files of the newest set, its lock file included, so the later claim finds
        // two sets instead of three.
        first.front().removeSet();
    }
    EXPECT_EQ(stems(recovery::claimAbandonedSets(m_folder, own)),
              (std::vector<std::string>{unlocked, older}))
        << "let go, the sets not removed are offered again";
    EXPECT_FALSE(fs::exists(recovery::hlyFile(m_folder, newer)));
    EXPECT_FALSE(fs::exists(recovery::lockFile(m_folder, newer)));
    EXPECT_TRUE(fs::exists(recovery::hlyFile(m_folder, alive)));
    EXPECT_TRUE(fs::exists(recovery::hlyFile(m_folder, own)));
    EXPECT_TRUE(fs::exists(m_folder / "notes.txt"));
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(recovery::claimAbandonedSets(m_folder / "missing", own).empty());
}

}  // namespace
