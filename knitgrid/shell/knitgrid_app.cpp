#include "knitgrid/shell/knitgrid_app.h"

#include <utility>

#include "common/errors.h"
#include "knitgrid/document/setup_ini.h"

namespace knitgrid {

CKnitgridApp::CKnitgridApp(LanguageStore& languageStore, std::filesystem::path programDirectory,
                           std::uint32_t localeId)
    : m_languageStore(languageStore),
      m_state(startState(languageStore, std::move(programDirectory), localeId)),
      m_document(m_state) {}

AppState CKnitgridApp::startState(LanguageStore& languageStore,
                                  std::filesystem::path programDirectory, std::uint32_t localeId) {
    AppState state;
    state.setLanguageIndex(resolveLanguage(languageStore, localeId));
    state.setProgramDirectory(std::move(programDirectory));
    try {
        readSetupIni(state, state.setupIniPath());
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
    writeSetupIni(m_document, m_state.setupIniPath());
}

}  // namespace knitgrid
