/*
 * Converts the action groups, the valve table, the machine parameters and the needle tracks
 * between their in-memory form and fixed-size byte blocks. The first three each have a writer that
 * builds a full block and a reader that goes through overlay: the current values are written out,
 * the file's bytes are laid on top, and the result is parsed back. Writer and parser of a block
 * must therefore agree on every offset, or values that a short file does not reach would change.
 * The track functions work on full blocks only and must share one bit order.
 */
#include "chain/model/program_blocks.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "common/byte_writer.h"

namespace chain {
namespace {

// Offsets within one 122-byte action group.
constexpr std::size_t kGroupActions = 2;
// The layout leaves room for 27 actions between the two reserved bytes and the tracks, as 2 + 27 *
// 4 = 110. The six 16-bit tracks then fill 110 to 121.
constexpr std::size_t kActionSize = 4;
constexpr std::size_t kGroupTracks = 110;

constexpr int kBitsPerByte = 8;
constexpr std::uint8_t kFirstNeedleBit = 0x80;

// `at` is the group's start within the whole block, not within the group: the third action of the
// second group begins at 122 + 2 + 2 * 4 = 132.
void writeActionGroup(const ActionGroup& group, std::size_t at, common::ByteWriter& out) {
    out.bytesAt(at, group.reserved);
    for (std::size_t i = 0; i < group.actions.size(); ++i) {
        const ValveAction& action = group.actions[i];
        const std::size_t slot = at + kGroupActions + i * kActionSize;
        out.u8At(slot, action.valve);
        out.u8At(slot + 1, action.ioMode);
        out.i16At(slot + 2, action.angle);
    }
    for (std::size_t i = 0; i < group.tracks.size(); ++i)
        out.u16At(at + kGroupTracks + 2 * i, group.tracks[i]);
}

ActionGroup parseActionGroup(const common::ByteReader& in, std::size_t at) {
    ActionGroup group;
    // The reserved bytes are carried along so that reading a block and writing it again gives the
    // same bytes back.
    group.reserved = {in.u8At(at), in.u8At(at + 1)};
    for (std::size_t i = 0; i < group.actions.size(); ++i) {
        const std::size_t slot = at + kGroupActions + i * kActionSize;
        group.actions[i] = {in.u8At(slot), in.u8At(slot + 1), in.i16At(slot + 2)};
    }
    for (std::size_t i = 0; i < group.tracks.size(); ++i)
        group.tracks[i] = in.u16At(at + kGroupTracks + 2 * i);
    return group;
}

// Lays `bytes` over the current image of a block so that the bytes a short
// file does not reach keep their values.
template <typename Block, typename ToBytes, typename Parse>
void overlay(std::span<const std::uint8_t> bytes, Block& block, ToBytes toBytes, Parse parse) {
    // The image has the full block size from the start, so the parser can read every offset
    // however few bytes the file gave.
    std::vector<std::uint8_t> image = toBytes(block);
    copyAvailable(bytes, 0, image);
    block = parse(image);
}

}  // namespace

std::vector<std::uint8_t> actionGroupsBytes(
    const std::array<ActionGroup, kActionGroupCount>& groups) {
    common::ByteWriter out(kActionGroupsSize);
    for (std::size_t g = 0; g < groups.size(); ++g)
        writeActionGroup(groups[g], g * kActionGroupSize, out);
    return out.release();
}

// With 130 bytes, the first group is replaced whole. Of the second, the 8 bytes left replace the
// reserved pair, the first action, and the valve and mode of the second action, whose angle stays
// as it was.
void readActionGroups(std::span<const std::uint8_t> bytes,
                      std::array<ActionGroup, kActionGroupCount>& groups) {
    overlay(bytes, groups, actionGroupsBytes, [](std::span<const std::uint8_t> image) {
        common::ByteReader in(image);
        std::array<ActionGroup, kActionGroupCount> parsed;
        for (std::size_t g = 0; g < parsed.size(); ++g)
            parsed[g] = parseActionGroup(in, g * kActionGroupSize);
        return parsed;
    });
}

std::vector<std::uint8_t> valveEntriesBytes(const std::array<ValveEntry, kValveCount>& entries) {
    common::ByteWriter out(kValveEntriesSize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out.u8At(i * kValveEntrySize, entries[i].reserved);
        out.u8At(i * kValveEntrySize + 1, entries[i].ioLetter);
        out.i16At(i * kValveEntrySize + 2, entries[i].angle);
    }
    return out.release();
}

void readValveEntries(std::span<const std::uint8_t> bytes,
                      std::array<ValveEntry, kValveCount>& entries) {
    overlay(bytes, entries, valveEntriesBytes, [](std::span<const std::uint8_t> image) {
        common::ByteReader in(image);
        std::array<ValveEntry, kValveCount> parsed;
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            const std::size_t at = i * kValveEntrySize;
            parsed[i] = {in.u8At(at), in.u8At(at + 1), in.i16At(at + 2)};
        }
        return parsed;
    });
}

// The arrays fill the first 20 slots and the eight single values follow, so zeroPos lands in slot
// 20 and rightPickDown in slot 27. This order is the file order and must match paramsFromSlots.
std::array<std::int16_t, kParamCount> paramSlots(const MachineParams& p) {
    std::array<std::int16_t, kParamCount> slots{};
    auto it = slots.begin();
    it = std::copy(p.jacBaseAngles.begin(), p.jacBaseAngles.end(), it);
    it = std::copy(p.reserved1.begin(), p.reserved1.end(), it);
    it = std::copy(p.rubberAngles.begin(), p.rubberAngles.end(), it);
    it = std::copy(p.reserved2.begin(), p.reserved2.end(), it);
    for (std::int16_t value : {p.zeroPos, p.posRevSpeed, p.lapNum, p.oilTime, p.oilSpace,
                               p.jacSegNum, p.leftPickDown, p.rightPickDown})
        *it++ = value;
    return slots;
}

MachineParams paramsFromSlots(const std::array<std::int16_t, kParamCount>& slots) {
    MachineParams p;
    auto it = slots.begin();
    // Holds the iterator by reference, so each call goes on where the previous one stopped; the
    // order of the calls decides which slots a field gets.
    auto take = [&it](auto& array) {
        std::copy(it, it + static_cast<std::ptrdiff_t>(array.size()), array.begin());
        it += static_cast<std::ptrdiff_t>(array.size());
    };
    take(p.jacBaseAngles);
    take(p.reserved1);
    take(p.rubberAngles);
    take(p.reserved2);
    for (std::int16_t* field : {&p.zeroPos, &p.posRevSpeed, &p.lapNum, &p.oilTime, &p.oilSpace,
                                &p.jacSegNum, &p.leftPickDown, &p.rightPickDown})
        *field = *it++;
    return p;
}

std::vector<std::uint8_t> paramsBytes(const MachineParams& params) {
    common::ByteWriter out(kParamsSize);
    const auto slots = paramSlots(params);
    for (std::size_t i = 0; i < slots.size(); ++i)
        out.i16At(2 * i, slots[i]);
    return out.release();
}

// A block of 40 bytes replaces slots 0 to 19 and leaves the eight single values in slots 20 to 27
// alone.
void readParams(std::span<const std::uint8_t> bytes, MachineParams& params) {
    overlay(bytes, params, paramsBytes, [](std::span<const std::uint8_t> image) {
        common::ByteReader in(image);
        std::array<std::int16_t, kParamCount> slots{};
        for (std::size_t i = 0; i < slots.size(); ++i)
            slots[i] = in.i16At(2 * i);
        return paramsFromSlots(slots);
    });
}

std::vector<std::uint8_t> packTracks(const NeedleSelection& selection) {
    std::vector<std::uint8_t> packed(kPackedTracksSize, 0);
    for (std::size_t t = 0; t < selection.tracks.size(); ++t) {
        for (std::size_t k = 0; k < kTrackLength; ++k) {
            // Any nonzero entry counts as selected. Needle 10 of track 3 goes to byte 3 * 32 + 10
            // / 8 = 97, with the bit 0x80 >> 2 = 0x20.
            if (selection.tracks[t][k] != 0) {
                packed[t * kPackedTrackSize + k / kBitsPerByte] |=
                    static_cast<std::uint8_t>(kFirstNeedleBit >> (k % kBitsPerByte));
            }
        }
    }
    return packed;
}

// The fixed extent of the span makes a full 640 bytes a precondition, so no index needs a check.
// Entries come back as exactly 0 or 1, whatever nonzero value was packed.
NeedleSelection unpackTracks(std::span<const std::uint8_t, kPackedTracksSize> packed) {
    NeedleSelection selection;
    for (std::size_t t = 0; t < selection.tracks.size(); ++t) {
        for (std::size_t k = 0; k < kTrackLength; ++k) {
            const std::uint8_t byte = packed[t * kPackedTrackSize + k / kBitsPerByte];
            selection.tracks[t][k] = (byte & (kFirstNeedleBit >> (k % kBitsPerByte))) ? 1 : 0;
        }
    }
    return selection;
}

std::size_t copyAvailable(std::span<const std::uint8_t> data, std::size_t offset,
                          std::span<std::uint8_t> out) {
    // This test must come before the subtraction below: the sizes are unsigned, and an offset past
    // the end would wrap to a huge count.
    if (offset >= data.size()) return 0;
    const std::size_t count = std::min(out.size(), data.size() - offset);
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), count, out.begin());
    return count;
}

}  // namespace chain
