/*
 * Reads the machine type from the configuration file and names a group's track fields to suit it.
 * A file that is absent or cannot be loaded counts as the default machine, so callers get a usable
 * number and no FileError from loading.
 */
#include "chain/model/machine_type.h"

#include <system_error>

#include "common/errors.h"
#include "common/ini_file.h"

namespace chain {
namespace {

constexpr const char* kConfigFileName = "配置.ini";
constexpr const char* kConfigSection = "配置";
constexpr const char* kMachineTypeKey = "机型";
constexpr std::size_t kMaxValueChars = 127;
constexpr int kEightFeederMachine = 7;

}  // namespace

int readMachineType(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / std::filesystem::u8path(kConfigFileName);
    // With an error code, a failed lookup returns false instead of throwing and so leads to the
    // default.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return kDefaultMachineType;
    common::IniFile ini;
    try {
        ini = common::IniFile::load(path);
    } catch (const common::FileError&) {
        return kDefaultMachineType;  // unreadable: run as the common machine
    }
    const std::string text = ini.string(kConfigSection, kMachineTypeKey, {}, kMaxValueChars);
    const long long value = common::leadingInteger(text);
    if (value == kEightFeederMachine) return kDefaultMachineType;
    // Checked before the cast, so a number too large for int becomes 0 rather than a wrapped
    // value.
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

std::string_view trackFieldLabel(int k, int machineType) {
    constexpr std::string_view kLabels[] = {"1C", "2C", "3C", "4C", "5C", "1F"};
    constexpr int kFifth = 4;
    if (k < 0 || k >= static_cast<int>(std::size(kLabels))) return {};
    // On a 5-feeder machine both k = 4 and k = 5 therefore read "1F".
    if (k == kFifth && machineType == kFiveFeederMachine) return kLabels[5];
    return kLabels[k];
}

}  // namespace chain
