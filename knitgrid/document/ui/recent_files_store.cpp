#include "knitgrid/document/ui/recent_files_store.h"

#include <QSettings>
#include <QStringList>

namespace knitgrid {
namespace {

const char* const kRecentFilesValue = "RecentFiles";

}  // namespace

RecentFilesStore::RecentFilesStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("TARVO"),
                                             QStringLiteral("ZazeduZorovozAZ"))) {}

RecentFilesStore::RecentFilesStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

RecentFilesStore::~RecentFilesStore() = default;

RecentFiles RecentFilesStore::read() const {
    m_settings->sync();  // another window may have written the list meanwhile
    std::vector<std::filesystem::path> stored;
    // Whatever the store holds is only a list of names: RecentFiles skips
    // empty ones and repeats, and keeps no more than it shows.
    for (const QString& name : m_settings->value(QLatin1String(kRecentFilesValue)).toStringList())
        stored.emplace_back(name.toStdU16String());
    return RecentFiles(stored);
}

bool RecentFilesStore::write(const RecentFiles& files) {
    if (!m_settings->isWritable()) return false;
    QStringList names;
    for (const std::filesystem::path& path : files.entries())
        names << QString::fromStdU16String(path.u16string());
    m_settings->setValue(QLatin1String(kRecentFilesValue), names);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

}  // namespace knitgrid
