/*
 * Translates a ChainStep to and from the fixed-size records of two layouts, CHA and CAT. Both
 * start with the same fields up to byte 10 and hold the same packed yarn settings and flag word,
 * at different offsets, so shared helpers handle those parts and take the offset where it differs.
 * The readers fill an existing step and leave the fields they do not read as the caller set them.
 * The writers build a new record and add a byte sum over its leading part.
 */
#include "chain/model/step_records.h"

#include "chain/model/name_tables.h"
#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/checksum.h"

namespace chain {
namespace {

// A packed word holds the needle in bits 0 to 10, so up to 2047, the flags in bits 11 to 13 and io
// in bits 14 and 15.
constexpr std::uint16_t kNeedleMask = 0x7FF;
constexpr int kFlagsShift = 11;
constexpr std::uint16_t kFlagsMask = 0x7;
constexpr int kIoShift = 14;

constexpr std::uint16_t kDpBit = 1 << 0;
constexpr std::uint16_t kOilBit = 1 << 1;
constexpr std::uint16_t kDaBit = 1 << 2;
constexpr std::uint16_t kSoBit = 1 << 3;
// This bit is derived from the step's position when a record is written; the step has no member of
// its own for it.
constexpr std::uint16_t kPatternPositionBit = 1 << 4;

// The settings both records carry, in record order: MM-1..MM-8, then 1C..5C,
// then MD, RUB and PH1.
constexpr int kMainFeeders = 8;
constexpr int kPatternYarns = 5;

// Offsets shared by both layouts.
constexpr std::size_t kPosition = 0;
constexpr std::size_t kActionGroup = 1;
constexpr std::size_t kSize = 2;
constexpr std::size_t kSpeed = 4;
constexpr std::size_t kRubber = 6;
constexpr std::size_t kDirection = 7;
constexpr std::size_t kStitch1 = 8;
constexpr std::size_t kSpace1 = 9;
constexpr std::size_t kGrad1 = 10;

// CHA layout (chain and mode files).
constexpr std::size_t kChaJacSource = 11;
// The 8 + 5 + 3 packed settings take 16 words of 2 bytes, so they fill bytes 12 to 43 and the flag
// word follows directly at 44.
constexpr std::size_t kChaSettings = 12;
constexpr std::size_t kChaFlags = 44;
constexpr std::size_t kChaChecksum = 50;
// The sum ends with the flag word. The fields from byte 52 on lie outside it, so changing them
// does not change the checksum.
constexpr std::size_t kChaChecksummed = 46;  // bytes 0..45
constexpr std::size_t kChaPosPos = 52;
constexpr std::size_t kChaRevPos = 54;
constexpr std::size_t kChaStitch2 = 58;

// CAT layout (catalogue files).
constexpr std::size_t kCatStitch2 = 11;
constexpr std::size_t kCatSpace2 = 12;
constexpr std::size_t kCatGrad2 = 13;
// The three extra bytes at 11 to 13 push the settings to 14, and 14 + 32 puts the flag word at 46.
constexpr std::size_t kCatSettings = 14;
constexpr std::size_t kCatFlags = 46;
constexpr std::size_t kCatPosPos = 48;
constexpr std::size_t kCatRevPos = 50;
constexpr std::size_t kCatOffset = 52;
constexpr std::size_t kCatJacSource = 54;
constexpr std::size_t kCatChecksum = 62;
// The sum covers everything in front of the checksum itself, unlike in the CHA layout.
constexpr std::size_t kCatChecksummed = 62;  // bytes 0..61

using RecordSpan = std::span<const std::uint8_t, kStepRecordSize>;

void readCommonFields(const common::ByteReader& in, ChainStep& step) {
    step.position = in.u8At(kPosition);
    step.actionGroup = in.u8At(kActionGroup);
    step.size = in.u16At(kSize);
    step.speed = in.u16At(kSpeed);
    step.rubber = in.u8At(kRubber);
    step.direction = in.u8At(kDirection);
    step.stitch1 = in.u8At(kStitch1);
    step.space1 = in.u8At(kSpace1);
    // The byte holds a signed value: 0xFF reads as -1. Writing casts it back to the same byte.
    step.grad1 = static_cast<std::int8_t>(in.u8At(kGrad1));
}

void writeCommonFields(const ChainStep& step, common::ByteWriter& out) {
    out.u8At(kPosition, step.position);
    out.u8At(kActionGroup, step.actionGroup);
    out.u16At(kSize, step.size);
    out.u16At(kSpeed, step.speed);
    out.u8At(kRubber, step.rubber);
    out.u8At(kDirection, step.direction);
    out.u8At(kStitch1, step.stitch1);
    out.u8At(kSpace1, step.space1);
    out.u8At(kGrad1, static_cast<std::uint8_t>(step.grad1));
}

// The eleven packed settings from `at`: MM-1..MM-8, 1C..5C, MD, RUB, PH1.
void readSettings(const common::ByteReader& in, std::size_t at, ChainStep& step) {
    // `at` is a local copy that moves on with both loops. They must run in this order, since the
    // second starts where the first ended.
    for (int i = 0; i < kMainFeeders; ++i, at += 2)
        step.feeders[static_cast<std::size_t>(i)] = unpackNeedleWord(in.u16At(at));
    for (int i = 0; i < kPatternYarns; ++i, at += 2)
        step.yarns[static_cast<std::size_t>(i)] = unpackNeedleWord(in.u16At(at));
    // After 13 settings `at` stands 26 bytes past the start, which in a CHA record is byte 38; RUB
    // and PH1 follow at 40 and 42.
    step.feeders[kMd] = unpackNeedleWord(in.u16At(at));
    step.feeders[kRub] = unpackNeedleWord(in.u16At(at + 2));
    step.yarns[kPh1] = unpackNeedleWord(in.u16At(at + 4));
}

// Must follow the same order as readSettings, because the words carry nothing that tells which
// setting they belong to.
void writeSettings(const ChainStep& step, std::size_t at, common::ByteWriter& out) {
    for (int i = 0; i < kMainFeeders; ++i, at += 2)
        out.u16At(at, packNeedleWord(step.feeders[static_cast<std::size_t>(i)]));
    for (int i = 0; i < kPatternYarns; ++i, at += 2)
        out.u16At(at, packNeedleWord(step.yarns[static_cast<std::size_t>(i)]));
    out.u16At(at, packNeedleWord(step.feeders[kMd]));
    out.u16At(at + 2, packNeedleWord(step.feeders[kRub]));
    out.u16At(at + 4, packNeedleWord(step.yarns[kPh1]));
}

// The writer must have been created with kStepRecordSize bytes, since the copy takes its whole
// length into the fixed-size record.
StepRecord toRecord(const common::ByteWriter& out) {
    StepRecord record{};
    std::copy(out.data().begin(), out.data().end(), record.begin());
    return record;
}

}  // namespace

std::uint16_t packNeedleWord(const YarnSetting& setting) {
    // Needle 100 with flags 1 and io 1 gives 100 + 2048 + 16384 = 18532. Parts too large for their
    // bits are cut: needle and flags by their masks, io by the cast to 16 bits.
    return static_cast<std::uint16_t>((setting.needle & kNeedleMask) |
                                      (setting.flags & kFlagsMask) << kFlagsShift |
                                      setting.io << kIoShift);
}

YarnSetting unpackNeedleWord(std::uint16_t word) {
    YarnSetting setting;
    setting.needle = word & kNeedleMask;
    setting.flags = static_cast<std::uint8_t>((word >> kFlagsShift) & kFlagsMask);
    // No mask is needed here, as the shift leaves only the top two bits: 18532 >> 14 is 1.
    setting.io = static_cast<std::uint8_t>(word >> kIoShift);
    return setting;
}

// A step with dp and da set gives 1 + 4 = 5, and 21 when its position is also a pattern position.
std::uint16_t stepFlagWord(const ChainStep& step) {
    std::uint16_t word = 0;
    if (step.dp) word |= kDpBit;
    if (step.oil) word |= kOilBit;
    if (step.da) word |= kDaBit;
    if (step.so) word |= kSoBit;
    if (isPatternPosition(step.position)) word |= kPatternPositionBit;
    return word;
}

// Sets each of the four switches to exactly 0 or 1, clearing those whose bit is missing. The
// pattern position bit is passed over because the position byte already decides it.
void applyStepFlagWord(std::uint16_t word, ChainStep& step) {
    step.dp = (word & kDpBit) ? 1 : 0;
    step.oil = (word & kOilBit) ? 1 : 0;
    step.da = (word & kDaBit) ? 1 : 0;
    step.so = (word & kSoBit) ? 1 : 0;
}

StepRecord presetStepRecord() {
    StepRecord record{};
    record[kActionGroup] = 1;
    return record;
}

// The CHA layout has no place for space2, grad2 and offset, so these keep what the caller put into
// `step` beforehand; importModeRecords relies on this.
void readChaStepRecord(RecordSpan record, ChainStep& step) {
    common::ByteReader in(record);
    readCommonFields(in, step);
    step.jacSource = in.u8At(kChaJacSource);
    readSettings(in, kChaSettings, step);
    applyStepFlagWord(in.u16At(kChaFlags), step);
    step.posPos = in.i16At(kChaPosPos);
    step.revPos = in.i16At(kChaRevPos);
}

StepRecord writeChaStepRecord(const ChainStep& step) {
    common::ByteWriter out(kStepRecordSize);
    writeCommonFields(step, out);
    out.u8At(kChaJacSource, step.jacSource);
    writeSettings(step, kChaSettings, out);
    out.u16At(kChaFlags, stepFlagWord(step));
    out.i16At(kChaPosPos, step.posPos);
    out.i16At(kChaRevPos, step.revPos);
    out.u8At(kChaStitch2, step.stitch2);
    // Has to come after the writes to bytes 0 to 45, because it sums the bytes as they stand at
    // this moment.
    out.u16At(kChaChecksum, common::byteSum16(std::span(out.data()).first(kChaChecksummed)));
    return toRecord(out);
}

// Besides the shared parts this layout also supplies stitch2, space2, grad2 and offset.
void readCatStepRecord(RecordSpan record, ChainStep& step) {
    common::ByteReader in(record);
    readCommonFields(in, step);
    step.stitch2 = in.u8At(kCatStitch2);
    step.space2 = in.u8At(kCatSpace2);
    step.grad2 = static_cast<std::int8_t>(in.u8At(kCatGrad2));
    readSettings(in, kCatSettings, step);
    applyStepFlagWord(in.u16At(kCatFlags), step);
    step.posPos = in.i16At(kCatPosPos);
    step.revPos = in.i16At(kCatRevPos);
    step.offset = in.u16At(kCatOffset);
    step.jacSource = in.u8At(kCatJacSource);
}

StepRecord writeCatStepRecord(const ChainStep& step) {
    common::ByteWriter out(kStepRecordSize);
    writeCommonFields(step, out);
    out.u8At(kCatStitch2, step.stitch2);
    out.u8At(kCatSpace2, step.space2);
    out.u8At(kCatGrad2, static_cast<std::uint8_t>(step.grad2));
    writeSettings(step, kCatSettings, out);
    out.u16At(kCatFlags, stepFlagWord(step));
    out.i16At(kCatPosPos, step.posPos);
    out.i16At(kCatRevPos, step.revPos);
    out.u16At(kCatOffset, step.offset);
    out.u8At(kCatJacSource, step.jacSource);
    // Every other field must be written before this line, since all of them lie within the 62
    // bytes summed.
    out.u16At(kCatChecksum, common::byteSum16(std::span(out.data()).first(kCatChecksummed)));
    return toRecord(out);
}

}  // namespace chain
