#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "chain/model/chain_program.h"
#include "chain/model/step_records.h"

namespace chain {

// A mode file is a run of CHA step records and nothing else. A trailing part
// of a record is ignored; more than 200 records cannot be a run of steps and
// throw common::FormatError.
std::vector<StepRecord> parseModeFile(std::span<const std::uint8_t> data);
// Throws common::FileError naming the file, for unreadable and damaged files alike.
std::vector<StepRecord> loadModeFile(const std::filesystem::path& path);

// All steps of the program, an empty image when there are none.
std::vector<std::uint8_t> buildModeFile(const ChainProgram& program);
// Written atomically; throws common::FileError.
void saveModeFile(const std::filesystem::path& path, const ChainProgram& program);

constexpr const char* kModeFilter = "Mode File(*.mod)|*.mod||";
constexpr const char* kModeDefaultExtension = "mod";

}  // namespace chain
