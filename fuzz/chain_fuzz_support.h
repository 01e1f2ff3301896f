#pragma once

#include <span>

#include "chain/model/chain_files.h"
#include "chain/model/mode_file.h"
#include "common/errors.h"
#include "fuzz_check.h"

namespace chain::fuzz {

using knit_fuzz::check;

// Reads with one of the program's readers; a refused file is fine, it only
// must leave the program as it was.
template <typename Reader>
bool readInto(Reader reader, std::span<const std::uint8_t> data, ChainProgram& program) {
    try {
        reader(data, program);
        return true;
    } catch (const common::FormatError&) {
        return false;
    }
}

// What a program writes as a catalogue reads back to a program that writes
// the same catalogue again, and its steps survive a mode file the same way.
inline void checkWrittenFilesReadBack(const ChainProgram& program) {
    const std::vector<std::uint8_t> catalogue = buildCatalogue(program);
    ChainProgram again;
    readCatalogueFile(catalogue, again);
    check(buildCatalogue(again) == catalogue);

    const std::vector<std::uint8_t> mode = buildModeFile(program);
    check(parseModeFile(mode).size() == static_cast<std::size_t>(program.stepCount));
}

}  // namespace chain::fuzz
