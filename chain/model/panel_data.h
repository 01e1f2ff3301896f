#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "chain/model/chain_program.h"

namespace chain {

// What the painted panels show, computed from the program. Numbers read from
// files that name no group, track or valve are skipped here, so the panels
// never index past their tables.

// Valve usage in the shown group: bits kValveUsedIn and kValveUsedOut, so 0
// unused, 1 IN only, 2 OUT only, 3 both (the panel colour table's white,
// green, red, blue).
constexpr std::uint8_t kValveUsedIn = 1;
constexpr std::uint8_t kValveUsedOut = 2;
std::array<std::uint8_t, kValveCount> valveUsage(const ActionGroup& group);

// Groups named by some step among the first stepCount.
std::array<bool, kActionGroupCount> usedActionGroups(const ChainProgram& program);

// The number of pattern feeders whose tracks count: 5 on a 5-feeder machine,
// otherwise 6.
int patternFeederCount(int machineType);

// Tracks named among the first patternFeederCount track numbers of a group
// that some step uses.
std::array<bool, kTrackCount> usedTracks(const ChainProgram& program);

// The track (0-based) that pattern feeder `feeder` of `group` selects with,
// or none when its track number names no track.
std::optional<int> feederTrack(const ActionGroup& group, int feeder);

// Needles shown of a track: min(totalNeedles, 256), never below 0.
int shownNeedles(const ChainProgram& program);

}  // namespace chain
