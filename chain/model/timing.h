#pragma once

#include "chain/model/chain_program.h"

namespace chain {

// Timing warnings of the settings of step `stepIndex` (0-based): whether the
// needle position each one reaches lies outside the window that a picker step
// next to it allows. Settings without a valve of their own (RUB, PH1..PH3),
// values of 999 and valve numbers outside 1..72 are never flagged.
bool feederTimingWarning(const ChainProgram& program, int stepIndex, int feeder);
bool yarnTimingWarning(const ChainProgram& program, int stepIndex, int yarn);
bool actionTimingWarning(const ChainProgram& program, int stepIndex, const ValveAction& action);

}  // namespace chain
