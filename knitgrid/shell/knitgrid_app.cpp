#include "knitgrid/shell/knitgrid_app.h"

#include <utility>

#include "common/errors.h"
#include "knitgrid/document/setup_ini.h"

namespace knitgrid {

CKnitgridApp::CKnitgridApp(LanguageStore& languageStore, std::filesystem::path programDirectory,
                           std::uint32_t localeId, const std::filesystem::path& userConfigFolder)
    : m_languageStore(languageStore),
      m_setupIni(findSetupIni(programDirectory, userConfigFolder)),
      m_state(startState(languageStore, std::move(programDirectory), localeId, m_setupIni.read)),
      m_document(m_state) {}

AppState CKnitgridApp::startState(LanguageStore& languageStore,
                                  std::filesystem::path programDirectory, std::uint32_t localeId,
                                  const std::filesystem::path& setupIni) {
    AppState state;
    state.setLanguageIndex(resolveLanguage(languageStore, localeId));
    state.setProgramDirectory(std::move(programDirectory));
    try {
        readSetupIni(state, setupIni);
    } catch (const common::FileError&) {
        // A setup.ini that exists but cannot be read gives the defaults of a
        // missing one: the values only preset the New dialog.
    }
    return state;
}

QString CKnitgridApp::LoadText(int baseId) const {
    return QString::fromStdString(m_state.LoadText(baseId));
}

int CKnitgridApp::WriteLanguage(std::int32_t index) {
    return m_languageStore.WriteLanguage(index);
}

void CKnitgridApp::closeDocument() {
    // The user's configuration folder may not be there yet; a folder that
    // cannot be made shows as the write's own error.
    std::error_code ec;
    std::filesystem::create_directories(m_setupIni.write.parent_path(), ec);
    writeSetupIni(m_document, m_setupIni.write);
}

}  // namespace knitgrid
