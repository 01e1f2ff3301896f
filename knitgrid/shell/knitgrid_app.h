#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/language.h"
#include "knitgrid/document/setup_ini.h"

namespace knitgrid {

// The pattern editor's application object: the state every window reads
// (language, program directory, start-up defaults, colour table) and the one
// document, which lives as long as the program.
class CKnitgridApp {
  public:
    // Start-up: the language from `languageStore` (or from `localeId` when it
    // holds none), the program directory, then the defaults of setup.ini in
    // that directory (or in `userConfigFolder`, see chooseSetupIni); the
    // document is constructed last, from those defaults.
    CKnitgridApp(LanguageStore& languageStore, std::filesystem::path programDirectory,
                 std::uint32_t localeId, const std::filesystem::path& userConfigFolder = {});

    CKnitgridApp(const CKnitgridApp&) = delete;
    CKnitgridApp& operator=(const CKnitgridApp&) = delete;

    AppState& state() { return m_state; }
    const AppState& state() const { return m_state; }
    CKnitgridDoc& document() { return m_document; }

    // The text of a base id in the current language.
    QString LoadText(int baseId) const;
    // Stores a language index (0, -1 when the key cannot be opened or
    // created, -2 when the value cannot be written).
    int WriteLanguage(std::int32_t index);

    // Where setup.ini was read and is written.
    const SetupIniPlaces& setupIni() const { return m_setupIni; }
    // The document's close step: writes setup.ini for a document with a grid.
    // Throws common::FileError when the file cannot be written.
    void closeDocument();

  private:
    static AppState startState(LanguageStore& languageStore, std::filesystem::path programDirectory,
                               std::uint32_t localeId, const std::filesystem::path& setupIni);

    LanguageStore& m_languageStore;
    SetupIniPlaces m_setupIni;
    AppState m_state;
    CKnitgridDoc m_document;
};

}  // namespace knitgrid
