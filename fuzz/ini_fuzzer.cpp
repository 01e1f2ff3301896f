// INI text through the private-profile reader and writer: a value set must
// read back, whatever else the file holds.

#include <cstdlib>
#include <string>

#include "common/ini_file.h"
#include "common/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string raw(reinterpret_cast<const char*>(data), size);
    common::IniFile ini = common::IniFile::fromText(common::gbkToUtf8(raw));
    (void)ini.value("配置", "宽");
    (void)ini.string("Configuration", "Width", "", 127);
    (void)common::leadingInteger(raw);
    ini.setValue("配置", "机型", "6");
    if (common::IniFile::fromText(ini.text()).value("配置", "机型") != "6") std::abort();
    return 0;
}
