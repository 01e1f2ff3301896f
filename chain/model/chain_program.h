#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chain {

// Capacities of the machine's chain program.
constexpr int kMaxSteps = 200;
constexpr int kActionGroupCount = 40;
constexpr int kActionsPerGroup = 27;
constexpr int kTracksPerGroup = 6;
constexpr int kValveCount = 72;
constexpr int kTrackCount = 20;
constexpr int kTrackLength = 256;
constexpr int kFeederCount = 10;  // MM-1..MM-8, MD, RUB
constexpr int kYarnCount = 8;     // 1C..5C, PH1..PH3
constexpr int kParamCount = 28;

constexpr int kDefaultTotalNeedles = 132;
constexpr int kMinTotalNeedles = 78;
constexpr int kMaxTotalNeedles = 300;
// A needle or angle of 999 marks a setting that the machine takes from
// elsewhere; it is shown as "|&|" and never rescaled or flagged.
constexpr int kLinkedValue = 999;
// The largest needle number a setting can hold: the field takes 0..999 and
// 999 is the marker.
constexpr int kMaxNeedle = kLinkedValue - 1;

constexpr std::size_t kChaHeaderImageSize = 308;
constexpr std::size_t kSetReservedSize = 1280;

// Indices of the feeder and yarn-finger settings of a step.
enum FeederIndex { kMd = 8, kRub = 9 };
enum YarnIndex { kPh1 = 5, kPh2 = 6, kPh3 = 7 };

// One main-feeder or yarn-finger setting of a step.
struct YarnSetting {
    std::uint16_t needle = 0;  // 0..999; 999 is the "|&|" marker
    std::uint8_t io = 0;       // 0 no change "*", 1 "IN", 2 "OUT"
    std::uint8_t flags = 0;    // bits 0, 1, 2

    bool operator==(const YarnSetting&) const = default;
};

struct ChainStep {
    std::uint8_t position = 0;
    std::uint8_t actionGroup = 1;
    std::uint16_t size = 0;
    std::uint16_t speed = 0;
    std::uint8_t rubber = 0;
    std::uint8_t direction = 0;  // 0 PosiTurn; anything else makes a picker step
    std::uint8_t stitch1 = 0;
    std::int8_t grad1 = 0;
    std::uint8_t space1 = 0;
    std::uint8_t stitch2 = 0;
    std::int8_t grad2 = 0;
    std::uint8_t space2 = 0;
    std::array<YarnSetting, kFeederCount> feeders{};
    std::array<YarnSetting, kYarnCount> yarns{};
    std::uint8_t so = 0;
    std::uint8_t da = 0;
    std::uint8_t oil = 0;
    std::uint8_t dp = 0;
    std::int16_t posPos = 0;
    std::int16_t revPos = 0;
    std::uint16_t offset = 0;
    std::uint8_t jacSource = 0;

    bool isPicker() const { return direction != 0; }
    bool operator==(const ChainStep&) const = default;
};

struct ValveAction {
    std::uint8_t valve = 0;  // 1..72; 0 marks an empty slot
    std::uint8_t ioMode = 0;
    std::int16_t angle = 0;

    bool isEmpty() const { return valve == 0; }
    bool operator==(const ValveAction&) const = default;
};

// Stored verbatim (122 bytes) in action and catalogue files.
struct ActionGroup {
    std::array<std::uint8_t, 2> reserved{};
    std::array<ValveAction, kActionsPerGroup> actions{};
    std::array<std::uint16_t, kTracksPerGroup> tracks{20, 20, 20, 20, 20, 20};

    // The number of non-empty slots (a group read from a file may have gaps).
    int usedCount() const;
    bool operator==(const ActionGroup&) const = default;
};

struct ValveEntry {
    std::uint8_t reserved = 0;
    std::uint8_t ioLetter = 0;  // 'I', 'O' or 0
    std::int16_t angle = 0;

    bool operator==(const ValveEntry&) const = default;
};

// The 56-byte machine parameter block, 28 signed 16-bit values in file order.
struct MachineParams {
    std::array<std::int16_t, 7> jacBaseAngles{};  // 1C, 2C, 3C, 4C, 5C, 1F, MAIN
    std::array<std::int16_t, 3> reserved1{};
    std::array<std::int16_t, 8> rubberAngles{};  // Ringle, Sci, Cut, Motor: IN then OUT
    std::array<std::int16_t, 2> reserved2{};
    std::int16_t zeroPos = 0;
    std::int16_t posRevSpeed = 0;
    std::int16_t lapNum = 0;
    std::int16_t oilTime = 0;
    std::int16_t oilSpace = 0;
    std::int16_t jacSegNum = 0;
    std::int16_t leftPickDown = 0;
    std::int16_t rightPickDown = 0;

    bool operator==(const MachineParams&) const = default;
};

// Twenty tracks of 256 needles, 1 selected and 0 not; track number t is at t - 1.
struct NeedleSelection {
    using Track = std::array<std::uint8_t, kTrackLength>;
    std::array<Track, kTrackCount> tracks{};

    bool operator==(const NeedleSelection&) const = default;
};

struct ChainProgram {
    ChainProgram();

    std::array<ChainStep, kMaxSteps> steps{};
    int stepCount = 0;
    std::array<ActionGroup, kActionGroupCount> actionGroups{};
    std::array<ValveEntry, kValveCount> valveEntries{};
    std::array<std::string, kValveCount> valveNames;  // UTF-8
    MachineParams params;
    NeedleSelection needleSelection;
    int totalNeedles = kDefaultTotalNeedles;
    int machineType = 6;
    std::array<std::uint8_t, kChaHeaderImageSize> chaHeaderImage{};
    std::array<std::uint8_t, kSetReservedSize> setReserved{};
    ChainStep stepTemplate;

    bool operator==(const ChainProgram&) const = default;

    // The name of valve 1..72; an empty view for any other number.
    std::string_view valveName(int valveNumber) const;
    // The angle of valve table entry 0..71; 0 for any other index.
    int valveAngle(int entryIndex) const;
    // Whether needle position `position` lies outside the window allowed in
    // step `stepIndex` (0-based) next to a picker step.
    bool timingWarning(int stepIndex, int position) const;
    // Spreads the step needles (when `stepsFollow`) and every track from
    // `oldCount` to `newCount` needles. The caller has stored the new count.
    // A step needle that would pass kMaxNeedle is held at it; the steps
    // (0-based, ascending) that had a needle held are returned so that the
    // technician can be told.
    std::vector<int> rescaleNeedles(int oldCount, int newCount, bool stepsFollow);
};

// Numbers read from files are checked with these before they index a table.
inline bool isValidActionGroup(int number) {
    return number >= 1 && number <= kActionGroupCount;
}
inline bool isValidValve(int number) {
    return number >= 1 && number <= kValveCount;
}
inline bool isValidTrack(int number) {
    return number >= 1 && number <= kTrackCount;
}

}  // namespace chain
