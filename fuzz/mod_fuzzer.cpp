// Mode files through the reader of the chain editor's mode import; the steps
// they bring write a mode file that reads back to as many records.

#include "chain/model/chain_editor.h"
#include "chain_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chain;
    std::vector<StepRecord> records;
    try {
        records = parseModeFile(std::span(data, size));
    } catch (const common::FormatError&) {
        return 0;
    }
    ChainProgram program;
    for (std::size_t i = 0; i < records.size(); ++i) {
        readChaStepRecord(records[i], program.steps[i]);
    }
    program.stepCount = static_cast<int>(records.size());
    fuzz::checkWrittenFilesReadBack(program);
    return 0;
}
