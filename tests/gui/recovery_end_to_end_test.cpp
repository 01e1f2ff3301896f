// The real program killed after an autosave: the next start recovers the
// work with the same cells. Both runs are the Knitgrid program itself, under
// the offscreen platform, with a home and data folders of their own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "common/file_io.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/recovery_files.h"
#include "knitgrid/document/recovery_record.h"

namespace {

namespace fs = std::filesystem;
using namespace knitgrid;

constexpr auto kPatience = std::chrono::seconds(8);

bool waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The stem of a complete set in `folder` other than `other` (a side file is
// written last, so its set is complete).
std::optional<std::string> completeSet(const fs::path& folder, const std::string& other = {}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".recovery") continue;
        std::optional<std::string> stem =
            recovery::stemOfFileName(entry.path().filename().string());
        if (stem && *stem != other) return stem;
    }
    return std::nullopt;
}

RecoveryRecord sideRecord(const fs::path& folder, const std::string& stem) {
    std::vector<std::uint8_t> bytes = common::readFile(recovery::sideFile(folder, stem));
    std::string error;
    auto record = parseRecoveryRecord(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
    EXPECT_TRUE(record.has_value()) << error;
    return record.value_or(RecoveryRecord{});
}

// The grid's cells of one layer, row after row, without the control area.
std::vector<std::uint8_t> gridCells(const CKnitgridDoc& doc, int layer) {
    std::vector<std::uint8_t> cells;
    const std::vector<std::uint8_t>& all = *doc.layer(layer);
    for (int row = 0; row < doc.m_height; ++row) {
        auto first = all.begin() + static_cast<std::ptrdiff_t>(doc.cellIndex(row, 0));
        cells.insert(cells.end(), first, first + doc.m_width);
    }
    return cells;
}

// The control area as the machine reads it: a cell is on when it holds 0.
// (An HLY file keeps only that, so a control cell an import filled with a
// colour comes back off, as from a saved file.)
std::vector<bool> controlsOn(const CKnitgridDoc& doc) {
    std::vector<bool> on;
    for (int row = 0; row < doc.m_height; ++row) {
        for (int k = 0; k < kControlColumns; ++k) {
            on.push_back(doc.m_pattern[doc.cellIndex(row, doc.m_width + k)] == 0);
        }
    }
    return on;
}

class RecoveryEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        const fs::path home = m_home.path().toStdString();
        for (const char* sub : {"data", "config", "cache", "runtime"}) {
            fs::create_directories(home / sub);
        }
        fs::permissions(home / "runtime", fs::perms::owner_all);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("KNIT_AUTOSAVE_SECONDS"), QStringLiteral("1"));
        m_env.remove(QStringLiteral("KNIT_RECOVERY_ANSWER"));
        m_folder = home / "data" / "Knitgrid" / "recovery";
        m_picture = home / "argyle.bmp";
        fs::copy_file(fs::path(KNIT_EXAMPLES_DIR) / "argyle.bmp", m_picture);
    }

    void run(QProcess& program, const QStringList& arguments) {
        program.setProcessEnvironment(m_env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(KNITGRID_PATH), arguments);
        ASSERT_TRUE(program.waitForStarted());
    }
    static void killHard(QProcess& program) {
        program.kill();  // SIGKILL: nothing of the program runs after it
        program.waitForFinished();
    }

    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    fs::path m_folder;
    fs::path m_picture;
};

TEST_F(RecoveryEndToEnd, WorkOfAKilledRunComesBackWithTheSameCells) {
    // The picture opened from the command line is a new pattern no file
    // holds yet: unsaved work, autosaved within a second.
    QProcess first;
    run(first, {QString::fromStdString(m_picture.string())});
    std::optional<std::string> killed;
    ASSERT_TRUE(waitFor([&] { return (killed = completeSet(m_folder)).has_value(); }));
    killHard(first);
    const std::vector<std::uint8_t> autosaved =
        common::readFile(recovery::hlyFile(m_folder, *killed));

    // What the editor made of the picture, made here by the same core.
    AppState app;
    CKnitgridDoc expected(app);
    BitmapLoad load = loadBitmapFile(m_picture);
    ASSERT_TRUE(load.loaded.has_value());
    ASSERT_EQ(expected.NewFile(load.loaded->bitmap.width, load.loaded->bitmap.height),
              SizeCheck::Ok);
    importPatternBitmap(expected, *load.loaded);
    prepareHlyWorkData(expected);
    EXPECT_EQ(autosaved, buildHlyImage(expected, ""));

    // The next start recovers the work; its own autosave then holds it and
    // the killed run's set is gone.
    m_env.insert(QStringLiteral("KNIT_RECOVERY_ANSWER"), QStringLiteral("recover"));
    QProcess second;
    run(second, {});
    std::optional<std::string> recovered;
    ASSERT_TRUE(waitFor([&] {
        recovered = completeSet(m_folder, *killed);
        return recovered && !fs::exists(recovery::hlyFile(m_folder, *killed));
    }));
    killHard(second);

    std::vector<std::uint8_t> image = common::readFile(recovery::hlyFile(m_folder, *recovered));
    EXPECT_EQ(image, autosaved) << "written again from the recovered document, unchanged";
    CKnitgridDoc cells(app);
    applyHly(cells, parseHly(image));
    for (int layer : {kPatternLayer, kRubberLayer, kComboLayer}) {
        EXPECT_EQ(gridCells(cells, layer), gridCells(expected, layer)) << "layer " << layer;
    }
    EXPECT_EQ(controlsOn(cells), controlsOn(expected));
    RecoveryRecord record = sideRecord(m_folder, *recovered);
    EXPECT_TRUE(record.path.empty()) << "still untitled";
    EXPECT_EQ(record.activeLayer, kPatternLayer);
}

}  // namespace
