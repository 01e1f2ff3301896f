#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "knitgrid/picture/import_picture_model.h"

namespace knitgrid::picture {

// Computes the import dialog's preview on a worker thread, the latest
// request winning: starting a job asks the one still running to stop (the
// reduction stops within its loops) and drops its result. The window polls
// finished() and hands the result to ImportPictureModel::installPreview,
// which drops it too should the settings have changed since.
class PreviewRunner {
  public:
    PreviewRunner() = default;
    PreviewRunner(const PreviewRunner&) = delete;
    PreviewRunner& operator=(const PreviewRunner&) = delete;
    // A job still running is asked to stop; its thread ends on its own and
    // touches nothing but what it owns.
    ~PreviewRunner();

    void start(ImportPictureModel::PreviewJob job);
    // The latest job is still running.
    bool busy() const;
    // The latest job's result, once, when it is done; a job that failed (out
    // of memory) gives nothing and leaves `failure` saying why.
    struct Finished {
        std::uint64_t generation = 0;
        Bitmap8 reduced;
    };
    std::optional<Finished> finished();
    const std::string& failure() const { return m_failure; }
    // Asks the running job to stop and forgets it.
    void cancel();

  private:
    struct Job;
    std::shared_ptr<Job> m_job;
    std::string m_failure;
};

}  // namespace knitgrid::picture
