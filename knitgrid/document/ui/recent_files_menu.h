#pragma once

#include <QObject>
#include <filesystem>
#include <functional>

#include "knitgrid/document/recent_files.h"

class QMenu;
class QWidget;

namespace knitgrid {

class AppState;
class RecentFilesStore;

// The File menu's submenu of recent pattern files: one entry per file,
// newest first, "&1 path" .. "&8 path". Every change goes to the store at
// once, so the list survives the program. Choosing an entry whose file has
// gone drops it with a message naming it; otherwise `open` is called with the
// path (the main window imports it as Import HLY does, and calls noteFile
// when that succeeds).
class CRecentFilesMenu : public QObject {
    Q_OBJECT
  public:
    using OpenFile = std::function<void(const std::filesystem::path&)>;

    CRecentFilesMenu(const AppState& app, RecentFilesStore& store, QWidget* parent);

    // The submenu (parented to the widget given to the constructor) to add to
    // the File menu.
    QMenu* menu() const { return m_menu; }
    void setOpenFile(OpenFile open) { m_open = std::move(open); }

    // A pattern file was opened or saved: it goes to the front of the list.
    void noteFile(const std::filesystem::path& path);
    // Drops the files that are gone, with one message naming them (none when
    // all are there). The main window calls this once it is shown.
    void dropMissingFiles();
    // The menu's title in the current language (after a language switch).
    void applyLanguage();

    const RecentFiles& files() const { return m_files; }

  private:
    void rebuild();
    void choose(const std::filesystem::path& path);

    const AppState& m_app;
    RecentFilesStore& m_store;
    QWidget* m_parent;
    QMenu* m_menu;
    RecentFiles m_files;
    OpenFile m_open;
};

}  // namespace knitgrid
