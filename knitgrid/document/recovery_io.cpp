#include "knitgrid/document/recovery_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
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

// The side file has a line a field. A file name may hold a tab or a line
// break; such a path is left out and the work comes back untitled, which
// beats a side file that cannot be read.
std::string pathForSideFile(const std::string& hlyPath) {
    const bool control = std::any_of(hlyPath.begin(), hlyPath.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    return control ? std::string() : hlyPath;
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

// Three steps, so that a crash at any point leaves a set that reads back:
// the new document beside the old one, the side file that describes it (the
// moment the new work counts), and the new document in the old one's place.
// Before the side file is replaced the old pair still matches; after it, the
// side file matches "<stem>.next.hly" until the last step is done.
RecoveryRecord writeRecoveryFiles(const std::filesystem::path& folder, const std::string& stem,
                                  RecoverySnapshot& snapshot, std::int64_t now) {
    CKnitgridDoc& doc = snapshot.doc;
    prepareHlyWorkData(doc);
    const std::string pathBytes = pathBytesOf(doc.m_hlyPath);
    RecoveryHash hash;
    std::uint64_t length = 0;
    const std::filesystem::path next = recovery::nextHlyFile(folder, stem);
    common::writeFileAtomically(next, [&](const common::ByteSink& sink) {
        writeHly(doc, pathBytes, [&](std::span<const std::uint8_t> block) {
            hash.add(block);
            length += block.size();
            sink(block);
        });
    });
    RecoveryRecord record;
    record.path = pathForSideFile(doc.m_hlyPath);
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
    const std::filesystem::path current = recovery::hlyFile(folder, stem);
    if (std::rename(next.c_str(), current.c_str()) != 0) {
        const int error = errno;
        throw common::FileError(current, common::FileErrorKind::Write, error,
                                std::string("cannot be replaced: ") + std::strerror(error));
    }
    return record;
}

namespace {

// The document the side file describes, if `path` holds it.
std::optional<HlyContents> describedDocument(const std::filesystem::path& path,
                                             const RecoveryRecord& record, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    try {
        std::vector<std::uint8_t> image = common::readFile(path, record.hlyBytes);
        RecoveryHash hash;
        hash.add(image);
        if (image.size() != record.hlyBytes || hash.value() != record.hlyHash) {
            error = path.string() + ": the file is not the one its side file describes";
            return std::nullopt;
        }
        HlyContents contents = parseHly(std::move(image));
        if (contents.machineType == record.machineType) return contents;
        error = path.string() + ": the machine type differs from the side file's";
    } catch (const common::FileError& e) {
        error = e.what();
    } catch (const common::FormatError& e) {
        error = path.string() + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace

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
        // A write stopped after its side file leaves the document it
        // describes under the next name.
        for (const std::filesystem::path& path :
             {recovery::hlyFile(folder, stem), recovery::nextHlyFile(folder, stem)}) {
            if (std::optional<HlyContents> contents =
                    describedDocument(path, *record, load.error)) {
                load.work = RecoveredWork{std::move(*record), std::move(*contents)};
                load.error.clear();
                return load;
            }
        }
        if (load.error.empty()) {
            load.error = recovery::hlyFile(folder, stem).string() + ": the file is missing";
        }
    } catch (const common::FileError& e) {
        load.error = e.what();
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
