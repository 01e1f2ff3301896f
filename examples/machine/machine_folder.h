#pragma once

#include <filesystem>

#include "chain/model/chain_program.h"

namespace chain::example {

// The sample sock program of the example machine folder: a 6-feeder machine
// with 144 needles, fourteen steps from reset to linking, twelve action
// groups, a parameter block and six needle-selection tracks.
ChainProgram sockProgram();

// Writes the example machine folder into `folder`: 配置.ini (machine type),
// temp.mtr (valve names) and the sock program as sock.cha, sock.cfs,
// sock.set and sock.cat, all through the project's own writers.
void writeMachineFolder(const std::filesystem::path& folder);

}  // namespace chain::example
