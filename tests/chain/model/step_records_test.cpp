/*
 * Checks the 64-byte step records of the two file kinds and the packed words inside them. A step
 * is written to a record, single fields are read at fixed offsets, and the record is then read
 * into another step. Reading changes just the fields it takes from the record, so what the target
 * step held before matters and is part of the expected result.
 */
#include <gtest/gtest.h>

#include "chain/model/step_records.h"
#include "common/byte_reader.h"
#include "common/checksum.h"
#include "test_support.h"

namespace chain {
namespace {

TEST(NeedleWord, PacksNeedleFlagsAndIo) {
    // The needle takes bits 0 to 10, the flags bits 11 to 13 and the I/O state bits 14 and 15. The
    // I/O state comes second in the struct but highest in the word.
    EXPECT_EQ(packNeedleWord({999, 2, 5}), 999 | 5 << 11 | 2 << 14);
    EXPECT_EQ(packNeedleWord({0x7FF, 0, 0}), 0x7FF);
    EXPECT_EQ(unpackNeedleWord(0xFFFF), (YarnSetting{0x7FF, 3, 7}));
    EXPECT_EQ(unpackNeedleWord(packNeedleWord({123, 1, 6})), (YarnSetting{123, 1, 6}));
    // Only 11 bits of the needle survive.
    EXPECT_EQ(unpackNeedleWord(packNeedleWord({0x800 + 5, 0, 0})).needle, 5);
}

TEST(StepFlagWord, SwitchesAndPatternPosition) {
    ChainStep s;
    s.dp = 1;
    s.so = 1;
    s.position = 11;
    // dp gives 0x1 and so gives 0x8. Position 11 is a pattern position and adds 0x10, while
    // position 10 below is not.
    EXPECT_EQ(stepFlagWord(s), 0x1 | 0x8 | 0x10);
    s.position = 10;
    EXPECT_EQ(stepFlagWord(s), 0x9);
    ChainStep read;
    // 0x1E sets 0x2, 0x4, 0x8 and 0x10: oil, da and so are on, dp is off, and 0x10 belongs to none
    // of the four switches.
    applyStepFlagWord(0x1E, read);
    EXPECT_EQ((std::array{read.dp, read.oil, read.da, read.so}),
              (std::array<std::uint8_t, 4>{0, 1, 1, 1}));
}

TEST(CatStepRecord, LayoutAndRoundTrip) {
    ChainStep s = test::sampleStep(7);
    // 7 is a pattern position, so bit 0x10 must show up in the flag word at offset 46.
    s.position = 7;
    const StepRecord r = writeCatStepRecord(s);
    common::ByteReader in(r);
    EXPECT_EQ(in.u8At(0), 7);
    EXPECT_EQ(in.u16At(2), s.size);
    EXPECT_EQ(in.u8At(11), s.stitch2);
    EXPECT_EQ(in.u8At(12), s.space2);
    EXPECT_EQ(static_cast<std::int8_t>(in.u8At(13)), s.grad2);
    EXPECT_EQ(in.u16At(14), packNeedleWord(s.feeders[0]));
    EXPECT_EQ(in.u16At(30), packNeedleWord(s.yarns[0]));
    EXPECT_EQ(in.u16At(40), packNeedleWord(s.feeders[kMd]));
    EXPECT_EQ(in.u16At(42), packNeedleWord(s.feeders[kRub]));
    EXPECT_EQ(in.u16At(44), packNeedleWord(s.yarns[kPh1]));
    EXPECT_EQ(in.u16At(46) & 0x10, 0x10);
    EXPECT_EQ(in.i16At(48), s.posPos);
    EXPECT_EQ(in.u16At(52), s.offset);
    EXPECT_EQ(in.u8At(54), s.jacSource);
    for (std::size_t i = 55; i < 62; ++i)
        EXPECT_EQ(r[i], 0) << i;
    // The sum covers the 62 bytes in front of it and must be computed after they are all filled
    // in.
    EXPECT_EQ(in.u16At(62), common::byteSum16(std::span(r).first(62)));

    ChainStep back;
    back.yarns[kPh2] = {9, 1, 1};
    readCatStepRecord(r, back);
    ChainStep expected = s;
    expected.yarns[kPh2] = {9, 1, 1};  // not carried: kept
    EXPECT_EQ(back, expected);
}

TEST(ChaStepRecord, ModeFileLayoutAndFieldsNotCarried) {
    const ChainStep s = test::sampleStep(3);
    const StepRecord r = writeChaStepRecord(s);
    common::ByteReader in(r);
    EXPECT_EQ(in.u8At(9), s.space1);
    EXPECT_EQ(static_cast<std::int8_t>(in.u8At(10)), s.grad1);
    EXPECT_EQ(in.u8At(11), s.jacSource);
    EXPECT_EQ(in.u16At(12), packNeedleWord(s.feeders[0]));
    EXPECT_EQ(in.u16At(28), packNeedleWord(s.yarns[0]));
    EXPECT_EQ(in.u16At(38), packNeedleWord(s.feeders[kMd]));
    EXPECT_EQ(in.u16At(42), packNeedleWord(s.yarns[kPh1]));
    // The sum covers bytes 0 to 45 alone, so posPos, revPos and stitch2, which are stored behind
    // it, are not part of it.
    EXPECT_EQ(in.u16At(50), common::byteSum16(std::span(r).first(46)));
    EXPECT_EQ(in.i16At(52), s.posPos);
    EXPECT_EQ(in.i16At(54), s.revPos);
    EXPECT_EQ(in.u8At(58), s.stitch2);
    for (std::size_t i : {46, 47, 48, 49, 56, 57, 59, 60, 61, 62, 63})
        EXPECT_EQ(r[i], 0) << i;

    // The target starts with other values than the record. The four fields set from `old` below
    // keep the target's values, and the rest must come from the record.
    ChainStep slot = test::sampleStep(9);
    readChaStepRecord(r, slot);
    ChainStep expected = s;
    const ChainStep old = test::sampleStep(9);
    expected.stitch2 = old.stitch2;
    expected.grad2 = old.grad2;
    expected.space2 = old.space2;
    expected.offset = old.offset;
    EXPECT_EQ(slot, expected);
}

}  // namespace
}  // namespace chain
