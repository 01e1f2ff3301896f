#pragma once

#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "common/progress.h"

class QWidget;

namespace knitgrid {

// Long work (reading a large file, decoding a picture, reducing it) off the
// window's thread: the window shows a progress dialog with the percentage
// and Cancel, and keeps repainting while the work runs. Work done within
// kShowAfterMilliseconds shows no dialog at all. Cancel returns at once; the
// work is asked to stop (its sink answers false, cancelled() turns true) and
// its result, whenever it comes, is dropped. The work must own everything it
// reads (capture copies or shared pointers), since it may outlive the call.
class BackgroundWork : public common::ProgressSink {
  public:
    // Passes the percent on to the dialog; false once the user cancelled.
    bool progress(int percent) override;
    bool cancelled() const { return m_cancelled.load(); }
    // A meter over the whole 0 .. 100 for the work's readers.
    common::ProgressMeter meter() { return common::ProgressMeter(this); }

    int percent() const { return m_percent.load(); }
    void cancel() { m_cancelled = true; }

  private:
    std::atomic<int> m_percent{0};
    std::atomic<bool> m_cancelled{false};
};

constexpr int kShowAfterMilliseconds = 300;

// Runs `work` and waits for it with the progress dialog; nullopt when
// cancelled (also when the work gave up by throwing common::Cancelled). An
// exception thrown by the work is thrown again here.
template <typename Result>
std::optional<Result> runInBackground(QWidget* parent, const QString& label,
                                      const QString& cancelText,
                                      std::function<Result(BackgroundWork&)> work);

namespace detail {
// The untyped part: runs `work` on a worker thread; returns false when the
// user cancelled before it finished.
bool waitForWork(QWidget* parent, const QString& label, const QString& cancelText,
                 std::function<void(BackgroundWork&)> work);
}  // namespace detail

template <typename Result>
std::optional<Result> runInBackground(QWidget* parent, const QString& label,
                                      const QString& cancelText,
                                      std::function<Result(BackgroundWork&)> work) {
    struct Outcome {
        std::optional<Result> result;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    bool finished =
        detail::waitForWork(parent, label, cancelText, [outcome, work](BackgroundWork& state) {
            try {
                outcome->result = work(state);
            } catch (const common::Cancelled&) {
                state.cancel();
            } catch (...) {
                outcome->error = std::current_exception();
            }
        });
    if (!finished) return std::nullopt;
    if (outcome->error) std::rethrow_exception(outcome->error);
    return std::move(outcome->result);
}

}  // namespace knitgrid
