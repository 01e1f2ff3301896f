#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chain/model/chain_program.h"

namespace chain {

// The blocks that action, settings and catalogue files carry verbatim.
constexpr std::size_t kActionGroupSize = 122;
constexpr std::size_t kActionGroupsSize = kActionGroupSize * kActionGroupCount;  // 4880
constexpr std::size_t kValveEntrySize = 4;
constexpr std::size_t kValveEntriesSize = kValveEntrySize * kValveCount;   // 288
constexpr std::size_t kParamsSize = 2 * kParamCount;                       // 56
constexpr std::size_t kPackedTrackSize = kTrackLength / 8;                 // 32
constexpr std::size_t kPackedTracksSize = kPackedTrackSize * kTrackCount;  // 640

std::vector<std::uint8_t> actionGroupsBytes(
    const std::array<ActionGroup, kActionGroupCount>& groups);
// `bytes` may be shorter than the block: the groups it does not reach keep
// their values, a group cut in the middle keeps the bytes that are missing.
void readActionGroups(std::span<const std::uint8_t> bytes,
                      std::array<ActionGroup, kActionGroupCount>& groups);

std::vector<std::uint8_t> valveEntriesBytes(const std::array<ValveEntry, kValveCount>& entries);
void readValveEntries(std::span<const std::uint8_t> bytes,
                      std::array<ValveEntry, kValveCount>& entries);

std::vector<std::uint8_t> paramsBytes(const MachineParams& params);
void readParams(std::span<const std::uint8_t> bytes, MachineParams& params);

// The 28 values of the block in file order, and back.
std::array<std::int16_t, kParamCount> paramSlots(const MachineParams& params);
MachineParams paramsFromSlots(const std::array<std::int16_t, kParamCount>& slots);

// Twenty tracks of 32 bytes; needle k is bit 7 - k % 8 of byte k / 8.
std::vector<std::uint8_t> packTracks(const NeedleSelection& selection);
NeedleSelection unpackTracks(std::span<const std::uint8_t, kPackedTracksSize> packed);

// Copies the bytes of `data` from `offset` into `out`, as many as there are;
// the rest of `out` keeps its preset bytes. Returns how many were copied.
std::size_t copyAvailable(std::span<const std::uint8_t> data, std::size_t offset,
                          std::span<std::uint8_t> out);

}  // namespace chain
