/*
 * Translates between the bytes of chain, action, settings and catalogue files and a ChainProgram.
 * Each reader fills a copy of the program and moves it into place as its last act, so an exception
 * on the way leaves the caller's program as it was. Settings and catalogue readers lay the file
 * over values taken from the current program, which lets a short file keep what it does not
 * contain. The builders go the other way and return the finished bytes, sharing the offsets below
 * with the readers.
 */
#include "chain/model/chain_files.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "chain/model/file_problems.h"
#include "chain/model/program_blocks.h"
#include "chain/model/step_records.h"
#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/checksum.h"
#include "common/errors.h"

namespace chain {
namespace {

// Chain file header: the only fields the machine's header carries for us.
constexpr std::size_t kChaStepCountField = 2;  // i16, number of steps minus one
constexpr std::size_t kChaTotalNeedles = 8;    // u16
constexpr std::size_t kChaHeaderLength = 14;   // u32, offset of the first step record
// The header length is the last field read and takes 4 bytes from 14, so 18 bytes are enough to
// read every header field used here.
constexpr std::size_t kChaHeaderFieldsEnd = 18;
// Chain files from old machines carry no needle count; they were all 144.
constexpr int kChaMinNeedles = 76;
constexpr int kChaFallbackNeedles = 144;

// Catalogue header.
constexpr std::uint8_t kCatMagic[] = {'V', '1'};
constexpr std::size_t kCatHeaderLengthField = 4;
constexpr std::size_t kCatStepCountField = 8;
constexpr std::size_t kCatTotalNeedlesField = 10;
constexpr std::size_t kCatStepsField = 12;
constexpr std::size_t kCatActionsField = 16;
constexpr std::size_t kCatValvesField = 20;
constexpr std::size_t kCatParamsField = 24;
constexpr std::size_t kCatTracksField = 28;
constexpr std::size_t kCatFileLengthField = 32;
// The sections sit back to back at fixed places, so each must fit before the next begins: the
// action groups have 5136 - 256 = 4880 bytes, and the valves and the parameters 512 each. A
// section that outgrows its room would overlap the one after it.
constexpr std::uint32_t kCatActionsOffset = 256;
constexpr std::uint32_t kCatValvesOffset = 5136;
constexpr std::uint32_t kCatParamsOffset = 5648;
constexpr std::uint32_t kCatTracksOffset = 6160;

// Settings file.
constexpr std::size_t kSetValveEntries = 0;
constexpr std::size_t kSetJacBaseAngles = 512;
constexpr std::size_t kSetRubberAngles = 544;
// Six 16-bit values in a row, filling bytes 570 to 581.
constexpr std::size_t kSetMachineValues = 570;  // zeroPos, lapNum, posRevSpeed, oilTime, ...
constexpr std::size_t kSetTracks = 2048;

// `field` is the header offset of the count and travels in the exception, so that the error can
// point at the place in the file. The check has to come before the steps are read, because the
// count decides how many slots are filled.
void requireStepCount(int count, std::size_t field) {
    if (count < 0 || count > kMaxSteps) {
        throw ChainFormatError(field, FormatProblem::StepCount, count, kMaxSteps,
                               "the step count " + std::to_string(count) + " lies outside 0.." +
                                   std::to_string(kMaxSteps));
    }
}

// The catalogue keeps the needle count in a signed 16-bit field, and every
// rule that scales by it divides by it: a count outside 1..32767 would be
// written back as another number or divide by zero.
constexpr int kMaxFileNeedles = INT16_MAX;

void requireNeedleCount(int needles, std::size_t field) {
    if (needles < 1 || needles > kMaxFileNeedles) {
        throw ChainFormatError(field, FormatProblem::NeedleCount, needles, kMaxFileNeedles,
                               "the total needle count " + std::to_string(needles) +
                                   " lies outside 1.." + std::to_string(kMaxFileNeedles));
    }
}

// An offset equal to the file size is accepted and means an empty section. For the catalogue,
// from() then hands its reader no bytes.
void requireWithin(std::span<const std::uint8_t> data, std::uint32_t offset, std::size_t field,
                   const std::string& what) {
    if (offset > data.size()) {
        throw ChainFormatError(
            field, FormatProblem::OffsetPastEnd, offset, static_cast<long long>(data.size()),
            "the " + what + " offset " + std::to_string(offset) +
                " lies past the end of the file (" + std::to_string(data.size()) + " bytes)");
    }
}

// Reads `count` step records from `offset` into the first step slots.
template <typename ReadRecord>
void readStepRecords(std::span<const std::uint8_t> data, std::size_t offset, int count,
                     ChainProgram& program, ReadRecord readRecord) {
    for (int i = 0; i < count; ++i) {
        // Each record starts from a new preset, so a record cut off by the end of the file is
        // completed with preset bytes and not with those of the step before it.
        StepRecord record = presetStepRecord();
        copyAvailable(data, offset + static_cast<std::size_t>(i) * kStepRecordSize, record);
        readRecord(record, program.steps[static_cast<std::size_t>(i)]);
    }
    // Only the first `count` slots are filled; the slots behind them keep what they held.
    program.stepCount = count;
}

// Calling subspan with an offset past the end is undefined, so such an offset gives an empty span.
std::span<const std::uint8_t> from(std::span<const std::uint8_t> data, std::size_t offset) {
    return offset >= data.size() ? std::span<const std::uint8_t>{} : data.subspan(offset);
}

// The current tracks are packed first so that the file's bytes can be laid over them in the same
// form; bytes missing from a short section keep their current tracks. The fixed-size span requires
// packTracks to return exactly kPackedTracksSize bytes.
NeedleSelection overlayTracks(std::span<const std::uint8_t> bytes, const NeedleSelection& current) {
    std::vector<std::uint8_t> packed = packTracks(current);
    copyAvailable(bytes, 0, packed);
    return unpackTracks(std::span<const std::uint8_t, kPackedTracksSize>(packed));
}

// The settings file as the program's current values would fill it; the file's
// bytes are laid over it so that a short file keeps the rest.
std::vector<std::uint8_t> settingsImage(const ChainProgram& program) {
    common::ByteWriter out(kSetImageSize);
    out.bytesAt(kSetValveEntries, valveEntriesBytes(program.valveEntries));
    const MachineParams& p = program.params;
    for (std::size_t i = 0; i < p.jacBaseAngles.size(); ++i)
        out.i16At(kSetJacBaseAngles + 2 * i, p.jacBaseAngles[i]);
    for (std::size_t i = 0; i < p.rubberAngles.size(); ++i)
        out.i16At(kSetRubberAngles + 2 * i, p.rubberAngles[i]);
    // The order of this list is the order in the file: zeroPos goes to 570, lapNum to 572 and
    // jacSegNum to 580. readSettingsFile walks the same list, so a change to one has to be made in
    // both.
    std::size_t at = kSetMachineValues;
    for (std::int16_t value :
         {p.zeroPos, p.lapNum, p.posRevSpeed, p.oilTime, p.oilSpace, p.jacSegNum}) {
        out.i16At(at, value);
        at += 2;
    }
    out.bytesAt(kSetTracks, packTracks(program.needleSelection));
    // These bytes are carried through unchanged, so that reading a settings file and writing it
    // again does not lose them.
    out.bytesAt(kSetReservedOffset, program.setReserved);
    return out.release();
}

// The header's count, the file length and the number of records written all come from this clamped
// value, which keeps them in agreement.
int catalogueStepCount(const ChainProgram& program) {
    return std::clamp(program.stepCount, 0, kMaxSteps);
}

std::size_t catalogueLength(int count) {
    return kCatStepsOffset + kStepRecordSize * static_cast<std::size_t>(count);
}

// The header's fields as the writer fills them for a catalogue of `count`
// steps; the checksum is set once the whole file is written.
void writeCatalogueHeader(common::ByteWriter& out, int count, int totalNeedles) {
    out.bytesAt(0, kCatMagic);
    out.u32At(kCatHeaderLengthField, kCatHeaderSize);
    out.i16At(kCatStepCountField, static_cast<std::int16_t>(count));
    out.i16At(kCatTotalNeedlesField, static_cast<std::int16_t>(totalNeedles));
    out.u32At(kCatStepsField, kCatStepsOffset);
    out.u32At(kCatActionsField, kCatActionsOffset);
    out.u32At(kCatValvesField, kCatValvesOffset);
    out.u32At(kCatParamsField, kCatParamsOffset);
    out.u32At(kCatTracksField, kCatTracksOffset);
    out.u32At(kCatFileLengthField, static_cast<std::uint32_t>(catalogueLength(count)));
}

}  // namespace

void readChainFile(std::span<const std::uint8_t> data, ChainProgram& program) {
    if (data.size() < kChaHeaderFieldsEnd) {
        throw ChainFormatError(0, FormatProblem::TooShort, static_cast<long long>(data.size()), 0,
                               "the file is too short (" + std::to_string(data.size()) +
                                   " bytes) to hold a chain file header");
    }
    common::ByteReader in(data);
    // The field holds the number of steps minus one: 9 means 10 steps, and -1 means none. A field
    // of -2 gives -1 and is refused.
    const int count = in.i16At(kChaStepCountField) + 1;
    requireStepCount(count, kChaStepCountField);
    const std::uint32_t headerLength = in.u32At(kChaHeaderLength);
    requireWithin(data, headerLength, kChaHeaderLength, "step record");
    int needles = in.u16At(kChaTotalNeedles);
    // A count of 75 or less, including 0, becomes 144, while 76 is kept. After this only the upper
    // limit can refuse the file: the unsigned field can hold 40000, which is more than 32767.
    if (needles < kChaMinNeedles) needles = kChaFallbackNeedles;
    requireNeedleCount(needles, kChaTotalNeedles);

    ChainProgram fresh = program;
    // The header image is kept only when the header has the usual length, because buildChainFile
    // writes that layout. With another length the image already in the program stays.
    // requireWithin has shown by now that the file reaches the end of this header.
    if (headerLength == kChaUsualHeaderLength) {
        std::copy_n(data.begin(), kChaHeaderImageSize, fresh.chaHeaderImage.begin());
    }
    readStepRecords(data, headerLength, count, fresh, readChaStepRecord);
    fresh.totalNeedles = needles;
    program = std::move(fresh);
}

void readActionFile(std::span<const std::uint8_t> data, ChainProgram& program) {
    ChainProgram fresh = program;
    readActionGroups(data, fresh.actionGroups);
    program = std::move(fresh);
}

void readSettingsFile(std::span<const std::uint8_t> data, ChainProgram& program) {
    std::vector<std::uint8_t> image = settingsImage(program);
    // From here on everything is read from the full-size image and not from `data`, so the fixed
    // offsets below stay in range however short the file is.
    copyAvailable(data, 0, image);
    common::ByteReader in(image);

    ChainProgram fresh = program;
    readValveEntries(in.bytesAt(kSetValveEntries, kValveEntriesSize), fresh.valveEntries);
    MachineParams& p = fresh.params;
    for (std::size_t i = 0; i < p.jacBaseAngles.size(); ++i)
        p.jacBaseAngles[i] = in.i16At(kSetJacBaseAngles + 2 * i);
    for (std::size_t i = 0; i < p.rubberAngles.size(); ++i)
        p.rubberAngles[i] = in.i16At(kSetRubberAngles + 2 * i);
    // Must list the fields in the same order as settingsImage, since only the position tells the
    // values apart.
    std::size_t at = kSetMachineValues;
    for (std::int16_t* field :
         {&p.zeroPos, &p.lapNum, &p.posRevSpeed, &p.oilTime, &p.oilSpace, &p.jacSegNum}) {
        *field = in.i16At(at);
        at += 2;
    }
    fresh.needleSelection = unpackTracks(std::span<const std::uint8_t, kPackedTracksSize>(
        in.bytesAt(kSetTracks, kPackedTracksSize)));
    auto reserved = in.bytesAt(kSetReservedOffset, kSetReservedSize);
    std::copy(reserved.begin(), reserved.end(), fresh.setReserved.begin());
    program = std::move(fresh);
}

void readCatalogueFile(std::span<const std::uint8_t> data, ChainProgram& program) {
    // The header is preset to what the writer puts there, so that a file
    // shorter than its header still names sections (which then lie past its end).
    common::ByteWriter preset(kCatHeaderSize);
    // The preset also supplies the fields a short header lacks. A file of 12 bytes brings its own
    // step and needle counts but takes the preset offsets, and requireWithin then refuses it
    // because offsets such as 256 lie past its end.
    writeCatalogueHeader(preset, catalogueStepCount(program), program.totalNeedles);
    std::vector<std::uint8_t> header = preset.release();
    copyAvailable(data, 0, header);
    common::ByteReader in(header);

    // Unlike the chain file's field, this one holds the count itself, so 10 means 10 steps.
    const int count = in.i16At(kCatStepCountField);
    requireStepCount(count, kCatStepCountField);
    const int needles = in.i16At(kCatTotalNeedlesField);
    requireNeedleCount(needles, kCatTotalNeedlesField);
    const std::uint32_t steps = in.u32At(kCatStepsField);
    const std::uint32_t actions = in.u32At(kCatActionsField);
    const std::uint32_t valves = in.u32At(kCatValvesField);
    const std::uint32_t params = in.u32At(kCatParamsField);
    const std::uint32_t tracks = in.u32At(kCatTracksField);
    // All five offsets are checked before a section is read, and each failure names the header
    // field that holds the bad offset.
    requireWithin(data, steps, kCatStepsField, "step record");
    requireWithin(data, actions, kCatActionsField, "action group");
    requireWithin(data, valves, kCatValvesField, "valve table");
    requireWithin(data, params, kCatParamsField, "parameter block");
    requireWithin(data, tracks, kCatTracksField, "track");

    ChainProgram fresh = program;
    fresh.totalNeedles = needles;
    // Chain and catalogue records have the same size but are decoded by different functions, so
    // the two readers must not be swapped.
    readStepRecords(data, steps, count, fresh, readCatStepRecord);
    readActionGroups(from(data, actions), fresh.actionGroups);
    readValveEntries(from(data, valves), fresh.valveEntries);
    readParams(from(data, params), fresh.params);
    fresh.needleSelection = overlayTracks(from(data, tracks), fresh.needleSelection);
    program = std::move(fresh);
}

std::vector<std::uint8_t> buildChainFile(const ChainProgram& program) {
    // A chain file always gets at least one record. For a program without steps the count becomes
    // 1, the header field 0, and the first step slot is written.
    const int count = std::clamp(program.stepCount, 1, kMaxSteps);
    common::ByteWriter out(kChaUsualHeaderLength);
    // The stored header goes in first and the three known fields are then written over it. In the
    // reverse order the image could bring back the counts of the file it was read from.
    out.bytesAt(0, program.chaHeaderImage);
    out.i16At(kChaStepCountField, static_cast<std::int16_t>(count - 1));
    out.u16At(kChaTotalNeedles, static_cast<std::uint16_t>(program.totalNeedles));
    out.u32At(kChaHeaderLength, static_cast<std::uint32_t>(kChaUsualHeaderLength));
    for (int i = 0; i < count; ++i) {
        out.bytesAt(kChaUsualHeaderLength + static_cast<std::size_t>(i) * kStepRecordSize,
                    writeChaStepRecord(program.steps[static_cast<std::size_t>(i)]));
    }
    return out.release();
}

std::vector<std::uint8_t> buildSettingsFile(const ChainProgram& program) {
    return settingsImage(program);
}

std::vector<std::uint8_t> buildCatalogue(const ChainProgram& program) {
    const int count = catalogueStepCount(program);
    common::ByteWriter out(catalogueLength(count));
    writeCatalogueHeader(out, count, program.totalNeedles);

    // These offsets must be the ones writeCatalogueHeader puts into the header, because
    // readCatalogueFile finds each section through the header alone.
    out.bytesAt(kCatActionsOffset, actionGroupsBytes(program.actionGroups));
    out.bytesAt(kCatValvesOffset, valveEntriesBytes(program.valveEntries));
    out.bytesAt(kCatParamsOffset, paramsBytes(program.params));
    out.bytesAt(kCatTracksOffset, packTracks(program.needleSelection));
    for (int i = 0; i < count; ++i) {
        out.bytesAt(kCatStepsOffset + kStepRecordSize * static_cast<std::size_t>(i),
                    writeCatStepRecord(program.steps[static_cast<std::size_t>(i)]));
    }
    // The sum runs from kCatChecksumFrom to the end of the file, so all sections and steps have to
    // be in place first. Anything written into that range afterwards would make the stored
    // checksum wrong.
    const auto& bytes = out.data();
    out.u16At(kCatChecksumOffset, common::byteSum16(std::span(bytes).subspan(kCatChecksumFrom)));
    return out.release();
}

}  // namespace chain
