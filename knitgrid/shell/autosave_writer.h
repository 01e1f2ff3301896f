#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "knitgrid/document/recovery_files.h"

class QThread;

namespace knitgrid {

class CKnitgridDoc;
struct RecoverySnapshot;

// Autosave of the main window's document. While there are unsaved changes,
// every interval the document is copied on the window's thread (the copy is
// the only cost drawing sees) and a worker thread encodes the copy and
// writes this run's set of recovery files; one write at a time, and none
// while nothing changed since the last. When the document has no unsaved
// changes any more (saved, or replaced after the user discarded them) and
// when the run ends cleanly, the set goes.
class AutosaveWriter : public QObject {
    Q_OBJECT
  public:
    // `hasUnsavedChanges` reads the window's changed mark.
    AutosaveWriter(CKnitgridDoc& doc, std::function<bool()> hasUnsavedChanges,
                   QObject* parent = nullptr);
    // Waits for a write under way, then removes the sets (a clean end).
    ~AutosaveWriter() override;

    // The user's recovery folder (empty when the system gives no data folder).
    static std::filesystem::path recoveryFolder();
    const std::filesystem::path& folder() const { return m_folder; }
    const std::string& stem() const { return m_stem; }
    // 0 when autosave is off.
    int intervalSeconds() const { return m_seconds; }
    bool writing() const { return m_thread != nullptr; }
    // The last write's failure, empty after a write that worked.
    const QString& lastError() const { return m_lastError; }

    // The document changed: the next tick writes it.
    void documentChanged() { ++m_generation; }
    // The changed mark may have gone: then the sets go too. Installed as a
    // window's event filter, the writer asks this whenever the window's
    // modified state changes.
    void changedMarkMayHaveGone();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A tick now (the timer's), for a caller that cannot wait.
    void autosaveNow();
    // While this says so, ticks write nothing (a floating selection has
    // lifted its cells out of the layer: the file would have a hole).
    void setPostponed(std::function<bool()> postponed) { m_postponed = std::move(postponed); }

    // Sets left by runs that did not end cleanly, newest first, held for
    // this run while they are offered.
    std::vector<recovery::SetLock> claimAbandonedSets() const;
    // A set whose work the document took over: kept until this run's own
    // set holds the work (the next autosave) or the work is saved.
    void adopt(recovery::SetLock set);

  signals:
    // A write finished (well or not: see lastError()).
    void writeFinished();

  private:
    struct WriteResult;
    void startWrite();
    void finishWrite();
    void removeSets();

    CKnitgridDoc& m_doc;
    std::function<bool()> m_hasUnsavedChanges;
    std::filesystem::path m_folder;
    std::string m_stem;
    int m_seconds = 0;
    QTimer m_timer;
    QThread* m_thread = nullptr;
    std::shared_ptr<WriteResult> m_result;
    std::optional<recovery::SetLock> m_own;
    std::vector<recovery::SetLock> m_adopted;
    std::function<bool()> m_postponed;
    std::uint64_t m_generation = 0;
    std::uint64_t m_writtenGeneration = 0;
    // The document's generation when work was last adopted: only a write of
    // that generation or later holds it.
    std::uint64_t m_adoptedGeneration = 0;
    bool m_ownSetCurrent = false;  // this run's set holds the document as it is
    QString m_lastError;
};

}  // namespace knitgrid
