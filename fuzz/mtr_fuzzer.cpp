// Valve name files (temp.mtr): any bytes give 72 names or a clear refusal.

#include "chain/model/valve_name_file.h"
#include "common/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        chain::ValveNames names = chain::parseValveNameFile(std::span(data, size));
        for (const std::string& name : names)
            (void)name.size();
    } catch (const common::FormatError&) {
    }
    return 0;
}
