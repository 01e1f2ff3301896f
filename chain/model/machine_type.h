#pragma once

#include <filesystem>
#include <string_view>

namespace chain {

constexpr int kDefaultMachineType = 6;
// A 5-feeder machine lacks the fifth needle selector and the main ringle.
constexpr int kFiveFeederMachine = 5;

// The machine type (number of pattern feeders) from "配置.ini" in `directory`,
// section "配置", key "机型", read by its leading digits. A missing file gives
// 6, a missing key 0, and 7 (an 8-feeder machine, which runs the 6-feeder
// chain) reads as 6. Other values are returned as they stand.
int readMachineType(const std::filesystem::path& directory);

// The label of a group's track number k (0..5): "1C".."5C", "1F"; on a
// 5-feeder machine the fifth belongs to its 1F.
std::string_view trackFieldLabel(int k, int machineType);

}  // namespace chain
