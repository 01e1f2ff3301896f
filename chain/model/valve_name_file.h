#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "chain/model/chain_program.h"

namespace chain {

constexpr const char* kValveNameFileName = "temp.mtr";
// Shown once at start when the start directory has no valve name file.
constexpr std::string_view kValveNameFileMissingMessage = "没有找到temp.mtr文件";

using ValveNames = std::array<std::string, kValveCount>;

// The 72 names of a valve name file (GBK on disk, UTF-8 here). A table that
// ends early gives empty names to the valves it does not reach. Throws
// common::FormatError when the file cannot even say where its table is.
ValveNames parseValveNameFile(std::span<const std::uint8_t> data);

struct ValveNameFileResult {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    ValveNames names;   // filled when Read
    std::string error;  // the message to show when Missing or Failed
};
// Reads "temp.mtr" in `directory`; the caller keeps its names unless Read.
ValveNameFileResult readValveNameFile(const std::filesystem::path& directory);

}  // namespace chain
