/*
 * Works out what a chain program uses: valves within a group, action groups, and tracks.
 * usedTracks builds on the others, taking the groups that steps refer to and then the tracks of
 * their feeders. Numbers stored in the program are 1-based and the results 0-based, and invalid
 * numbers are skipped.
 */
#include "chain/model/panel_data.h"

#include <algorithm>

#include "chain/model/machine_type.h"
#include "chain/model/name_tables.h"

namespace chain {

std::array<std::uint8_t, kValveCount> valveUsage(const ActionGroup& group) {
    std::array<std::uint8_t, kValveCount> usage{};
    for (const ValveAction& action : group.actions) {
        if (!isValidValve(action.valve) || action.ioMode >= kIoModeCount) continue;
        // The bits are combined, so a valve with both an IN and an OUT action in the group carries
        // both flags.
        usage[static_cast<std::size_t>(action.valve - 1)] |=
            isInMode(action.ioMode) ? kValveUsedIn : kValveUsedOut;
    }
    return usage;
}

std::array<bool, kActionGroupCount> usedActionGroups(const ChainProgram& program) {
    std::array<bool, kActionGroupCount> used{};
    // Both limits matter: stepCount may be larger than the steps array.
    for (int s = 0; s < program.stepCount && s < kMaxSteps; ++s) {
        const int group = program.steps[static_cast<std::size_t>(s)].actionGroup;
        if (isValidActionGroup(group)) used[static_cast<std::size_t>(group - 1)] = true;
    }
    return used;
}

int patternFeederCount(int machineType) {
    // Any type other than 5, including 0 for an unusable setting, gets the full number of tracks.
    return machineType == kFiveFeederMachine ? kFiveFeederMachine : kTracksPerGroup;
}

std::array<bool, kTrackCount> usedTracks(const ChainProgram& program) {
    std::array<bool, kTrackCount> used{};
    const auto groups = usedActionGroups(program);
    const int feeders = patternFeederCount(program.machineType);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!groups[g]) continue;
        for (int f = 0; f < feeders; ++f) {
            if (auto track = feederTrack(program.actionGroups[g], f))
                used[static_cast<std::size_t>(*track)] = true;
        }
    }
    return used;
}

std::optional<int> feederTrack(const ActionGroup& group, int feeder) {
    if (feeder < 0 || feeder >= kTracksPerGroup) return std::nullopt;
    const int number = group.tracks[static_cast<std::size_t>(feeder)];
    if (!isValidTrack(number)) return std::nullopt;
    // Track number 3 in the group becomes index 2.
    return number - 1;
}

int shownNeedles(const ChainProgram& program) {
    return std::clamp(program.totalNeedles, 0, kTrackLength);
}

}  // namespace chain
