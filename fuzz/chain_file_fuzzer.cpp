// One of the chain editor's four program files (chain, action, settings or
// catalogue file) through its reader, chosen by KNIT_CHAIN_READER at build
// time. A refused file leaves the program untouched; an accepted one writes
// catalogue and mode files that read back.

#include "chain_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chain;
    // Every input starts from a default program.
    static const ChainProgram before;
    ChainProgram program;
    if (!fuzz::readInto(KNIT_CHAIN_READER, std::span(data, size), program)) {
        fuzz::check(program == before);
        return 0;
    }
    fuzz::checkWrittenFilesReadBack(program);
    return 0;
}
