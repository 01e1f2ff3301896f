#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chain/model/chain_program.h"

namespace chain {

// Readers of the four files of a chain program. Each parses into a copy of
// `program` and replaces `program` only when the whole file was good; a bad
// count or offset throws common::FormatError and leaves `program` as it was.
// A file that merely ends early is good: the bytes it lacks keep their preset
// values (a step record is preset to zeros with action group 1, every other
// block to what the program held).

// Steps only. The fields a chain file does not carry (stitch2, grad2, space2,
// offset, PH2, PH3) keep what each step slot held.
void readChainFile(std::span<const std::uint8_t> data, ChainProgram& program);
// The 40 action groups.
void readActionFile(std::span<const std::uint8_t> data, ChainProgram& program);
// Valve table, machine parameters (without the pick-down positions) and tracks.
void readSettingsFile(std::span<const std::uint8_t> data, ChainProgram& program);
// Everything a chain program stores.
void readCatalogueFile(std::span<const std::uint8_t> data, ChainProgram& program);

// The catalogue image of `program`, byte for byte as the machine reads it.
std::vector<std::uint8_t> buildCatalogue(const ChainProgram& program);

// The single files as the machine's own tools lay them out, for sample
// folders and checks; the editor itself writes only catalogues. A chain file:
// the 308-byte header (the stored header image with the step count, needle
// count and header length filled in) and one CHA step record per step
// (at least one: the count field holds the number of steps minus one).
std::vector<std::uint8_t> buildChainFile(const ChainProgram& program);
// A settings file: valve table, parameters, tracks and the kept block.
std::vector<std::uint8_t> buildSettingsFile(const ChainProgram& program);

// Catalogue layout, for readers of stored files (the info dump).
constexpr std::size_t kCatHeaderSize = 256;
constexpr std::size_t kCatChecksumOffset = 2;
constexpr std::size_t kCatChecksumFrom = 4;
constexpr std::size_t kCatStepsOffset = 6800;

// Settings file: the block kept verbatim, which ends the file.
constexpr std::size_t kSetReservedOffset = 2816;
constexpr std::size_t kSetImageSize = kSetReservedOffset + kSetReservedSize;  // 4096

// Chain file header.
constexpr std::size_t kChaUsualHeaderLength = 308;

}  // namespace chain
