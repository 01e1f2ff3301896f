/*
 * Finds which rows of a pattern changed since the last look, by keeping one fingerprint a row
 * instead of a copy of the layers. Each look first decides whether size, colours or cycles
 * changed, which makes everything count as changed, and otherwise lists the rows whose fingerprint
 * differs. It then remembers the present state, so a change is reported once.
 */
#include "knitgrid/preview/row_changes.h"

#include <cstring>

namespace knitgrid::preview {
namespace {

// A 64-bit fingerprint of bytes: four independent lanes of eight bytes each
// (so the multiplications overlap and a large pattern is read at memory
// speed), mixed together at the end. Rows that differ anywhere give different
// fingerprints but for a chance of about one in 2^64.
constexpr std::uint64_t kLaneMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kFinalMultiplier = 0xBF58476D1CE4E5B9ull;
constexpr int kLanes = 4;
constexpr std::size_t kWord = sizeof(std::uint64_t);

// The multiplier is odd, so for a given lane two different words never give the same result; the
// shift brings high bits down, which multiplication alone would not do.
std::uint64_t lanePass(std::uint64_t lane, std::uint64_t word) {
    lane = (lane ^ word) * kLaneMultiplier;
    return lane ^ (lane >> 29);
}

std::uint64_t finalMix(std::uint64_t hash) {
    hash = (hash ^ (hash >> 31)) * kFinalMultiplier;
    return hash ^ (hash >> 29);
}

std::uint64_t hashBytes(std::uint64_t seed, const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t lanes[kLanes] = {seed, seed + 1, seed + 2, seed + 3};
    std::size_t i = 0;
    for (; i + kLanes * kWord <= count; i += kLanes * kWord) {
        for (int l = 0; l < kLanes; ++l) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i + static_cast<std::size_t>(l) * kWord, kWord);
            lanes[l] = lanePass(lanes[l], word);
        }
    }
    for (; i + kWord <= count; i += kWord) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, kWord);
        lanes[0] = lanePass(lanes[0], word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, count - i);
    // The tail is at most 7 bytes, and its length goes into the top byte, so that trailing zeros
    // still count. For 45 bytes: one block of 32, one word of 8, then a tail of 5.
    lanes[1] = lanePass(lanes[1], tail ^ (std::uint64_t{count - i} << 56));
    std::uint64_t hash = 0;
    for (std::uint64_t lane : lanes)
        hash = finalMix(hash ^ lane);
    return hash;
}

// rowFingerprint reads through raw pointers with no bounds check, so this must hold before it is
// called.
bool layersComplete(const CKnitgridDoc& doc) {
    return doc.m_pattern.size() >= doc.layerSize() && doc.m_rubber.size() >= doc.layerSize() &&
           doc.m_combo.size() >= doc.layerSize();
}

}  // namespace

std::uint64_t RowChangeTracker::rowFingerprint(const CKnitgridDoc& doc, int row) const {
    const std::size_t first = doc.cellIndex(row, 0);
    const auto width = static_cast<std::size_t>(doc.m_width);
    // Each layer's hash seeds the next, so the result depends on which layer holds the bytes.
    std::uint64_t hash = hashBytes(0, doc.m_pattern.data() + first, width);
    hash = hashBytes(hash, doc.m_rubber.data() + first, width);
    return hashBytes(hash, doc.m_combo.data() + first, width);
}

DocumentChanges RowChangeTracker::look(const CKnitgridDoc& doc) {
    DocumentChanges changes;
    const bool complete = doc.m_width > 0 && doc.m_height > 0 && layersComplete(doc);
    // An incomplete document counts as 0 by 0: losing its layers reports everything once, and no
    // row is read.
    const int height = complete ? doc.m_height : 0;
    const int width = complete ? doc.m_width : 0;
    changes.everything = !m_seen || width != m_width || height != m_height ||
                         doc.app().colorTable() != m_colours || doc.m_cycleCount != m_cycleCount ||
                         doc.m_cycles != m_cycles;
    m_seen = true;
    m_width = width;
    m_height = height;
    m_colours = doc.app().colorTable();
    m_cycleCount = doc.m_cycleCount;
    m_cycles = doc.m_cycles;
    m_rows.resize(static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r) {
        std::uint64_t fingerprint = rowFingerprint(doc, r);
        std::uint64_t& known = m_rows[static_cast<std::size_t>(r)];
        // Fingerprints are stored even when everything changed, so the next look has a basis to
        // compare with; the row list then stays empty.
        if (fingerprint != known && !changes.everything) changes.rows.push_back(r);
        known = fingerprint;
    }
    return changes;
}

}  // namespace knitgrid::preview
