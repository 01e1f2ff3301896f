/*
 * Turns a RecoveryRecord into the side file's text and back, and computes the hash that ties that
 * text to its HLY file. Writing puts a format line first and then the fields in a fixed order;
 * reading accepts them in whatever order they come. The reader splits the text into lines,
 * fieldIndex finds a key's place in a table of fields already seen, and takeField checks the value
 * and stores it. The first refusal ends the parse and drops the partly filled record.
 */
#include "knitgrid/document/recovery_record.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "knitgrid/document/hly_format.h"

namespace knitgrid {
namespace {

constexpr std::string_view kFirstLine = "knitgrid recovery 1";
constexpr std::string_view kPathKey = "path";
constexpr std::string_view kLayerKey = "layer";
constexpr std::string_view kMachineKey = "machine";
constexpr std::string_view kTimeKey = "time";
constexpr std::string_view kBytesKey = "hly-bytes";
constexpr std::string_view kHashKey = "hly-hash";
// Sizes both the key table in fieldIndex and the seen table in the parser. A new field needs this
// count, an entry in the key table, a branch in takeField and a line in formatRecoveryRecord; with
// the count alone raised, one seen entry would stay false and every file would be refused.
constexpr std::size_t kFieldCount = 6;

constexpr int kFirstLayer = 1;
constexpr int kLastLayer = 3;
constexpr int kFirstMachineType = 5;
constexpr int kLastMachineType = 7;
// Times after the year 3000 are not a clock's.
constexpr std::int64_t kLatestTime = 32503680000;
// The largest HLY file the program writes is well below this.
constexpr std::uint64_t kMaxHlyBytes = std::uint64_t{1} << 31;
constexpr int kHashDigits = 16;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

template <class Int>
bool readNumber(std::string_view text, Int& out, int base = 10) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out, base);
    // The number must use up the whole text: "12x" stops at the x and is refused. from_chars also
    // takes no leading space, plus sign or "0x", and reports a value too large for Int as an
    // error.
    return ec == std::errc() && stop == end;
}

bool hasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Plain char may be signed, and then the UTF-8 bytes from 0x80 up would be negative and
        // count as below 0x20; the cast keeps such names acceptable.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// One field's value checked and stored; the reason when it is refused.
std::optional<std::string> takeField(RecoveryRecord& r, std::string_view key,
                                     std::string_view value) {
    if (key == kPathKey) {
        if (hasControlCharacter(value)) return "the path holds a control character";
        // An empty path is let through, since it stands for an untitled document.
        if (!value.empty() && !std::filesystem::path(value).is_absolute()) {
            return "the path is not absolute";
        }
        r.path = std::string(value);
    } else if (key == kLayerKey) {
        // readNumber may already have stored an out-of-range value when the range test fails; that
        // does no harm because the parser discards the record on a refusal.
        if (!readNumber(value, r.activeLayer) || r.activeLayer < kFirstLayer ||
            r.activeLayer > kLastLayer) {
            return "the layer is not 1, 2 or 3";
        }
    } else if (key == kMachineKey) {
        if (!readNumber(value, r.machineType) || r.machineType < kFirstMachineType ||
            r.machineType > kLastMachineType) {
            return "the machine type is not 5, 6 or 7";
        }
    } else if (key == kTimeKey) {
        if (!readNumber(value, r.savedAt) || r.savedAt <= 0 || r.savedAt > kLatestTime) {
            return "the time is out of range";
        }
    } else if (key == kBytesKey) {
        if (!readNumber(value, r.hlyBytes) || r.hlyBytes < hly::kRowsOffset ||
            r.hlyBytes > kMaxHlyBytes) {
            return "the HLY length is out of range";
        }
    } else if (key == kHashKey) {
        // The exact length goes with the zero-padded form that is written. Sixteen hexadecimal
        // digits are 64 bits, so the value cannot overflow.
        if (value.size() != kHashDigits || !readNumber(value, r.hlyHash, 16)) {
            return "the HLY hash is not 16 hexadecimal digits";
        }
    } else {
        return "unknown key \"" + std::string(key) + "\"";
    }
    return std::nullopt;
}

int fieldIndex(std::string_view key) {
    constexpr std::array<std::string_view, kFieldCount> keys = {kPathKey, kLayerKey, kMachineKey,
                                                                kTimeKey, kBytesKey, kHashKey};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string formatRecoveryRecord(const RecoveryRecord& r) {
    // One character more than the digits, for the null that snprintf appends. A hash of 0xab is
    // written as 00000000000000ab.
    std::array<char, kHashDigits + 1> hash{};
    std::snprintf(hash.data(), hash.size(), "%016llx", static_cast<unsigned long long>(r.hlyHash));
    std::string text(kFirstLine);
    text += '\n';
    auto line = [&text](std::string_view key, const std::string& value) {
        text.append(key).append("=").append(value).append("\n");
    };
    // The path goes in unescaped, so a line break in it would split the field; writeRecoveryFiles
    // passes a path with control characters as empty.
    line(kPathKey, r.path);
    line(kLayerKey, std::to_string(r.activeLayer));
    line(kMachineKey, std::to_string(r.machineType));
    line(kTimeKey, std::to_string(r.savedAt));
    line(kBytesKey, std::to_string(r.hlyBytes));
    line(kHashKey, hash.data());
    return text;
}

std::optional<RecoveryRecord> parseRecoveryRecord(std::string_view text, std::string* error) {
    auto refuse = [error](std::string reason) -> std::optional<RecoveryRecord> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    RecoveryRecord record;
    std::array<bool, kFieldCount> seen{};
    bool first = true;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // Even the last line must end in a line break, so text cut off in the middle of a line is
        // refused instead of being read with a shortened value.
        if (end == std::string_view::npos) return refuse("the last line is not complete");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first) {
            if (line != kFirstLine) return refuse("not a recovery file of this program");
            first = false;
            continue;
        }
        // The split is at the first "=", so a path may hold more of them: "path=/a=b.hly" gives
        // the value "/a=b.hly".
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return refuse("a line without \"=\"");
        std::string_view key = line.substr(0, equals);
        int index = fieldIndex(key);
        if (index >= 0 && seen[static_cast<std::size_t>(index)]) {
            return refuse("\"" + std::string(key) + "\" given twice");
        }
        // An unknown key has index -1 and is refused here, before that index is used on the seen
        // table below. This holds as long as takeField accepts no key that fieldIndex lacks.
        if (auto reason = takeField(record, key, line.substr(equals + 1))) return refuse(*reason);
        seen[static_cast<std::size_t>(index)] = true;
    }
    if (first) return refuse("the file is empty");
    for (bool field : seen) {
        if (!field) return refuse("a field is missing");
    }
    return record;
}

// The state carries over between calls, so the block sizes don't matter: adding two blocks in turn
// gives the same value as adding their bytes at once, as writeRecoveryFiles and describedDocument
// rely on. The product wraps modulo 2^64, which is part of the hash.
void RecoveryHash::add(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) {
        m_hash = (m_hash ^ byte) * kFnvPrime;
    }
}

}  // namespace knitgrid
