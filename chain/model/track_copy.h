#pragma once

#include "chain/model/chain_program.h"
#include "chain/model/editor_messages.h"

namespace chain {

constexpr int kFirstNeedle = 1;
constexpr int kLastNeedle = kTrackLength;

// Needles are numbered 1..256 here, as the copy dialogs show them.

// A run of needles from..to within the track, at least one needle long.
bool isValidNeedleRun(int from, int to);

// Repeats needles from..to of `track` from needle 1 up to needle `shown`
// (the needles shown in the editor); the needles above stay.
EditRefusal repeatCopy(NeedleSelection::Track& track, int shown, int from, int to);

// Lays the run from..to over needles pasteFrom..pasteTo, keeping the phase it
// would have if laid from needle 1: needle i receives run[(i - 1) mod length].
EditRefusal localCopy(NeedleSelection::Track& track, int from, int to, int pasteFrom, int pasteTo);

}  // namespace chain
