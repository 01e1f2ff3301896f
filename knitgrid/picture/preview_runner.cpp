/*
 * Runs preview jobs on detached threads, the newest one counting, and gives out its result by
 * polling. Runner and worker share a Job by shared_ptr, so letting go of the pointer abandons a
 * job without waiting for its thread. The worker stores its outcome under the lock and only then
 * raises done, which busy() and finished() look at.
 */
#include "knitgrid/picture/preview_runner.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace knitgrid::picture {

// What the worker shares with the runner: the stop flag it asks, and the
// result it leaves.
struct PreviewRunner::Job : common::ProgressSink {
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::mutex lock;
    std::optional<Finished> result;
    std::string failure;

    bool progress(int /*percent*/) override { return !stop.load(); }
};

PreviewRunner::~PreviewRunner() {
    cancel();
}

void PreviewRunner::cancel() {
    if (m_job) m_job->stop = true;
    m_job.reset();
}

void PreviewRunner::start(ImportPictureModel::PreviewJob job) {
    cancel();
    auto state = std::make_shared<Job>();
    m_job = state;
    std::thread([state, job = std::move(job)] {
        std::optional<Finished> result;
        std::string failure;
        try {
            result = Finished{job.generation, job.run(common::ProgressMeter(state.get()))};
        } catch (const common::Cancelled&) {
        } catch (const std::exception& error) {
            failure = error.what();
        }
        {
            const std::lock_guard<std::mutex> guard(state->lock);
            state->result = std::move(result);
            state->failure = std::move(failure);
        }
        state->done = true;
    }).detach();
}

bool PreviewRunner::busy() const {
    return m_job && !m_job->done;
}

std::optional<PreviewRunner::Finished> PreviewRunner::finished() {
    if (!m_job || !m_job->done) return std::nullopt;
    // Moving the pointer out hands the result over once: a second call finds no job. The local
    // pointer is declared before the guard, so the mutex outlives it.
    std::shared_ptr<Job> job = std::move(m_job);
    const std::lock_guard<std::mutex> guard(job->lock);
    m_failure = job->failure;
    return std::move(job->result);
}

}  // namespace knitgrid::picture
