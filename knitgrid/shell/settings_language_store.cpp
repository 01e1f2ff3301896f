/*
 * Keeps the language index as one value in QSettings, in the native store or in an INI file. The
 * constructors differ only in the store they choose; reading and writing are the same for both.
 * Reading syncs first and writing syncs last, so that separate runs see each other's values.
 */
#include "knitgrid/shell/settings_language_store.h"

#include <QSettings>
#include <limits>

namespace knitgrid {
namespace {

const char* const kLanguageValue = "Language";

std::unique_ptr<QSettings> nativeSettings() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\TARVO\\ZazeduZorovozAZ"),
        QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("TARVO"), QStringLiteral("ZazeduZorovozAZ"));
#endif
}

}  // namespace

SettingsLanguageStore::SettingsLanguageStore() : m_settings(nativeSettings()) {}

SettingsLanguageStore::SettingsLanguageStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsLanguageStore::~SettingsLanguageStore() = default;

std::optional<std::int32_t> SettingsLanguageStore::ReadLanguage() {
    m_settings->sync();  // pick up a value written by another run meanwhile
    QVariant value = m_settings->value(QLatin1String(kLanguageValue));
    if (!value.isValid()) return std::nullopt;
    bool isNumber = false;
    // Converted in 64 bits so that a number too large is noticed instead of wrapped: 2147483648
    // gives no value, as does text that is no number.
    qlonglong number = value.toLongLong(&isNumber);
    if (!isNumber || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

int SettingsLanguageStore::WriteLanguage(std::int32_t index) {
    if (!m_settings->isWritable()) return kLanguageKeyUnavailable;
    m_settings->setValue(QLatin1String(kLanguageValue), static_cast<int>(index));
    // setValue may only change the copy in memory; the sync writes it out, so the status below
    // covers that write too.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError ? kLanguageWritten : kLanguageValueNotWritten;
}

QString SettingsLanguageStore::location() const {
    return m_settings->fileName();
}

}  // namespace knitgrid
