/*
 * Keeps a recovery set of the document on disk while it has unsaved changes. A timer tick passes
 * the checks in autosaveNow, startWrite takes a snapshot and starts a worker thread, and
 * finishWrite collects the outcome back on the writer's own thread. A non-null m_thread marks a
 * write under way and holds off both new writes and the removal of sets. Generation numbers tell
 * which state of the document a finished write holds.
 */
#include "knitgrid/shell/autosave_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <exception>

#include "common/errors.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/recovery_io.h"

namespace knitgrid {
namespace {

const char* const kSecondsKey = "autosave/seconds";
const char* const kSecondsVariable = "KNIT_AUTOSAVE_SECONDS";
const char* const kRecoveryFolderName = "recovery";
constexpr int kMillisecondsPerSecond = 1000;

// The interval the user set, if any.
std::optional<int> secondsSetting() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("TARVO"),
                       QStringLiteral("ZazeduZorovozAZ"));
    QVariant value = settings.value(QLatin1String(kSecondsKey));
    bool ok = false;
    int seconds = value.toInt(&ok);
    // A stored value that is not a whole number counts as no setting at all.
    if (!value.isValid() || !ok) return std::nullopt;
    return seconds;
}

}  // namespace

// What the worker gets and hands back: it owns the snapshot while it writes.
struct AutosaveWriter::WriteResult {
    std::unique_ptr<RecoverySnapshot> snapshot;
    std::filesystem::path folder;
    std::string stem;
    std::int64_t now = 0;
    // The document's generation when the snapshot was taken, which may be behind by the time the
    // write ends.
    std::uint64_t generation = 0;
    std::string error;  // empty when the set was written
};

AutosaveWriter::AutosaveWriter(CKnitgridDoc& doc, std::function<bool()> hasUnsavedChanges,
                               QObject* parent)
    : QObject(parent),
      m_doc(doc),
      m_hasUnsavedChanges(std::move(hasUnsavedChanges)),
      m_folder(recoveryFolder()),
      m_stem(recovery::runStem(QCoreApplication::applicationPid(),
                               QDateTime::currentMSecsSinceEpoch())) {
    const QByteArray variable = qgetenv(kSecondsVariable);
    m_seconds = recovery::autosaveSeconds(variable.isNull() ? nullptr : variable.constData(),
                                          secondsSetting());
    // Without a folder or with an interval of 0 the timer never starts. With 0, a direct call of
    // autosaveNow can still write.
    if (m_folder.empty() || m_seconds == 0) return;
    m_timer.setInterval(m_seconds * kMillisecondsPerSecond);
    connect(&m_timer, &QTimer::timeout, this, &AutosaveWriter::autosaveNow);
    m_timer.start();
}

// A queued call of finishWrite would no longer be delivered, so the thread is waited for and
// deleted here. m_thread must be null before removeSets, which otherwise returns without removing
// anything.
AutosaveWriter::~AutosaveWriter() {
    if (m_thread != nullptr) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    removeSets();
}

std::filesystem::path AutosaveWriter::recoveryFolder() {
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty()) return {};
    // Passing UTF-16 lets the path class do the conversion, so folder names outside ASCII survive.
    return std::filesystem::path(data.toStdU16String()) / kRecoveryFolderName;
}

void AutosaveWriter::autosaveNow() {
    if (m_folder.empty() || m_thread != nullptr) return;  // one write at a time
    if (!m_hasUnsavedChanges()) {
        removeSets();
        return;
    }
    if (!m_doc.hasPicture()) return;
    // Both tests are needed: at the start both generations are 0 and so equal, yet no set exists.
    // After a write of generation 7, ticks are skipped until documentChanged makes it 8.
    if (m_ownSetCurrent && m_writtenGeneration == m_generation) return;
    // Nothing is recorded when postponed, so the next tick simply tries again.
    if (m_postponed && m_postponed()) return;
    startWrite();
}

void AutosaveWriter::startWrite() {
    // The lock is made at the first write and kept for later ones, until removeSets gives it up.
    // If making it fails, no thread starts and a later tick tries again.
    if (!m_own) {
        try {
            m_own = recovery::SetLock::create(m_folder, m_stem);
        } catch (const common::FileError& e) {
            m_lastError = QString::fromStdString(e.what());
            emit writeFinished();
            return;
        }
    }
    // Shared by the worker and m_result. The window's thread leaves its contents alone until
    // finishWrite has waited for the worker.
    auto result = std::make_shared<WriteResult>();
    result->snapshot = takeRecoverySnapshot(m_doc);
    result->folder = m_folder;
    result->stem = m_stem;
    result->now = QDateTime::currentSecsSinceEpoch();
    // Noted together with the snapshot, since the document may change while the worker writes.
    result->generation = m_generation;
    m_result = result;
    m_thread = QThread::create([result] {
        // An exception leaving the thread's function would end the program, so it is carried back
        // as text.
        try {
            writeRecoveryFiles(result->folder, result->stem, *result->snapshot, result->now);
        } catch (const std::exception& e) {
            result->error = e.what();
            // An empty error means success, so a failure without a message still needs some text.
            if (result->error.empty()) result->error = "?";
        }
        // Frees the copy on the worker, sparing the window's thread that work.
        result->snapshot.reset();
    });
    connect(m_thread, &QThread::finished, this, &AutosaveWriter::finishWrite);
    m_thread->start(QThread::LowPriority);
}

void AutosaveWriter::finishWrite() {
    if (m_thread == nullptr) return;
    // The finished signal comes shortly before the thread has really ended, so this waits out the
    // rest.
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    std::shared_ptr<WriteResult> result = std::move(m_result);
    if (result->error.empty()) {
        m_writtenGeneration = result->generation;
        m_ownSetCurrent = true;
        // With work adopted at generation 5, a write whose snapshot is from 4 leaves the adopted
        // sets in place; one from 5 or later replaces them.
        m_lastError.clear();
        // The work taken over from another run is in this run's set now,
        // unless the write began before it was taken over.
        if (result->generation >= m_adoptedGeneration) {
            for (recovery::SetLock& set : m_adopted)
                set.removeSet();
            m_adopted.clear();
        }
    } else {
        // Makes the next tick write again even if the document has not changed since.
        m_ownSetCurrent = false;
        m_lastError = QString::fromStdString(result->error);
    }
    // Saved while the worker wrote: what it wrote is not needed.
    if (!m_hasUnsavedChanges()) removeSets();
    // Sent last, so that listeners find writing(), lastError() and the sets already settled.
    emit writeFinished();
}

void AutosaveWriter::changedMarkMayHaveGone() {
    if (!m_hasUnsavedChanges()) removeSets();
}

// Only looks on: the event is passed to the base class and reaches the window as usual.
bool AutosaveWriter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ModifiedChange) changedMarkMayHaveGone();
    return QObject::eventFilter(watched, event);
}

void AutosaveWriter::removeSets() {
    if (m_thread != nullptr) return;  // finishWrite removes them after the write
    if (m_own) {
        m_own->removeSet();
        m_own.reset();
    }
    for (recovery::SetLock& set : m_adopted)
        set.removeSet();
    m_adopted.clear();
    // If the document counts as unsaved again at the same generation, this makes the next tick
    // write a new set.
    m_ownSetCurrent = false;
}

std::vector<recovery::SetLock> AutosaveWriter::claimAbandonedSets() const {
    if (m_folder.empty()) return {};
    return recovery::claimAbandonedSets(m_folder, m_stem);
}

// Takes ownership of the lock and notes the current generation, which finishWrite compares with
// that of each successful write.
void AutosaveWriter::adopt(recovery::SetLock set) {
    m_adopted.push_back(std::move(set));
    m_adoptedGeneration = m_generation;
}

}  // namespace knitgrid
