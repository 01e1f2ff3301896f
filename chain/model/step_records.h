#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "chain/model/chain_program.h"

namespace chain {

// Every step record of chain, mode and catalogue files is 64 bytes.
constexpr std::size_t kStepRecordSize = 64;
using StepRecord = std::array<std::uint8_t, kStepRecordSize>;

// Feeder and yarn-finger settings travel as one 16-bit word: bits 0-10 the
// needle, bits 11-13 the flags, bits 14-15 the I/O state.
std::uint16_t packNeedleWord(const YarnSetting& setting);
YarnSetting unpackNeedleWord(std::uint16_t word);

// The step's switches in bits 0-3 (D.P, Oil, D.A, S.O) and bit 4 set for a
// pattern position.
std::uint16_t stepFlagWord(const ChainStep& step);
void applyStepFlagWord(std::uint16_t word, ChainStep& step);

// A record as readers preset it before the file's bytes arrive: all zero
// except action group 1.
StepRecord presetStepRecord();

// Chain and mode files (CHA layout). Reading fills only the fields the record
// carries; stitch2, grad2, space2, offset, PH2 and PH3 keep what `step` held.
void readChaStepRecord(std::span<const std::uint8_t, kStepRecordSize> record, ChainStep& step);
// The record a mode file holds: stitch2 at 58 and the checksum of bytes
// 0..45 at 50.
StepRecord writeChaStepRecord(const ChainStep& step);

// Catalogue files (CAT layout). PH2 and PH3 keep what `step` held.
void readCatStepRecord(std::span<const std::uint8_t, kStepRecordSize> record, ChainStep& step);
// With the checksum of bytes 0..61 at 62.
StepRecord writeCatStepRecord(const ChainStep& step);

}  // namespace chain
