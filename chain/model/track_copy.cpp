/*
 * Lays a run of needles cyclically over other needles of the same track, refusing a bad run before
 * anything is written.
 */
#include "chain/model/track_copy.h"

#include <algorithm>
#include <vector>

namespace chain {
namespace {

std::vector<std::uint8_t> runOf(const NeedleSelection::Track& track, int from, int to) {
    return std::vector<std::uint8_t>(track.begin() + (from - 1), track.begin() + to);
}

}  // namespace

bool isValidNeedleRun(int from, int to) {
    return from >= kFirstNeedle && from <= to && to <= kLastNeedle;
}

EditRefusal repeatCopy(NeedleSelection::Track& track, int shown, int from, int to) {
    if (!isValidNeedleRun(from, to)) return EditRefusal::NeedleRunRange;
    // The run is copied out first because the target may overlap it; reading from the track itself
    // would pick up needles already overwritten.
    const std::vector<std::uint8_t> run = runOf(track, from, to);
    const int end = std::clamp(shown, 0, kTrackLength);
    for (int i = 0; i < end; ++i)
        track[static_cast<std::size_t>(i)] = run[static_cast<std::size_t>(i) % run.size()];
    return EditRefusal::None;
}

EditRefusal localCopy(NeedleSelection::Track& track, int from, int to, int pasteFrom, int pasteTo) {
    if (!isValidNeedleRun(from, to) || !isValidNeedleRun(pasteFrom, pasteTo)) {
        return EditRefusal::NeedleRunRange;
    }
    const std::vector<std::uint8_t> run = runOf(track, from, to);
    // Run 3..5 pasted from needle 11 starts at i = 10, and 10 % 3 = 1, so needle 11 receives
    // needle 4.
    for (int i = pasteFrom - 1; i < pasteTo; ++i)
        track[static_cast<std::size_t>(i)] = run[static_cast<std::size_t>(i) % run.size()];
    return EditRefusal::None;
}

}  // namespace chain
