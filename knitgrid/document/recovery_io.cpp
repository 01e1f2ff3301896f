#include "knitgrid/document/recovery_io.h"

#include <utility>

#include "common/errors.h"
#include "common/file_io.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/recovery_files.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

// A side file holds a path and a few numbers.
constexpr std::size_t kMaxSideFileBytes = std::size_t{64} << 10;

std::string pathBytesOf(const std::string& hlyPath) {
    return hlyPath.empty() ? std::string() : hlyPathBytes(hlyPath);
}

}  // namespace

std::unique_ptr<RecoverySnapshot> takeRecoverySnapshot(const CKnitgridDoc& doc) {
    auto snapshot = std::make_unique<RecoverySnapshot>(doc.app());
    CKnitgridDoc& copy = snapshot->doc;
    copy.m_width = doc.m_width;
    copy.m_height = doc.m_height;
    copy.m_stride = doc.m_stride;
    copy.m_pattern = doc.m_pattern;
    copy.m_rubber = doc.m_rubber;
    copy.m_combo = doc.m_combo;
    copy.m_activeLayer = doc.m_activeLayer;
    copy.m_machineType = doc.m_machineType;
    copy.m_feederSlots = doc.m_feederSlots;
    copy.m_cycles = doc.m_cycles;
    copy.m_cycleCount = doc.m_cycleCount;
    copy.m_colorCount = doc.m_colorCount;
    copy.m_colorList = doc.m_colorList;
    copy.m_bmpPath = doc.m_bmpPath;
    copy.m_hlyPath = doc.m_hlyPath;
    copy.m_fileTitle = doc.m_fileTitle;
    return snapshot;
}

RecoveryRecord writeRecoveryFiles(const std::filesystem::path& folder, const std::string& stem,
                                  RecoverySnapshot& snapshot, std::int64_t now) {
    CKnitgridDoc& doc = snapshot.doc;
    prepareHlyWorkData(doc);
    const std::string pathBytes = pathBytesOf(doc.m_hlyPath);
    RecoveryHash hash;
    std::uint64_t length = 0;
    common::writeFileAtomically(recovery::hlyFile(folder, stem), [&](const common::ByteSink& sink) {
        writeHly(doc, pathBytes, [&](std::span<const std::uint8_t> block) {
            hash.add(block);
            length += block.size();
            sink(block);
        });
    });
    RecoveryRecord record;
    record.path = doc.m_hlyPath;
    record.activeLayer =
        doc.m_activeLayer == kNoPicture ? int{kPatternLayer} : int{doc.m_activeLayer};
    record.machineType = doc.m_machineType;
    record.savedAt = now;
    record.hlyBytes = length;
    record.hlyHash = hash.value();
    const std::string text = formatRecoveryRecord(record);
    common::writeFileAtomically(
        recovery::sideFile(folder, stem),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return record;
}

RecoveryLoad loadRecoveryFiles(const std::filesystem::path& folder, const std::string& stem) {
    RecoveryLoad load;
    try {
        std::vector<std::uint8_t> side =
            common::readFile(recovery::sideFile(folder, stem), kMaxSideFileBytes);
        std::string reason;
        std::optional<RecoveryRecord> record = parseRecoveryRecord(
            std::string_view(reinterpret_cast<const char*>(side.data()), side.size()), &reason);
        if (!record) {
            load.error = recovery::sideFile(folder, stem).string() + ": " + reason;
            return load;
        }
        const std::filesystem::path hlyPath = recovery::hlyFile(folder, stem);
        std::vector<std::uint8_t> image = common::readFile(hlyPath, record->hlyBytes);
        RecoveryHash hash;
        hash.add(image);
        if (image.size() != record->hlyBytes || hash.value() != record->hlyHash) {
            load.error = hlyPath.string() + ": the file is not the one its side file describes";
            return load;
        }
        HlyContents contents = parseHly(std::move(image));
        if (contents.machineType != record->machineType) {
            load.error = hlyPath.string() + ": the machine type differs from the side file's";
            return load;
        }
        load.work = RecoveredWork{std::move(*record), std::move(contents)};
    } catch (const common::FileError& e) {
        load.error = e.what();
    } catch (const common::FormatError& e) {
        load.error = recovery::hlyFile(folder, stem).string() + ": " + e.what();
    }
    return load;
}

std::string recoveredName(const AppState& app, const RecoveryRecord& record) {
    if (record.path.empty()) return app.LoadText(text::kUnnamed);
    return std::filesystem::path(record.path).stem().string();
}

void applyRecoveredWork(CKnitgridDoc& doc, RecoveredWork work) {
    applyHly(doc, std::move(work.contents));
    doc.m_history.clear();
    doc.m_hlyPath = work.record.path;
    doc.m_fileTitle = recoveredName(doc.app(), work.record);
    doc.m_bmpPath.clear();
    doc.m_activeLayer = static_cast<std::uint8_t>(work.record.activeLayer);
    doc.UpdateAllViews();
}

}  // namespace knitgrid
