#include "knitgrid/document/setup_ini.h"

#include <string>

#include "common/ini_file.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

constexpr std::int16_t kFallbackWidth = 144;
constexpr std::int16_t kFallbackHeight = 500;
constexpr std::int16_t kFallbackMachineType = 6;
constexpr std::size_t kMaxValueChars = 127;

std::int16_t readKey(const common::IniFile& ini, const std::string& section,
                     const std::string& key) {
    std::string value = ini.string(section, key, "", kMaxValueChars);
    return static_cast<std::int16_t>(common::leadingInteger(value));
}

}  // namespace

void readSetupIni(AppState& app, const std::filesystem::path& iniPath) {
    std::error_code ec;
    if (!std::filesystem::exists(iniPath, ec)) {
        app.m_defaultWidth = kFallbackWidth;
        app.m_defaultHeight = kFallbackHeight;
        app.m_defaultMachineType = kFallbackMachineType;
        return;
    }
    common::IniFile ini = common::IniFile::load(iniPath);
    const std::string section = app.LoadText(text::kSetupSection);
    app.m_defaultWidth = readKey(ini, section, app.LoadText(text::kWidthKey));
    app.m_defaultHeight = readKey(ini, section, app.LoadText(text::kHeightKey));
    app.m_defaultMachineType = readKey(ini, section, app.LoadText(text::kMachineTypeKey));
}

void writeSetupIni(const CKnitgridDoc& doc, const std::filesystem::path& iniPath) {
    if (doc.m_width == 0 || doc.m_height == 0) return;
    const AppState& app = doc.app();
    common::IniFile ini = common::IniFile::load(iniPath);
    const std::string section = app.LoadText(text::kSetupSection);
    ini.setValue(section, app.LoadText(text::kWidthKey), std::to_string(doc.m_width));
    ini.setValue(section, app.LoadText(text::kHeightKey), std::to_string(doc.m_height));
    ini.setValue(section, app.LoadText(text::kMachineTypeKey),
                 std::to_string(app.m_defaultMachineType));
    ini.save(iniPath);
}

}  // namespace knitgrid
