#include "knitgrid_checks.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/hly_format.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace monkey {
namespace {

using knitgrid::CKnitgridDoc;

// The path bytes both images carry, so that they may be compared whole.
constexpr std::string_view kPathBytes = "C:\\monkey.hly";
constexpr int kPlacesShown = 6;
constexpr std::size_t kCellsCheckedWhole = std::size_t{1} << 21;

// The colours a layer's cells take: the pattern layer the feeder colours
// (tuck, 1F and the C feeders), the rubber and combo layers their own mark or
// nothing (1F). A control column is on at the rubber index and off at any
// other: the pattern import fills it with the picture's fill colour.
constexpr int kControlLayer = -1;
bool belongs(std::uint8_t value, int layer) {
    switch (layer) {
        case knitgrid::kPatternLayer:
            return value >= knitgrid::kTuckIndex && value < knitgrid::kColorIndexCount;
        case knitgrid::kRubberLayer:
            return value == knitgrid::kRubberIndex || value == knitgrid::kBaseIndex;
        case knitgrid::kComboLayer:
            return value == knitgrid::kComboIndex || value == knitgrid::kBaseIndex;
        default:
            return value < knitgrid::kColorIndexCount;
    }
}

std::optional<QString> checkLayer(const CKnitgridDoc& doc, const std::vector<std::uint8_t>& layer,
                                  int which, const char* name) {
    if (layer.size() != doc.layerSize()) {
        return QStringLiteral("%1 layer holds %2 cells, the grid %3")
            .arg(name)
            .arg(layer.size())
            .arg(doc.layerSize());
    }
    const auto stride = static_cast<std::size_t>(doc.m_stride);
    // A large grid is looked at in bands of rows, a different band each
    // time, so that the check does not cost more than the action.
    std::size_t from = 0;
    std::size_t to = layer.size();
    if (layer.size() > kCellsCheckedWhole) {
        static std::size_t band = 0;
        const std::size_t rows = kCellsCheckedWhole / stride;
        const std::size_t bands = (static_cast<std::size_t>(doc.m_height) + rows - 1) / rows;
        from = (band++ % bands) * rows * stride;
        to = std::min(layer.size(), from + rows * stride);
    }
    for (std::size_t i = from; i < to; ++i) {
        const bool control = i % stride >= static_cast<std::size_t>(doc.m_width);
        if (!belongs(layer[i], control ? kControlLayer : which)) {
            return QStringLiteral("%1 layer cell %2 (row %3, column %4) holds %5")
                .arg(name)
                .arg(i)
                .arg(i / static_cast<std::size_t>(doc.m_stride))
                .arg(i % static_cast<std::size_t>(doc.m_stride))
                .arg(layer[i]);
        }
    }
    return std::nullopt;
}

std::optional<QString> checkGrid(const CKnitgridDoc& doc) {
    if (doc.m_width < 0 || doc.m_height < 0) {
        return QStringLiteral("grid %1 x %2").arg(doc.m_width).arg(doc.m_height);
    }
    if (!doc.hasPicture()) return std::nullopt;
    if (doc.m_stride != doc.m_width + knitgrid::kControlColumns) {
        return QStringLiteral("stride %1 for width %2").arg(doc.m_stride).arg(doc.m_width);
    }
    if (static_cast<std::size_t>(doc.m_width) * static_cast<std::size_t>(doc.m_height) >
        knitgrid::kMaxGridCells) {
        return QStringLiteral("grid %1 x %2 past the budget").arg(doc.m_width).arg(doc.m_height);
    }
    if (auto fault = checkLayer(doc, doc.m_pattern, knitgrid::kPatternLayer, "pattern"))
        return fault;
    if (auto fault = checkLayer(doc, doc.m_rubber, knitgrid::kRubberLayer, "rubber")) return fault;
    return checkLayer(doc, doc.m_combo, knitgrid::kComboLayer, "combo");
}

std::optional<QString> checkTables(const CKnitgridDoc& doc) {
    if (doc.m_activeLayer > knitgrid::kComboLayer) {
        return QStringLiteral("active layer %1").arg(doc.m_activeLayer);
    }
    if (doc.m_machineType < 5 || doc.m_machineType > 7) {
        return QStringLiteral("machine type %1").arg(doc.m_machineType);
    }
    if (doc.m_feederSlots != knitgrid::feederSlotsFor(doc.m_machineType)) {
        return QStringLiteral("feeder slots do not match machine type %1").arg(doc.m_machineType);
    }
    if (doc.m_cycleCount < 0 || doc.m_cycleCount > knitgrid::kMaxCycles) {
        return QStringLiteral("cycle count %1").arg(doc.m_cycleCount);
    }
    if (doc.m_colorCount < 0 || doc.m_colorCount > knitgrid::kMaxPictureColors) {
        return QStringLiteral("picture colour count %1").arg(doc.m_colorCount);
    }
    for (int i = 0; i < doc.m_colorCount; ++i) {
        if (doc.m_colorList[static_cast<std::size_t>(i)] >= knitgrid::kColorIndexCount) {
            return QStringLiteral("picture colour %1 is index %2")
                .arg(i)
                .arg(doc.m_colorList[static_cast<std::size_t>(i)]);
        }
    }
    if (doc.app().color(knitgrid::kColorIndexCount) != knitgrid::kBlankColor) {
        return QStringLiteral("colour table lost its blank marker");
    }
    const knitgrid::EditHistory& history = doc.m_history;
    const bool undoOk = history.undoCount() + history.redoCount() == history.stepCount() &&
                        history.stepCount() <= knitgrid::EditHistory::kMaxSteps &&
                        (history.stepCount() <= 1 || history.bytes() <= history.budget());
    if (!undoOk) {
        return QStringLiteral("undo history of %1 steps, %2 bytes")
            .arg(history.stepCount())
            .arg(history.bytes());
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> checkDocument(const CKnitgridDoc& doc) {
    if (auto fault = checkGrid(doc)) return fault;
    return checkTables(doc);
}

// A pattern may hold colours its machine type has no feeder for (the machine
// type was lowered after they were drawn; the check lists them). The file
// writes such a colour's code as it is, above the tuck code, and a reader
// takes every code above it for tuck: saved again, only those stitch bytes
// (and the checksums) differ, each now the tuck code with its marks.
bool onlyColoursTheMachineLacks(const CKnitgridDoc& doc, const std::vector<std::uint8_t>& first,
                                const std::vector<std::uint8_t>& again) {
    namespace hly = knitgrid::hly;
    if (first.size() != again.size()) return false;
    const auto tuck = static_cast<std::uint8_t>(doc.slotTotal());
    const auto rowBytes = static_cast<std::size_t>(doc.m_width) + 2;
    for (std::size_t at = 0; at < first.size(); ++at) {
        if (first[at] == again[at]) continue;
        const bool checksum = at == hly::kChecksum1Offset || at == hly::kChecksum1Offset + 1 ||
                              at == hly::kChecksum2Offset || at == hly::kChecksum2Offset + 1;
        if (checksum) continue;
        const bool stitch =
            at >= hly::kRowsOffset && (at - hly::kRowsOffset) % rowBytes < rowBytes - 2;
        const auto code = [](std::uint8_t byte) { return byte & hly::kStitchCodeMask; };
        const auto marks = [](std::uint8_t byte) { return byte & ~hly::kStitchCodeMask & 0xFF; };
        if (!stitch || code(first[at]) <= tuck || code(again[at]) != tuck ||
            marks(first[at]) != marks(again[at])) {
            return false;
        }
    }
    return true;
}

std::optional<QString> checkHlyReadBack(CKnitgridDoc& doc) {
    if (!doc.hasPicture() || doc.m_height == 0) return std::nullopt;
    std::vector<std::uint8_t> image;
    try {
        knitgrid::prepareHlyWorkData(doc);
        image = knitgrid::buildHlyImage(doc, kPathBytes);
    } catch (const std::exception& e) {
        return QStringLiteral("save failed: %1").arg(QString::fromUtf8(e.what()));
    }
    knitgrid::AppState otherApp;
    CKnitgridDoc other(otherApp);
    try {
        knitgrid::applyHly(other, knitgrid::parseHly(std::span<const std::uint8_t>(image)));
    } catch (const std::exception& e) {
        return QStringLiteral("saved file not read back: %1").arg(QString::fromUtf8(e.what()));
    }
    // Only the cycle records in use are written; the others keep what they held.
    const auto used =
        static_cast<std::ptrdiff_t>(std::clamp(doc.m_cycleCount, 0, knitgrid::kMaxCycles));
    if (other.m_width != doc.m_width || other.m_height != doc.m_height ||
        other.m_machineType != doc.m_machineType || other.m_cycleCount != doc.m_cycleCount ||
        !std::equal(doc.m_cycles.begin(), doc.m_cycles.begin() + used, other.m_cycles.begin())) {
        return QStringLiteral("read back %1 x %2 type %3, saved %4 x %5 type %6")
            .arg(other.m_width)
            .arg(other.m_height)
            .arg(other.m_machineType)
            .arg(doc.m_width)
            .arg(doc.m_height)
            .arg(doc.m_machineType);
    }
    if (auto fault = checkDocument(other)) return "read back: " + *fault;
    knitgrid::prepareHlyWorkData(other);
    const std::vector<std::uint8_t> again = knitgrid::buildHlyImage(other, kPathBytes);
    if (again != image && !onlyColoursTheMachineLacks(doc, image, again)) {
        QStringList places;
        int differing = 0;
        for (std::size_t at = 0; at < again.size() && at < image.size(); ++at) {
            if (again[at] == image[at]) continue;
            if (++differing <= kPlacesShown) {
                places << QStringLiteral("%1: %2/%3").arg(at).arg(image[at]).arg(again[at]);
            }
        }
        return QStringLiteral(
                   "file read back and saved again differs in %1 bytes (%2; sizes %3, %4)")
            .arg(differing)
            .arg(places.join(", "))
            .arg(image.size())
            .arg(again.size());
    }
    return std::nullopt;
}

// Eight cells at a time: the undo walk takes this after every step, and the
// grids the monkey makes reach millions of cells.
std::uint64_t layersFingerprint(const CKnitgridDoc& doc) {
    constexpr std::uint64_t kPrime = 0x100000001B3ULL;
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    auto mix = [&hash](std::uint64_t value) {
        hash = (hash ^ value) * kPrime;
        hash ^= hash >> 29;
    };
    for (const auto* layer : {&doc.m_pattern, &doc.m_rubber, &doc.m_combo}) {
        const std::uint8_t* cells = layer->data();
        const std::size_t size = layer->size();
        std::size_t i = 0;
        for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, cells + i, sizeof word);
            mix(word);
        }
        for (; i < size; ++i)
            mix(cells[i]);
        mix(size);
    }
    return hash;
}

}  // namespace monkey
