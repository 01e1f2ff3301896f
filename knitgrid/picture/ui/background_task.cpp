#include "knitgrid/picture/ui/background_task.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <climits>
#include <thread>

namespace knitgrid::detail {
namespace {

// How often the window looks whether the work is done.
constexpr int kPollMilliseconds = 15;
// Work done sooner shows no dialog at all.
constexpr int kShowAfterMilliseconds = 300;

struct WorkState {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
};

}  // namespace

bool waitForWork(QWidget* parent, const QString& label, const QString& cancelText,
                 std::function<void(const CancelQuery&)> work) {
    auto state = std::make_shared<WorkState>();
    // The worker holds the state as long as it runs: a cancelled call has
    // returned by then, and the worker's writes go nowhere else.
    std::thread([state, work = std::move(work)] {
        work([state] { return state->cancelled.load(); });
        state->done = true;
    }).detach();

    QProgressDialog progress(label, cancelText, 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(INT_MAX);  // shown by the timer below, not by a value
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setObjectName(QStringLiteral("backgroundProgress"));
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Cancel through the dialog's cancel() (Escape) sets only its flag.
        if (progress.wasCanceled()) state->cancelled = true;
        if (state->done || state->cancelled) loop.quit();
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        state->cancelled = true;
        loop.quit();
    });
    poll.start(kPollMilliseconds);
    QTimer::singleShot(kShowAfterMilliseconds, &progress, [&] {
        if (!state->done) progress.show();
    });
    loop.exec();
    return state->done && !state->cancelled;
}

}  // namespace knitgrid::detail
