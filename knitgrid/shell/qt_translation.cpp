/*
 * Keeps Qt's Chinese translator installed in the application only while the interface language is
 * Chinese. m_installed records what the application holds, so repeated calls change nothing.
 */
#include "knitgrid/shell/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "knitgrid/document/texts.h"

namespace knitgrid {

QtDialogLanguage::~QtDialogLanguage() {
    if (m_installed) QCoreApplication::removeTranslator(&m_chinese);
}

void QtDialogLanguage::apply(int languageIndex) {
    bool wantChinese = languageIndex == kLanguageChinese;
    if (wantChinese == m_installed) return;
    if (!wantChinese) {
        QCoreApplication::removeTranslator(&m_chinese);
        m_installed = false;
        return;
    }
    // A loaded translation is kept for later switches; after a failed load the next switch to
    // Chinese tries again.
    if (!m_loaded) {
        m_loaded = m_chinese.load(QStringLiteral("qt_zh_CN"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // Without the translation Qt's dialogs stay in English.
    if (m_loaded) m_installed = QCoreApplication::installTranslator(&m_chinese);
}

}  // namespace knitgrid
