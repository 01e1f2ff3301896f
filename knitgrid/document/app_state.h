#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "knitgrid/document/colors.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {

// The pattern editor's application state without windows: what lives for the
// whole run and what the document, the view and the dialogs read from it.
class AppState {
  public:
    AppState() = default;

    int languageIndex() const { return m_languageIndex; }
    void setLanguageIndex(int index) { m_languageIndex = index; }
    // The text of `baseId` in the current language; read at every use so that
    // a language switch takes effect at the next load.
    std::string LoadText(int baseId) const { return textFor(m_languageIndex, baseId); }

    const std::filesystem::path& programDirectory() const { return m_programDirectory; }
    void setProgramDirectory(std::filesystem::path dir) { m_programDirectory = std::move(dir); }

    std::uint8_t baseIndex() const { return kBaseIndex; }

    bool firstClick() const { return m_firstClick != 0; }
    void setFirstClick(bool set) { m_firstClick = set ? 1 : 0; }

    const ColorTable& colorTable() const { return m_colorTable; }
    void setColorTable(const ColorTable& table) { m_colorTable = table; }
    Color color(int index) const { return m_colorTable.at(static_cast<std::size_t>(index)); }
    void setColor(int index, Color c) { m_colorTable.at(static_cast<std::size_t>(index)) = c; }
    // Entries 0 .. 21 back to their defaults; entry 22 stays the blank marker.
    void resetColorTable() { m_colorTable = defaultColorTable(); }

    // Start-up defaults read from setup.ini.
    std::int16_t m_defaultWidth = 144;
    std::int16_t m_defaultHeight = 500;
    std::int16_t m_defaultMachineType = 6;

  private:
    int m_languageIndex = kLanguageChinese;
    std::filesystem::path m_programDirectory;
    std::uint8_t m_firstClick = 0;
    ColorTable m_colorTable = defaultColorTable();
};

}  // namespace knitgrid
