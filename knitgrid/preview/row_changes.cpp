#include "knitgrid/preview/row_changes.h"

#include <cstring>

namespace knitgrid::preview {
namespace {

// A 64-bit mix of eight bytes at a time: rows that differ anywhere give
// different fingerprints but for a chance of one in 2^64.
constexpr std::uint64_t kMixPrime = 0x9E3779B97F4A7C15ull;

std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    hash ^= word + kMixPrime + (hash << 6) + (hash >> 2);
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 31);
}

std::uint64_t hashBytes(std::uint64_t hash, const std::uint8_t* bytes, std::size_t count) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        hash = mix(hash, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, count - i);
    return mix(hash, tail ^ (std::uint64_t{count - i} << 56));
}

bool layersComplete(const CKnitgridDoc& doc) {
    return doc.m_pattern.size() >= doc.layerSize() && doc.m_rubber.size() >= doc.layerSize() &&
           doc.m_combo.size() >= doc.layerSize();
}

}  // namespace

std::uint64_t RowChangeTracker::rowFingerprint(const CKnitgridDoc& doc, int row) const {
    const std::size_t first = doc.cellIndex(row, 0);
    const auto width = static_cast<std::size_t>(doc.m_width);
    std::uint64_t hash = hashBytes(0, doc.m_pattern.data() + first, width);
    hash = hashBytes(hash, doc.m_rubber.data() + first, width);
    return hashBytes(hash, doc.m_combo.data() + first, width);
}

DocumentChanges RowChangeTracker::look(const CKnitgridDoc& doc) {
    DocumentChanges changes;
    const bool complete = doc.m_width > 0 && doc.m_height > 0 && layersComplete(doc);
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
        if (fingerprint != known && !changes.everything) changes.rows.push_back(r);
        known = fingerprint;
    }
    return changes;
}

}  // namespace knitgrid::preview
