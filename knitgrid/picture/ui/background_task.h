#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace knitgrid {

// Long work (decoding a large picture, reducing it) off the window's thread:
// the window shows a progress dialog with Cancel and keeps repainting while
// the work runs. Cancel returns at once; the work is asked to stop (the
// function it is given answers true) and its result, whenever it comes, is
// dropped. The work must own everything it reads (capture copies or shared
// pointers), since it may outlive the call.
using CancelQuery = std::function<bool()>;

// Runs `work` and waits for it with the progress dialog; nullopt when
// cancelled. An exception thrown by the work is thrown again here.
template <typename Result>
std::optional<Result> runInBackground(QWidget* parent, const QString& label,
                                      const QString& cancelText,
                                      std::function<Result(const CancelQuery&)> work);

namespace detail {
// The untyped part: runs `work` on a worker thread; returns false when the
// user cancelled before it finished.
bool waitForWork(QWidget* parent, const QString& label, const QString& cancelText,
                 std::function<void(const CancelQuery&)> work);
}  // namespace detail

template <typename Result>
std::optional<Result> runInBackground(QWidget* parent, const QString& label,
                                      const QString& cancelText,
                                      std::function<Result(const CancelQuery&)> work) {
    struct Outcome {
        std::optional<Result> result;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    bool finished = detail::waitForWork(parent, label, cancelText,
                                        [outcome, work](const CancelQuery& cancelled) {
                                            try {
                                                outcome->result = work(cancelled);
                                            } catch (...) {
                                                outcome->error = std::current_exception();
                                            }
                                        });
    if (!finished) return std::nullopt;
    if (outcome->error) std::rethrow_exception(outcome->error);
    return std::move(outcome->result);
}

}  // namespace knitgrid
