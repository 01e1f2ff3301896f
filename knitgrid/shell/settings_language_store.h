#pragma once

#include <QString>
#include <memory>

#include "knitgrid/document/language.h"

class QSettings;

namespace knitgrid {

// The "Language" value kept by QSettings. By default the native store: on
// Windows the registry key HKEY_LOCAL_MACHINE\SOFTWARE\TARVO\ZazeduZorovozAZ;
// elsewhere the settings file TARVO/ZazeduZorovozAZ.conf, written in the
// user's configuration folder and read from there or, when missing, from the
// system-wide one. A file path given to the constructor replaces the native
// store (tests, portable set-ups).
class SettingsLanguageStore : public LanguageStore {
  public:
    SettingsLanguageStore();
    explicit SettingsLanguageStore(const QString& filePath);
    ~SettingsLanguageStore() override;

    std::optional<std::int32_t> ReadLanguage() override;
    int WriteLanguage(std::int32_t index) override;

    QString location() const;

  private:
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace knitgrid
