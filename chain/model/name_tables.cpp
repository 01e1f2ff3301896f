/*
 * Holds the fixed texts shown for codes in a chain program, and the tables that link feeders and
 * yarn fingers to valves. The public functions are thin wrappers over two templates, nameAt and
 * entryAt, which check the index before touching a table, so codes read from a file can be passed
 * in unchecked. Everything here is constant, so there is no set-up and no order of calls to keep.
 */
#include "chain/model/name_tables.h"

namespace chain {
namespace {

// The place in the list is the position code, so entries must not be reordered: code 7 is "Weave
// Leg" and code 17 is "End". A list longer than kPositionCount does not compile, but a shorter one
// compiles and leaves empty names at the end.
constexpr std::array<std::string_view, kPositionCount> kPositionNames = {
    "Reset",      "Start",      "Inside",       "Elastic",           "Weave Elastic",
    "Welt",       "Leg",        "Weave Leg",    "Heel Upper Picker", "Heel Down Picker",
    "Sole Start", "Weave Sole", "Cross Bridge", "Toe Upper Picker",  "Toe Down Picker",
    "Linking",    "Heel",       "End",          "Quick Reset",       "Immediately Reset",
};

// OUT and IN texts must keep alternating, because isInMode tells them apart by odd and even index
// alone.
constexpr std::array<std::string_view, kIoModeCount> kIoModeNames = {
    "OUT", "IN", "OUT->", "IN->", "OUT<-", "IN<-", "->OUT", "->IN"};

// Directions and jac sources each have two tables over the same codes, one for texts and one for
// the chooser's labels. A change in the order of one must be made in the other: direction 0 is
// "Obverse" in the first and "PosiTurn" in the second.
constexpr std::array<std::string_view, kChoiceCount> kDirectionTexts = {"Obverse", "Upper Picker",
                                                                        "Down Picker"};
constexpr std::array<std::string_view, kChoiceCount> kDirectionLabels = {"PosiTurn", "Pick Up",
                                                                         "Pick Down"};
constexpr std::array<std::string_view, kChoiceCount> kJacSourceTexts = {"Jacruard data", "Pattern",
                                                                        "All Back"};
constexpr std::array<std::string_view, kChoiceCount> kJacSourceLabels = {"Jac", "Pattern",
                                                                         "All Back"};

constexpr std::array<std::string_view, kFeederCount> kFeederRows = {
    "MM-1", "MM-2", "MM-3", "MM-4", "MM-5", "MM-6", "MM-7", "MM-8", "MD", "RUB"};
constexpr std::array<std::string_view, kYarnCount> kYarnRows = {"1C", "2C",  "3C",  "4C",
                                                                "5C", "PH1", "PH2", "PH3"};

// Indexed by valve number less one, so valve 41 is entry 40, "Yarn Finger 1". The "Empty" lines
// hold the places of their valves; removing one would shift every later name and break the match
// with the entry numbers in the tables below.
constexpr std::array<std::string_view, kValveCount> kDefaultValveNames = {
    "Left Stitch Cam Up-Down",
    "Left Raising Cam",
    "Opener",
    "Terry Sinker Cam",
    "Half Terry Sinker Cam",
    "Terry Sinker Cam 1",
    "1C Relay Cam",
    "Needle-Latches -Detector",
    "Lowering Cam",
    "Clearing Cam",
    "Down Picker",
    "Dviding Cam",
    "Right Raising Cam",
    "Right Stitch Cam Up-Down",
    "Upper picker",
    "Needle Breakage Detector ",
    "Right Terry Sinker Cam 2Step",
    "Right Terry Sinker Cam 1Step",
    "3C Jack Cam",
    "1F Jack Cam",
    "Elastic Yarn Feeder",
    "Elastic Yarn Cutter",
    "Elastic Stich Cam",
    "Main door",
    "Dial Clutch 2Step",
    "Dial Clutch 1Step",
    "Dial Sinker Cam 1Step Out",
    "Dial Sinker Cam 2Step Out",
    "Dial Sinker Cam 1Step In",
    "Dial Sinker Cam 2Step In",
    "Dial Sinker Cam Up-Down",
    "Welt Air Nozzle",
    "HEEL/TOE Tension",
    "Ring Blower Value",
    "Cutter Air Nozzle",
    "Empty",
    "Empty",
    "Empty",
    "Empty",
    "Empty",
    "Yarn Finger 1",
    "Yarn Finger 2",
    "Yarn Finger 3",
    "Yarn Finger 4",
    "Yarn Finger 5",
    "Yarn Finger 6",
    "Yarn Finger 7",
    "Yarn Finger 8",
    "DP",
    "1C-1",
    "1C-2",
    "2C-1",
    "2C-2",
    "2C-3",
    "3C-1",
    "3C-2",
    "3C-3",
    "4C-1",
    "4C-2",
    "4C-3",
    "5C-1",
    "5C-2",
    "5C-3",
    "Empty",
    "Empty",
    "Empty",
    "Empty",
    "Empty",
    "Empty",
    "Empty",
    "Empty",
    "Empty",
};

// The valve whose angle places each feeder: MM-1..MM-8 sit on the yarn
// finger valves 41..48, MD on valve 39; RUB has no valve of its own.
constexpr std::array<int, kFeederCount> kFeederValveEntries = {40, 41, 42, 43, 44,
                                                               45, 46, 47, 38, -1};
// 1C..5C sit on the first valve of their selector group; PH1..PH3 have none.
constexpr std::array<int, kYarnCount> kYarnValveEntries = {49, 52, 55, 58, 61, -1, -1, -1};

// Codes into kPositionNames: Weave Leg, Weave Sole, Cross Bridge, Heel and End. They have to be
// updated if that table is ever renumbered.
constexpr std::array<int, 5> kPatternPositions = {7, 11, 12, 16, 17};

template <std::size_t N>
std::string_view nameAt(const std::array<std::string_view, N>& table, int index) {
    // N is taken from the table passed in, so the check follows each table's own size. Negative
    // codes are caught before the cast, which would turn them into huge indexes.
    if (index < 0 || index >= static_cast<int>(N)) return kUnknownName;
    return table[static_cast<std::size_t>(index)];
}

template <std::size_t N>
std::optional<int> entryAt(const std::array<int, N>& table, int index) {
    if (index < 0 || index >= static_cast<int>(N)) return std::nullopt;
    int entry = table[static_cast<std::size_t>(index)];
    // A negative entry marks a row without a valve. Feeder 0 gives 40, while feeder 9 (RUB) holds
    // -1 and gives nothing. An index outside the table gives nothing as well, so a caller cannot
    // tell the two cases apart.
    if (entry < 0) return std::nullopt;
    return entry;
}

}  // namespace

std::string_view positionName(int code) {
    return nameAt(kPositionNames, code);
}
std::string_view ioModeName(int mode) {
    return nameAt(kIoModeNames, mode);
}
std::string_view directionText(int direction) {
    return nameAt(kDirectionTexts, direction);
}
std::string_view jacSourceText(int source) {
    return nameAt(kJacSourceTexts, source);
}
std::string_view directionChoiceLabel(int direction) {
    return nameAt(kDirectionLabels, direction);
}
std::string_view jacSourceChoiceLabel(int source) {
    return nameAt(kJacSourceLabels, source);
}
std::string_view feederRowName(int feeder) {
    return nameAt(kFeederRows, feeder);
}
std::string_view yarnRowName(int yarn) {
    return nameAt(kYarnRows, yarn);
}

const std::array<std::string_view, kValveCount>& defaultValveNames() {
    // The array and the literals its views point to have static storage, so the reference and the
    // names stay valid for the whole run.
    return kDefaultValveNames;
}

bool isPatternPosition(int code) {
    // Plain comparison without indexing, so a code outside the position table is simply not a
    // pattern position.
    for (int pattern : kPatternPositions) {
        if (code == pattern) return true;
    }
    return false;
}

std::optional<int> feederValveEntry(int feeder) {
    return entryAt(kFeederValveEntries, feeder);
}
std::optional<int> yarnValveEntry(int yarn) {
    return entryAt(kYarnValveEntries, yarn);
}

}  // namespace chain
