#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace knitgrid {

// What the side file of an autosaved document says about it: what the HLY
// file beside it cannot hold (the document's whole path, the active layer)
// and what lets a reader trust the HLY file (its length and a hash of its
// bytes, so an HLY file and a side file of different autosaves are never
// taken as one).
struct RecoveryRecord {
    std::string path;            // the document's HLY file (UTF-8); empty when untitled
    int activeLayer = 1;         // 1 pattern, 2 rubber, 3 combo
    int machineType = 6;         // 5, 6 or 7, as the HLY header says
    std::int64_t savedAt = 0;    // when it was written, seconds since 1970 (UTC)
    std::uint64_t hlyBytes = 0;  // length of the HLY file
    std::uint64_t hlyHash = 0;   // recoveryHash of the HLY file's bytes

    bool operator==(const RecoveryRecord&) const = default;
};

// The side file's text: a first line naming the format, then one
// "key=value" line per field.
std::string formatRecoveryRecord(const RecoveryRecord& record);

// Reads a side file's text. Every field must be there exactly once and hold
// a value of its range; anything else (an unknown key, a second first line,
// a path with a control character or not absolute) refuses the whole file.
// The reason of a refusal is given in `error`.
std::optional<RecoveryRecord> parseRecoveryRecord(std::string_view text, std::string* error);

// A 64-bit FNV-1a hash, taken over the blocks of a file as they are written.
class RecoveryHash {
  public:
    void add(std::span<const std::uint8_t> bytes);
    std::uint64_t value() const { return m_hash; }

  private:
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

}  // namespace knitgrid
