#pragma once

#include <span>
#include <string>
#include <vector>

#include "chain/model/chain_program.h"
#include "chain/model/file_session.h"

namespace chain {

// A value read from a file that lies outside the range its field accepts
// when typed. Such values are shown and kept as read; the technician is told
// about them once, when the file is opened.
struct ValueOutOfRange {
    std::string place;  // "第3步", "动作组5", or empty for the whole program
    std::string field;  // the field's label, as on screen
    int value = 0;
    int min = 0;
    int max = 0;
};

// The values out of range among the parts a file of `kind` brings: steps and
// the total needle count from a chain file, action groups from an action
// file, all of them from a catalogue. Steps in order, then action groups,
// then the needle count.
std::vector<ValueOutOfRange> valuesOutOfRange(const ChainProgram& program, FileKind kind);

// One message listing them (at most a screenful, with the count of the rest);
// empty when there are none.
std::string outOfRangeMessage(std::span<const ValueOutOfRange> values);

}  // namespace chain
