#pragma once

#include <QTranslator>

namespace knitgrid {

// Qt's own texts (buttons of message boxes, the file, colour and font
// choosers) in the interface language: Qt's Chinese translation is installed
// for language index 0 and removed for every other.
class QtDialogLanguage {
  public:
    QtDialogLanguage() = default;
    ~QtDialogLanguage();
    QtDialogLanguage(const QtDialogLanguage&) = delete;
    QtDialogLanguage& operator=(const QtDialogLanguage&) = delete;

    void apply(int languageIndex);
    bool chineseInstalled() const { return m_installed; }

  private:
    QTranslator m_chinese;
    bool m_loaded = false;
    bool m_installed = false;
};

}  // namespace knitgrid
