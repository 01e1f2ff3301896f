#pragma once

#include <QString>
#include <memory>

#include "knitgrid/document/recent_files.h"

class QSettings;

namespace knitgrid {

// The recent files list kept by QSettings under "RecentFiles", in the user's
// own store of the pattern editor (the user's configuration folder; on
// Windows HKEY_CURRENT_USER, since the list is each user's own). A file path
// given to the constructor replaces the native store (tests, portable
// set-ups).
class RecentFilesStore {
  public:
    RecentFilesStore();
    explicit RecentFilesStore(const QString& filePath);
    ~RecentFilesStore();

    RecentFiles read() const;
    // Whether the list reached the store.
    bool write(const RecentFiles& files);

  private:
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace knitgrid
