#include "knitgrid/document/ui/background_task.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <thread>

namespace knitgrid {

bool BackgroundWork::progress(int percent) {
    // Several stages may report; the bar never goes back.
    int seen = m_percent.load();
    while (percent > seen && !m_percent.compare_exchange_weak(seen, percent)) {
    }
    return !cancelled();
}

namespace detail {
namespace {

// How often the window looks at the work's progress and whether it is done.
constexpr int kPollMilliseconds = 15;
constexpr int kFullPercent = 100;

struct WorkState {
    BackgroundWork work;
    std::atomic<bool> done{false};
};

}  // namespace

bool waitForWork(QWidget* parent, const QString& label, const QString& cancelText,
                 std::function<void(BackgroundWork&)> work) {
    auto state = std::make_shared<WorkState>();
    // The worker holds the state as long as it runs: a cancelled call has
    // returned by then, and the worker's writes go nowhere else.
    std::thread([state, work = std::move(work)] {
        work(state->work);
        state->done = true;
    }).detach();

    QProgressDialog progress(label, cancelText, 0, kFullPercent, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(INT_MAX);  // shown by the timer below, not by a value
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setObjectName(QStringLiteral("backgroundProgress"));
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Cancel through the dialog's cancel() (Escape) sets only its flag.
        if (progress.wasCanceled()) state->work.cancel();
        if (state->done || state->work.cancelled()) {
            loop.quit();
            return;
        }
        progress.setValue(std::clamp(state->work.percent(), 0, kFullPercent - 1));
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        state->work.cancel();
        loop.quit();
    });
    poll.start(kPollMilliseconds);
    bool shown = false;
    QTimer::singleShot(kShowAfterMilliseconds, &progress, [&] {
        if (state->done) return;
        progress.show();
        shown = true;
        loop.quit();
    });
    // Until the dialog shows, the window repaints but takes no clicks or
    // keys (they wait, as they would for work done on its thread): nothing
    // may start another command while this one waits. The dialog, once
    // shown, is modal and takes them itself.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (shown && !state->done && !state->work.cancelled()) loop.exec();
    return state->done && !state->work.cancelled();
}

}  // namespace detail
}  // namespace knitgrid
